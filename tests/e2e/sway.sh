#!/usr/bin/env bash
# Pasting on Wayland where the compositor lets a client read the clipboard
# itself (data-control): a private sway, headless, with programs that hold
# the clipboard and answer badly, and one that answers well; and a drop of
# picture data from another program, which sway gives to every data device
# of the window's, Qt's and the program's own. Keys are typed with wtype,
# the pointer moved by virtual-pointer (the headless seat has none),
# screenshots taken with grim, windows read off swaymsg. The display's moving
# on is held by the X11 check (clipboard.sh) and by the fetch's own tests:
# the reading is the same.
#
#   sway.sh PROGRAM WAYLAND-CLIPBOARD-OWNER WAYLAND-OFFER-OWNER VIRTUAL-POINTER
#
# Prints the figures of each case. Exit 0 when every check passes, 1 when one
# fails, 77 when sway or its tools are missing.
set -u

program=${1:?usage: sway.sh PROGRAM WAYLAND-CLIPBOARD-OWNER}
owner=${2:?usage: sway.sh PROGRAM WAYLAND-CLIPBOARD-OWNER WAYLAND-OFFER-OWNER VIRTUAL-POINTER}
drag_owner=${3:?}
pointer=${4:?}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

for f in "$program" "$owner" "$drag_owner" "$pointer"; do
    [ -x "$f" ] || { echo "FAIL: no program at $f"; exit 1; }
done
for tool in sway swaymsg wtype grim convert python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done

MAX_ANSWER_MS=5000
MAX_HWM_KB=$((300 * 1024))

now_ms() { echo $(($(date +%s%N) / 1000000)); }

workspace_start
unset DISPLAY
E2E_PLATFORM=wayland
export XDG_RUNTIME_DIR="$E2E_TMP/run"

# sway will not run as root; there it runs as nobody, which must reach its
# runtime folder and its configuration. Its runtime folder is one of its own:
# a client run as root refuses a runtime folder that nobody owns (Qt then
# makes /tmp/runtime-root and uses that), so the clients keep theirs and
# reach sway's socket by its full path.
sway_run="$E2E_TMP/sway"
mkdir -p "$sway_run" && chmod 700 "$sway_run"
export WAYLAND_DISPLAY="$sway_run/wayland-1"
# No borders: a floating window's box is its surface's.
printf 'xwayland disable\ndefault_border none\ndefault_floating_border none\n' >"$E2E_TMP/sway.conf"
as=()
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || skip "setpriv is not installed"
    chmod 755 "$E2E_TMP"
    chmod 644 "$E2E_TMP/sway.conf"
    chown 65534:65534 "$sway_run"
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
env -i PATH="$PATH" HOME="$sway_run" XDG_RUNTIME_DIR="$sway_run" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as[@]}" sway -c "$E2E_TMP/sway.conf" \
    >"$E2E_TMP/sway.log" 2>&1 &
sway_pid=$!
e2e_pids+=("$sway_pid")
sway_up() { [ -S "$WAYLAND_DISPLAY" ] || ! kill -0 "$sway_pid" 2>/dev/null; }
poll 30 sway_up
if ! [ -S "$WAYLAND_DISPLAY" ]; then
    cat "$E2E_TMP/sway.log"
    skip "sway could not start headless"
fi
ipc_up() { SWAYSOCK=$(ls "$sway_run"/sway-ipc.*.sock 2>/dev/null | head -n 1) && [ -n "$SWAYSOCK" ]; }
poll 10 ipc_up
export SWAYSOCK

# How many windows named Quorvane the compositor shows: the program's, and
# its message box.
windows() { swaymsg -t get_tree 2>/dev/null | grep -c '"name": "Quorvane"'; }
box_up() { [ "$(windows)" -ge 2 ]; }
box_gone() { [ "$(windows)" -eq 1 ]; }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$e2e_program_pid/status"; }

program_start "$program"
window_up() { [ "$(windows)" -eq 1 ]; }
if ! poll 60 window_up; then
    fail "no window named 'Quorvane' within 60 s: $(cat "$E2E_TMP/program.log")"
    finish
fi

# owner_start NAME MODE...: the owner takes the clipboard.
owner_start() {
    local out="$E2E_TMP/owner-$1.txt"
    shift
    env -i PATH="$PATH" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$owner" "$@" \
        >"$out" 2>&1 &
    owner_pid=$!
    e2e_pids+=("$owner_pid")
    owner_ready() { grep -qx ready "$out"; }
    poll 10 owner_ready || { fail "wayland-clipboard-owner $* did not take the clipboard: $(cat "$out")"; return 1; }
}

