#!/usr/bin/env bash
# Pasting from X11 programs that hold the clipboard and answer badly: one
# that never answers, one that offers a picture and never sends it, one that
# offers 2000 MB in pieces and says so, and one that says 4 KB and sends
# 2000 MB; and drops from programs that never hand over what they drag or
# drag 2000 MB. For each: the display goes on moving while the program is
# asked, the window says why in a message box within a few seconds, and its
# peak resident memory stays far below what was offered. Then two good drops
# that propose a move, a picture's bytes and a file's address: each is taken
# as a copy and stamped.
#
#   clipboard.sh PROGRAM CLIPBOARD-OWNER DISPLAY-WATCH
#
# Prints the figures of each case. Exit 0 when every check passes, 1 when one
# fails, 77 when there is no X server to run on.
set -u

program=${1:?usage: clipboard.sh PROGRAM CLIPBOARD-OWNER DISPLAY-WATCH}
owner=${2:?usage: clipboard.sh PROGRAM CLIPBOARD-OWNER DISPLAY-WATCH}
watch=${3:?usage: clipboard.sh PROGRAM CLIPBOARD-OWNER DISPLAY-WATCH}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

for f in "$program" "$owner" "$watch"; do
    [ -x "$f" ] || { echo "FAIL: no program at $f"; exit 1; }
done

# The bounds the checks hold, generous against a loaded machine; the figures
# printed are what this run measured. The window's own deadline is 2 s.
MAX_STILL_MS=1000
MAX_ANSWER_MS=5000
MAX_HWM_KB=$((300 * 1024))

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# A message box is a second visible window named Quorvane.
box_id() { xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | grep -vx "$WID" | head -n 1; }
box_up() { BOX=$(box_id) && [ -n "$BOX" ]; }
box_gone() { [ -z "$(box_id)" ]; }

hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$e2e_program_pid/status"; }

# refused NAME WHAT HOW MODE...: clipboard-owner in MODE answers for the
# clipboard (HOW paste: the window is asked to paste with Ctrl+V) or drags
# onto the window and drops (HOW drop); the display is watched meanwhile, and
# a message box must say why.
refused() {
    local name=$1 how=$3 out="$E2E_TMP/owner-$1.txt"
    local verb=pasting
    [ "$how" = drop ] && verb="a drop"
    check "$verb from a program that $2: the display goes on, and a message box says why"
    shift 3
    local start owner_pid watch_pid answered=
    # The display's top left corner, which the message box, centred on the
    # window and often wider than it, leaves uncovered.
    start_watch() {
        "$watch" "$WID" 4 4 32 32 3.5 >"$E2E_TMP/watch-$name.txt" 2>&1 &
        watch_pid=$!
        sleep 0.3
    }
    if [ "$how" = paste ]; then
        env -i DISPLAY="$DISPLAY" "$owner" "$@" >"$out" 2>&1 &
        owner_pid=$!
        e2e_pids+=("$owner_pid")
        owner_ready() { grep -qx ready "$out"; }
        if ! poll 10 owner_ready; then
            fail "clipboard-owner $* did not take the clipboard: $(cat "$out")"
            kill "$owner_pid" 2>/dev/null
            return
        fi
        focus "$WID" || fail "the window did not take the keyboard"
        start_watch
        start=$(now_ms)
        xdotool key ctrl+v
    else
        start_watch
        start=$(now_ms)
        env -i DISPLAY="$DISPLAY" "$owner" --drop "$WID" $((IX + 100)) $((IY + 100)) "$@" >"$out" 2>&1 &
        owner_pid=$!
        e2e_pids+=("$owner_pid")
    fi
    if poll 20 box_up; then
        answered=$(($(now_ms) - start))
    fi
    wait "$watch_pid"
    local still hwm
    still=$(awk '/longest still/ { print $3 }' "$E2E_TMP/watch-$name.txt")
    hwm=$(hwm_kb)
    echo "    $name: message box after ${answered:-none} ms; $(cat "$E2E_TMP/watch-$name.txt"); VmHWM $((hwm / 1024)) MB"
    if [ -z "$answered" ]; then
        shot "fail-$name"
        fail "no message box within 20 s" "$E2E_TMP/fail-$name.png"
    elif [ "$answered" -gt "$MAX_ANSWER_MS" ]; then
        fail "the message box came after $answered ms"
    elif [ -z "$still" ] || [ "$still" -gt "$MAX_STILL_MS" ]; then
        fail "the display stood still for ${still:-?} ms: $(cat "$E2E_TMP/watch-$name.txt")"
    elif [ "$hwm" -gt "$MAX_HWM_KB" ]; then
        fail "the window's peak resident memory reached $((hwm / 1024)) MB"
    elif [ "$how" = drop ] && ! grep -q '^finished accepted 0 ' "$out"; then
        fail "the drop was not refused: $(cat "$out")"
    else
        pass "box after $answered ms, longest still $still ms, VmHWM $((hwm / 1024)) MB"
    fi
    if [ -n "$answered" ]; then
        focus "$BOX" && xdotool key Return
        poll 20 box_gone || fail "the message box did not go"
    fi
    kill "$owner_pid" 2>/dev/null
    wait "$owner_pid" 2>/dev/null
}

