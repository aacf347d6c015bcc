#!/usr/bin/env bash
# Paste and drop on Wayland compositors without data-control (weston, mutter)
# and on kwin, from programs that answer badly: one that takes the pipe and
# never writes, one that writes 4 bytes a second, one that writes 2000 MB;
# and from one that serves a PNG, onto the program itself.
#
#   offers.sh weston|mutter|kwin_wayland PROGRAM OFFER-PROBE WAYLAND-OFFER-OWNER DISPLAY-WATCH
#
# The compositor runs on its X11 backend in a private Xvfb: a seat is needed
# to paste (the clipboard goes to the window that has the keyboard) and to
# drag, and weston's headless backend has none. xdotool moves the pointer and
# types into the compositor's X window; display-watch reads it, so a window
# whose GUI thread stands still shows as pixels that stand still.
#
# The hostile owners are checked against offer-probe, a window that takes
# pastes and drops as the program does and prints each outcome's reason and
# its peak resident memory; the PNG against the program, stamped on its
# picture. weston serves the clipboard's data only to the last offer it made
# of it, which is Qt's, and kwin gives a drag to Qt's data device alone:
# those are Qt's reading, checked for the reason where the owner is silent,
# and skipped with a message where it trickles or floods.
#
# Prints the figures of each case. Exit 0 when every check passes, 1 when one
# fails, 77 when the compositor, Xvfb or Qt's Wayland plugin is missing.
set -u

compositor=${1:?usage: offers.sh weston|mutter|kwin_wayland PROGRAM OFFER-PROBE WAYLAND-OFFER-OWNER DISPLAY-WATCH}
program=${2:?}
probe=${3:?}
owner=${4:?}
watch=${5:?}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

for f in "$program" "$probe" "$owner" "$watch"; do
    [ -x "$f" ] || { echo "FAIL: no program at $f"; exit 1; }
done
for tool in Xvfb xdotool xwininfo import convert "$compositor"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done
[ "$compositor" != weston ] && ! command -v dbus-daemon >/dev/null && skip "dbus-daemon is not installed"
need_qt_wayland

# The bounds: the reading's own deadline is 2 s; these leave room for a
# loaded machine and still fail Qt's own reading (a still of 1 s a piece,
# as long as the owner trickles, gigabytes in memory).
MAX_ANSWER_MS=5000
MAX_STILL_MS=1500
MAX_HWM_KB=$((300 * 1024))
OUT_W=800
OUT_H=600

now_ms() { echo $(($(date +%s%N) / 1000000)); }

workspace_start
Xvfb -displayfd 3 -screen 0 "${OUT_W}x${OUT_H}x24" -nolisten tcp 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
e2e_pids+=($!)
display_wait $! Xvfb "$E2E_TMP/xvfb.log"
XDISPLAY=$DISPLAY
unset DISPLAY
on_x() { DISPLAY=$XDISPLAY "$@"; }

E2E_PLATFORM=wayland
export XDG_RUNTIME_DIR="$E2E_TMP/run"
export WAYLAND_DISPLAY="quorvane-e2e-$$"
case $compositor in
weston)
    printf '[shell]\npanel-position=none\nlocking=false\n' >"$E2E_TMP/weston.ini"
    DISPLAY=$XDISPLAY weston --backend=x11-backend.so --use-pixman --idle-time=0 --config="$E2E_TMP/weston.ini" \
        --socket="$WAYLAND_DISPLAY" --width="$OUT_W" --height="$OUT_H" >"$E2E_TMP/compositor.log" 2>&1 &
    ;;
mutter)
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || skip "dbus-daemon could not start"
    e2e_pids+=("$(sed -n 2p <<<"$bus")")
    DISPLAY=$XDISPLAY DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus") HOME="$E2E_TMP/home" \
        mutter --nested --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY" >"$E2E_TMP/compositor.log" 2>&1 &
    ;;
kwin_wayland)
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || skip "dbus-daemon could not start"
    e2e_pids+=("$(sed -n 2p <<<"$bus")")
    # kwin_wayland carries a file capability that a container may refuse to
    # grant: a copy without it runs the same.
    kwin=kwin_wayland
    if ! kwin_wayland --version >/dev/null 2>&1; then
        cp "$(command -v kwin_wayland)" "$E2E_TMP/kwin_wayland" && kwin="$E2E_TMP/kwin_wayland"
    fi
    DISPLAY=$XDISPLAY DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus") HOME="$E2E_TMP/home" \
        "$kwin" --x11-display "$XDISPLAY" --socket "$WAYLAND_DISPLAY" --width "$OUT_W" --height "$OUT_H" \
        --no-lockscreen --no-global-shortcuts --no-kactivities >"$E2E_TMP/compositor.log" 2>&1 &
    ;;