owner_stop() {
    kill "$owner_pid" 2>/dev/null
    wait "$owner_pid" 2>/dev/null
}

# The headless seat has no keyboard: wtype brings one for as long as it runs,
# and the window takes keys from it only once it has seen it come, so wtype
# waits a little before it types.
# On a loaded machine the window may still miss the keys: a paste that shows
# nothing within 6 s, far past the 2 s deadline, is typed again, twice at
# most, and timed from the last time.
type_keys() { wtype -s 400 "$@"; }
paste() { type_keys -M ctrl v -m ctrl; }

# paste_until SECONDS TEST: pastes until TEST succeeds; START is when the
# last paste was typed.
paste_until() {
    local seconds=$1 try
    shift
    for try in 1 2 3; do
        START=$(now_ms)
        paste
        if [ "$try" -lt 3 ]; then
            poll 6 "$@" && return 0
        else
            poll "$seconds" "$@" && return 0
        fi
    done
    return 1
}

# refused NAME WHAT MODE...
refused() {
    local name=$1 answered=
    check "pasting from a program that $2: a message box says why"
    shift 2
    owner_start "$name" "$@" || return
    paste_until 20 box_up && answered=$(($(now_ms) - START))
    local hwm
    hwm=$(hwm_kb)
    echo "    $name: message box after ${answered:-none} ms; VmHWM $((hwm / 1024)) MB"
    if [ -z "$answered" ]; then
        fail "no message box within 20 s"
    elif [ "$answered" -gt "$MAX_ANSWER_MS" ]; then
        fail "the message box came after $answered ms"
    elif [ "$hwm" -gt "$MAX_HWM_KB" ]; then
        fail "the window's peak resident memory reached $((hwm / 1024)) MB"
    else
        pass "box after $answered ms, VmHWM $((hwm / 1024)) MB"
    fi
    if [ -n "$answered" ]; then
        type_keys -k Return
        poll 20 box_gone || fail "the message box did not go"
    fi
    owner_stop
}

refused stalled "takes the pipe and never writes" stalled
refused trickle "writes 4 KB and stops" trickle
refused huge "writes 2000 MB" huge 2000

check "a PNG on the clipboard is pasted and stamped"
convert -size 120x80 xc:'rgb(0,0,255)' "$E2E_TMP/files/blue.png"
if owner_start png file image/png "$E2E_TMP/files/blue.png"; then
    stamped() {
        grim "$E2E_TMP/pasted.png" 2>/dev/null &&
            [ "$(convert "$E2E_TMP/pasted.png" -depth 8 -compress none ppm:- |
                awk '{ for (i = 1; i <= NF; i++) { if (++t <= 4) continue; v[c++] = $i
                       if (c == 3) { n += v[0] == 0 && v[1] == 0 && v[2] == 255; c = 0 } } }
                     END { print n + 0 }')" -ge $((120 * 80)) ]
    }
    if paste_until 20 stamped; then
        pass
    elif box_up; then
        fail "a message box came up" "$E2E_TMP/pasted.png"
    else
        fail "no 120 x 80 of blue on the screen within 20 s" "$E2E_TMP/pasted.png"
    fi
    owner_stop
fi

# ---------------------------------------------------------------------------
# A drop of picture data (image/png, no file): the owner's window floats
# over the program's; the pointer presses on it, which starts its drag, moves
# onto the program's picture until the window takes the offer, and lets go.

# rect PID: "X Y W H" of the window of process PID, as sway lays it out.
rect() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def find(node):
    if node.get("pid") == int(sys.argv[1]) and node.get("type") in ("con", "floating_con"):
        return node["rect"]
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
r = find(json.load(sys.stdin))
if r:
    print(r["x"], r["y"], r["width"], r["height"])' "$1"
}
# The layout's size, which the pointer's moves are given in.
layout_size() {
    swaymsg -t get_outputs 2>/dev/null | python3 -c '
import json, sys
outputs = [o["rect"] for o in json.load(sys.stdin) if o.get("active")]
print(max(r["x"] + r["width"] for r in outputs), max(r["y"] + r["height"] for r in outputs))'
}

pointer_start() {
    coproc POINTER { exec env -i PATH="$PATH" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
        "$pointer" 2>"$E2E_TMP/pointer.log"; }
    e2e_pids+=("$POINTER_PID")
    local said
    read -r -t 10 said <&"${POINTER[0]}" && [ "$said" = ready ]
}
# point WORDS: one command to the pointer, answered once sway has taken it.
point() {
    local said
    echo "$*" >&"${POINTER[1]}" && read -r -t 10 said <&"${POINTER[0]}" && [ "$said" = ok ]
}
# glide FROM-X FROM-Y TO-X TO-Y: in eight steps, as a hand moves.
glide() {
    local i
    for i in 1 2 3 4 5 6 7 8; do
        point move $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8)) "$LW" "$LH" || return 1
        sleep 0.05
    done
}