# dropped NAME WHAT COLOUR MODE...: clipboard-owner drops what MODE offers,
# proposing a move; the window must take it as a copy and stamp the picture,
# a block of COLOUR ("r g b").
dropped() {
    local name=$1 out="$E2E_TMP/owner-$1.txt" colour=$3
    check "$2, proposed as a move, is taken as a copy and stamped"
    shift 3
    env -i DISPLAY="$DISPLAY" "$owner" --drop "$WID" $((IX + 100)) $((IY + 100)) "$@" >"$out" 2>&1 &
    local owner_pid=$!
    e2e_pids+=("$owner_pid")
    finished() { grep -q '^finished\|^refused' "$out"; }
    stamped() {
        shot "dropped-$name"
        [ "$(count "$E2E_TMP/dropped-$name.png" "$IX" "$IY" "$IW" "$DISP_H" "\$3 \" \" \$4 \" \" \$5 == \"$colour\"")" -ge 100 ]
    }
    if ! poll 20 finished; then
        fail "the drop did not finish within 20 s: $(cat "$out")"
    elif ! grep -q '^finished accepted 1 action XdndActionCopy$' "$out"; then
        fail "$(grep -v ready "$out")"
    elif ! poll 20 stamped; then
        fail "no block of $colour on the display within 20 s" "$E2E_TMP/dropped-$name.png"
    else
        pass "$(grep finished "$out")"
    fi
    kill "$owner_pid" 2>/dev/null
    wait "$owner_pid" 2>/dev/null
}

# =============================================================== the run

desktop_start
program_start "$program"
window_up() { main_window && window_geometry "$WID"; }
if ! poll 60 window_up; then
    shot fail-start
    fail "no window named 'Quorvane' within 60 s" "$E2E_TMP/fail-start.png"
    finish
fi
DISP_H=$((IH + 25 - 47))

refused silent "never answers" paste silent
refused stalled "offers a PNG and never sends it" paste stalled
refused huge "offers 2000 MB in pieces" paste huge 2000
refused liar "says 4 KB and sends 2000 MB" paste liar 2000

refused drop-silent "never hands over what it drags" drop silent
refused drop-huge "drags 2000 MB" drop huge 2000
convert -size 120x80 xc:'rgb(0,0,255)' "$E2E_TMP/files/blue.png"
convert -size 120x80 xc:'rgb(255,255,0)' "$E2E_TMP/files/yellow.png"
printf 'file://%s\r\n' "$E2E_TMP/files/yellow.png" >"$E2E_TMP/files/yellow.uri"
dropped png "a PNG's bytes dropped from another program" "0 0 255" file image/png "$E2E_TMP/files/blue.png"
dropped file "a file's address dropped from a file manager" "255 255 0" file text/uri-list "$E2E_TMP/files/yellow.uri"

check "the window is still there"
if program_running; then
    pass "VmHWM $(($(hwm_kb) / 1024)) MB at the end"
else
    fail "the program has ended: $(cat "$E2E_TMP/program.log")"
fi
finish