*)
    echo "FAIL: no such compositor here: $compositor"
    exit 1
    ;;
esac
compositor_pid=$!
e2e_pids+=("$compositor_pid")
socket_up() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || ! kill -0 "$compositor_pid" 2>/dev/null; }
output_up() { OUTPUT=$(on_x xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1; exit }') && [ -n "$OUTPUT" ]; }
if ! poll 30 socket_up || ! kill -0 "$compositor_pid" 2>/dev/null || ! poll 30 output_up; then
    cat "$E2E_TMP/compositor.log"
    skip "$compositor could not start on Xvfb"
fi
echo "$compositor up on $XDISPLAY, its output X window $OUTPUT"

shot() { on_x import -window "$OUTPUT" "$E2E_TMP/$1.png" 2>/dev/null; }
# fx_read NAME FX FORMAT: FORMAT of shot NAME with each pixel 1 where the
# ImageMagick expression FX holds, 0 elsewhere. ImageMagick 7 prints a line
# "list" before it: the last line is the answer.
fx_read() {
    convert "$E2E_TMP/$1.png" -fx "$2 ? 1 : 0" -format "$3" info: 2>/dev/null | tail -n 1
}
# bbox NAME FX: the bounding box "W H X Y" of the pixels of shot NAME for
# which the ImageMagick expression FX holds; false when there are none.
bbox() {
    local box
    box=$(fx_read "$1" "$2" '%@') || return 1
    read -r BW BH BX BY <<<"$(sed 's/[x+]/ /g' <<<"$box")"
    [ "${BW:-0}" -gt 1 ] && [ "${BH:-0}" -gt 1 ]
}
FX_MAGENTA='r==1 && g==0 && b==1'
FX_PROBE='r==0 && b==0 && g>=0.5'

# The compositor sees the X pointer's moves as relative ones from where it
# last saw it: to the far corner and back to the origin, and both agree.
pointer_home() {
    on_x xdotool mousemove --sync $((OUT_W - 1)) $((OUT_H - 1))
    on_x xdotool mousemove --sync 0 0
}

# owner_start ROLE MODE...: the owner's window is up, and for the clipboard
# it has taken it; its box in OX OY OW OH.
owner_start() {
    OWNER_OUT="$E2E_TMP/owner-$1-$2.txt"
    env -i PATH="$PATH" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$owner" "$@" \
        >"$OWNER_OUT" 2>&1 &
    owner_pid=$!
    e2e_pids+=("$owner_pid")
    owner_says() { grep -qx "$1" "$OWNER_OUT"; }
    poll 20 owner_says ready || { fail "wayland-offer-owner $* was not ready: $(cat "$OWNER_OUT")"; return 1; }
    owner_shown() { shot owner && bbox owner "$FX_MAGENTA"; }
    poll 20 owner_shown || { fail "no magenta window of wayland-offer-owner on the screen" "$E2E_TMP/owner.png"; return 1; }
    OX=$BX OY=$BY OW=$BW OH=$BH
}

owner_stop() {
    kill "$owner_pid" 2>/dev/null
    wait "$owner_pid" 2>/dev/null
}

# spot X Y W H: in TX TY a point of the rectangle, 24 px in, that the owner's
# window does not cover.
spot() {
    local x y
    for x in $(($3 / 2)) 24 $(($3 - 24)); do
        for y in $(($4 / 2)) 24 $(($4 - 24)); do
            TX=$(($1 + x)) TY=$(($2 + y))
            if [ "$TX" -lt $((OX - 8)) ] || [ "$TX" -gt $((OX + OW + 8)) ] ||
                [ "$TY" -lt $((OY - 8)) ] || [ "$TY" -gt $((OY + OH + 8)) ]; then
                return 0
            fi
        done
    done
    return 1
}

# drag_onto X Y: presses on the owner's window, waits for its drag, moves to
# X Y in steps and waits until the window there takes the offer; then only
# the release is left.
drag_onto() {
    pointer_home
    on_x xdotool mousemove --sync $((OX + OW / 2)) $((OY + OH / 2)) mousedown 1
    poll 10 owner_says dragging || { fail "the owner did not start its drag: $(cat "$OWNER_OUT")"; return 1; }
    local i fx=$((OX + OW / 2)) fy=$((OY + OH / 2))
    for i in 1 2 3 4 5 6 7 8; do
        on_x xdotool mousemove --sync $((fx + ($1 - fx) * i / 8)) $((fy + ($2 - fy) * i / 8))
    done
    # One more move within the window, for compositors that take the offer
    # at a motion.
    on_x xdotool mousemove --sync $(($1 + 2)) $(($2 + 2))
    poll 10 owner_says target || { fail "the window did not take the drag: $(cat "$OWNER_OUT")"; return 1; }
}

# focus_at X Y OUT: clicks there until OUT says "active" once more.
focus_at() {
    local before
    before=$(grep -c '^active' "$3")
    focused() { [ "$(grep -c '^active' "$3")" -gt "$before" ]; }
    pointer_home
    on_x xdotool mousemove --sync "$1" "$2" click 1
    poll 10 focused "$@"
}

# ---------------------------------------------------------------------------
# Hostile owners, against the probe.

PROBE_OUT="$E2E_TMP/probe.txt"
program_start_probe() {
    e2e_env
    (cd "$E2E_TMP/files" && exec env -i "${e2e_env_vars[@]}" "$probe") >"$PROBE_OUT" 2>"$E2E_TMP/probe.log" &
    probe_pid=$!
    e2e_pids+=("$probe_pid")
    probe_shown() { shot probe && bbox probe "$FX_PROBE"; }
    poll 60 probe_shown || { fail "no window of offer-probe on the screen: $(cat "$E2E_TMP/probe.log")" "$E2E_TMP/probe.png"; finish; }
    PX=$BX PY=$BY PW=$BW PH=$BH
}
program_start_probe

outcomes() { grep -cE '^(refused|data|file)' "$PROBE_OUT"; }

# hostile ROLE NAME EXPECTED MODE...: the owner offers by ROLE (clipboard or
# drag) and answers by MODE; the probe's answer must come within the bound,
# give the reason EXPECTED (an extended regular expression), keep its peak
# memory under the bound, and its window must not stand still meanwhile.
hostile() {
    local role=$1 name=$2 expected=$3 answered= before start still watch_pid reason hwm gap
    check "$role from a program that $name: refused with its own reason, the window going on"
    shift 3
    # weston's clipboard and kwin's drops are Qt's reading before Qt 6.8,
    # which cannot switch Qt's data device off: a piece that does not come
    # within Qt's 1 s ends it; an owner that trickles holds the window as
    # long as it writes, and one of 2000 MB is read whole into its memory.
    local bounded=1
    if [ -z "$QT_DEVICE_OFF" ] && { { [ "$compositor" = weston ] && [ "$role" = clipboard ]; } ||
        { [ "$compositor" = kwin_wayland ] && [ "$role" = drag ]; }; }; then
        if [ "$1" != never ]; then
            echo "SKIPPED: $compositor gives this offer to Qt's data device alone, and Qt reads it without these bounds"
            return
        fi
        expected="${expected/within 2 s/within 1 s}"
        bounded=
    fi
    owner_start "$role" "$@" || return
    spot "$PX" "$PY" "$PW" "$PH" || { fail "the owner's window covers the probe's"; owner_stop; return; }
    local tx=$TX ty=$TY
    if [ "$role" = clipboard ]; then
        focus_at "$tx" "$ty" "$PROBE_OUT" || { fail "the probe did not get the keyboard"; owner_stop; return; }
    else
        drag_onto "$tx" "$ty" || { on_x xdotool mouseup 1; owner_stop; return; }
    fi
    # A patch of the probe away from the pointer and the owner.
    spot "$PX" "$PY" "$PW" "$PH"
    local wx=$((TX - 16)) wy=$((TY - 16))
    [ "$wx" -ge "$PX" ] && [ "$wy" -ge "$PY" ] || { wx=$((PX + 4)) wy=$((PY + 4)); }
    on_x "$watch" "$OUTPUT" "$wx" "$wy" 8 8 4 >"$E2E_TMP/watch-$role-$1.txt" 2>&1 &
    watch_pid=$!
    before=$(outcomes)
    start=$(now_ms)
    if [ "$role" = clipboard ]; then
        on_x xdotool key ctrl+v
    else
        on_x xdotool mouseup 1
    fi
    answered_now() { [ "$(outcomes)" -gt "$before" ]; }
    poll 60 answered_now && answered=$(($(now_ms) - start))
    wait "$watch_pid"
    still=$(awk '/longest still/ { print $3 }' "$E2E_TMP/watch-$role-$1.txt")
    reason=$(grep -Ev '^(vmhwm|gap|active)' "$PROBE_OUT" | tail -n 1)
    hwm=$(grep '^vmhwm' "$PROBE_OUT" | tail -n 1 | cut -f 2)
    gap=$(grep '^gap' "$PROBE_OUT" | tail -n 1 | cut -f 2)
    echo "    $compositor $role $1: answer after ${answered:-none} ms; on the screen $(cat "$E2E_TMP/watch-$role-$1.txt"); the window's timer at most ${gap:-?} ms apart; VmHWM $((${hwm:-0} / 1024)) MB; $reason"
    if [ -z "$answered" ]; then
        fail "no answer within 60 s"
    elif ! grep -Eq "^refused	.*$expected" <<<"$reason"; then
        fail "the answer was '$reason', not /$expected/"
    elif [ "$answered" -gt "$MAX_ANSWER_MS" ]; then
        fail "the answer came after $answered ms"
    elif [ -n "$bounded" ] && { [ -z "$still" ] || [ "$still" -gt "$MAX_STILL_MS" ]; }; then
        fail "the window stood still for ${still:-?} ms: $(cat "$E2E_TMP/watch-$role-$1.txt")"
    elif [ "$hwm" -gt "$MAX_HWM_KB" ]; then
        fail "the window's peak resident memory reached $((hwm / 1024)) MB"
    else
        pass "answer after $answered ms, still at most $still ms, VmHWM $((hwm / 1024)) MB"
    fi
    owner_stop
}

# From Qt 6.8 on the program switches Qt's data device off, and reads every
# offer itself.
QT_DEVICE_OFF=
qt_version=$(qtpaths6 --qt-version 2>/dev/null)
if [ -n "$qt_version" ] && [ "$(printf '%s\n6.8\n' "$qt_version" | sort -V | head -n 1)" = 6.8 ]; then
    QT_DEVICE_OFF=1
fi

for role in clipboard drag; do
    from="holding the clipboard"
    [ "$role" = drag ] && from="it was dropped from"
    hostile "$role" "takes the pipe and never writes" "The program $from did not answer within 2 s" never
    hostile "$role" "writes 4 bytes a second" "The program $from did not hand over the whole picture within 2 s" trickle
    # Which bound a huge owner meets first depends on how fast the compositor
    # passes its bytes on: on a loaded machine 256 MB may take longer than 2 s.
    hostile "$role" "writes 2000 MB" "(larger than 256 MB|The program $from did not hand over the whole picture within 2 s)" huge 2000
done

kill "$probe_pid" 2>/dev/null
wait "$probe_pid" 2>/dev/null

# ---------------------------------------------------------------------------
# A PNG, pasted and dropped onto the program: stamped on its picture.

shot before-program
program_start "$program"
program_shown() {
    shot program &&
        convert "$E2E_TMP/before-program.png" "$E2E_TMP/program.png" -compose difference -composite \
            -threshold 10% "$E2E_TMP/program-diff.png" 2>/dev/null &&
        bbox program-diff 'r>0' && [ "$BW" -ge 400 ] && [ "$BH" -ge 300 ]
}
if ! poll 60 program_shown; then
    fail "the program's window did not come up: $(cat "$E2E_TMP/program.log")" "$E2E_TMP/program.png"
    finish
fi
# Its picture: the window less its title bar and its row of buttons.
GX=$BX GY=$((BY + 40)) GW=$BW GH=$((BH - 80))

convert -size 120x80 xc:'rgb(0,0,255)' "$E2E_TMP/files/blue.png"
BLUE=$((120 * 80))
stamped() {
    shot stamped &&
        [ "$(fx_read stamped 'r==0 && g==0 && b==1' '%[fx:int(mean*w*h+0.5)]')" -ge "$BLUE" ]
}
motif1() { pointer_home; on_x xdotool mousemove --sync "$TX" "$TY" click 1 key 1; }

check "a PNG pasted from a program is stamped on the picture"
if owner_start clipboard file image/png "$E2E_TMP/files/blue.png"; then
    if spot "$GX" "$GY" "$GW" "$GH"; then
        pointer_home
        on_x xdotool mousemove --sync "$TX" "$TY" click 1 key ctrl+v
        if poll 20 stamped; then pass; else fail "no 120 x 80 of blue on the screen within 20 s" "$E2E_TMP/stamped.png"; fi
        motif1
    else
        fail "the owner's window covers the program's picture"
    fi
    owner_stop
fi

check "a PNG dropped from a program is stamped on the picture"
if owner_start drag file image/png "$E2E_TMP/files/blue.png"; then
    if spot "$GX" "$GY" "$GW" "$GH" && drag_onto "$TX" "$TY"; then
        on_x xdotool mouseup 1
        if poll 20 stamped; then pass; else fail "no 120 x 80 of blue on the screen within 20 s" "$E2E_TMP/stamped.png"; fi
    else
        on_x xdotool mouseup 1
        fail "the drag did not reach the program's picture"
    fi
    owner_stop
fi

check "the program is still running"
program_running && pass || fail "the program has ended: $(cat "$E2E_TMP/program.log")"
finish