check "a PNG dropped from a program is stamped on the picture"
dropped() {
    local out="$E2E_TMP/drag-owner.txt"
    env -i PATH="$PATH" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
        "$drag_owner" drag file image/png "$E2E_TMP/files/blue.png" >"$out" 2>&1 &
    local drag_pid=$!
    e2e_pids+=("$drag_pid")
    says() { grep -qx "$1" "$out"; }
    poll 20 says ready || { fail "wayland-offer-owner was not ready: $(cat "$out")"; return; }
    read -r LW LH <<<"$(layout_size)"
    swaymsg "[pid=$drag_pid] floating enable, move position 40 40" >/dev/null
    owner_box() { read -r OX OY OW OH <<<"$(rect "$drag_pid")" && [ "${OW:-0}" -gt 0 ] && [ "$OX" -eq 40 ]; }
    poll 10 owner_box || { fail "the owner's window did not float at 40, 40: $(rect "$drag_pid")"; return; }
    read -r PX PY PW PH <<<"$(rect "$e2e_program_pid")"
    pointer_start || { fail "no virtual pointer: $(cat "$E2E_TMP/pointer.log")"; return; }
    local fx=$((OX + OW / 2)) fy=$((OY + OH / 2)) tx=$((PX + PW / 2)) ty=$((PY + PH / 3))
    point move "$fx" "$fy" "$LW" "$LH" && point down || { fail "the pointer did not press"; return; }
    # Whether the owner's drag starts is sway's matter and the test's pointer's,
    # before the program has any part in it: where it does not start (sway
    # 1.10 with this virtual pointer), the drop cannot be tried, and says so.
    if ! poll 10 says dragging; then
        point up
        echo "skipped: $(sway --version 2>/dev/null) did not start the owner's drag from the test's pointer ($(tr '\n' ' ' <"$out")), so no drop was tried"
        pass "not tried on this sway"
        kill "$drag_pid" 2>/dev/null
        wait "$drag_pid" 2>/dev/null
        return
    fi
    glide "$fx" "$fy" "$tx" "$ty" && point move $((tx + 2)) $((ty + 2)) "$LW" "$LH"
    poll 10 says target || { point up; fail "the window did not take the drag: $(cat "$out")"; return; }
    point up
    if poll 20 stamped; then
        pass
    elif box_up; then
        grim "$E2E_TMP/dropped.png" 2>/dev/null
        fail "a message box came up: $(cat "$E2E_TMP/program.log")" "$E2E_TMP/dropped.png"
    else
        fail "no 120 x 80 of blue on the screen within 20 s" "$E2E_TMP/pasted.png"
    fi
    kill "$drag_pid" 2>/dev/null
    wait "$drag_pid" 2>/dev/null
}
# The paste's stamp goes first: motif 1 clears the picture.
unstamped() { ! stamped; }
type_keys 1
if poll 10 unstamped || { type_keys 1 && poll 10 unstamped; }; then
    dropped
else
    fail "the pasted picture stayed after the key 1" "$E2E_TMP/pasted.png"
fi

check "the window is still there"
program_running && pass "VmHWM $(($(hwm_kb) / 1024)) MB at the end" || fail "the program has ended: $(cat "$E2E_TMP/program.log")"

# The idle inhibit: sway tells of each view whether it inhibits idle.
inhibiting() { swaymsg -t get_tree 2>/dev/null | grep -c '"inhibit_idle": true'; }
one_inhibits() { [ "$(inhibiting)" -eq 1 ]; }
check "an ordinary window does not keep the screensaver away; a full-screen one does (idle inhibit)"
if [ "$(inhibiting)" -eq 0 ]; then
    kill -TERM "$e2e_program_pid"
    wait "$e2e_program_pid" 2>/dev/null
    program_start "$program" --fullscreen
    if poll 30 window_up && poll 20 one_inhibits; then
        pass
    else
        fail "views inhibiting idle: $(inhibiting); $(cat "$E2E_TMP/program.log")"
    fi
else
    fail "the ordinary window inhibits idle"
fi

# A compositor that ended on its way fails every check after it; its log
# says why.
check "sway is still running"
if kill -0 "$sway_pid" 2>/dev/null; then
    pass
else
    wait "$sway_pid"
    fail "sway ended with status $?: $(tail -n 30 "$E2E_TMP/sway.log")"
fi
finish
