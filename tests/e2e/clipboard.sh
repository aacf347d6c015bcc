#!/usr/bin/env bash
# Pasting from X11 programs that hold the clipboard and answer badly: one
# that never answers, one that offers a picture and never sends it, one that
# offers 2000 MB in pieces and says so, and one that says 4 KB and sends
# 2000 MB. For each: the display goes on moving while the owner is asked,
# the window says why in a message box within a few seconds, and its peak
# resident memory stays far below what was offered.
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

# paste_from NAME WHAT MODE...: the owner takes the clipboard, the window is
# asked to paste, and the display is watched meanwhile.
paste_from() {
    local name=$1 out="$E2E_TMP/owner-$1.txt"
    check "pasting from an owner that $2: the display goes on, and a message box says why"
    shift 2
    env -i DISPLAY="$DISPLAY" "$owner" "$@" >"$out" 2>&1 &
    local owner_pid=$!
    e2e_pids+=("$owner_pid")
    owner_ready() { grep -qx ready "$out"; }
    if ! poll 10 owner_ready; then
        fail "clipboard-owner $* did not take the clipboard: $(cat "$out")"
        kill "$owner_pid" 2>/dev/null
        return
    fi
    focus "$WID" || fail "the window did not take the keyboard"
    # The display's left edge, which the message box, centred on the
    # window, leaves uncovered.
    "$watch" "$WID" 4 $((DISP_H / 2 - 32)) 32 64 3.5 >"$E2E_TMP/watch-$name.txt" 2>&1 &
    local watch_pid=$!
    sleep 0.3
    local start answered=
    start=$(now_ms)
    xdotool key ctrl+v
    if poll 20 box_up; then
        answered=$(($(now_ms) - start))
    fi
    wait "$watch_pid"
    local still
    still=$(awk '/longest still/ { print $3 }' "$E2E_TMP/watch-$name.txt")
    local hwm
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

paste_from silent "never answers" silent
paste_from stalled "offers a PNG and never sends it" stalled
paste_from huge "offers 2000 MB in pieces" huge 2000
paste_from liar "says 4 KB and sends 2000 MB" liar 2000

check "the window is still there and moving"
if program_running; then
    pass "VmHWM $(($(hwm_kb) / 1024)) MB at the end"
else
    fail "the program has ended: $(cat "$E2E_TMP/program.log")"
fi
finish
