#!/usr/bin/env bash
# The display on X11 through the Present extension, which Xvfb has: the
# program's window holds a window of the display's own at the display's
# place, the picture runs in it, and when the X server goes away the
# program ends by itself, by its own exit rather than a signal.
#
#   x11_present.sh PROGRAM
#
# Exit 0 when every check passes, 1 when one fails, 77 when there is no X
# server.
set -u

program=${1:?usage: x11_present.sh PROGRAM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

need_tools xwininfo
program=$(realpath "$program")
desktop_start
# The X server among the desktop's processes.
for pid in "${e2e_pids[@]}"; do [ "$(ps -o comm= -p "$pid")" = Xvfb ] && server=$pid; done
xdpyinfo -queryExtensions 2>/dev/null | grep -q '^ *Present ' || skip "this X server has no Present extension"

# The display's window: a child of the program's of at least the start
# size's display (446 x 301), mapped.
display_window() {
    DW=$(xwininfo -children -id "$WID" 2>/dev/null |
        awk '$1 ~ /^0x/ && match($0, /[0-9]+x[0-9]+\+/) { split(substr($0, RSTART, RLENGTH - 1), s, "x");
             if (s[1] >= 446 && s[2] >= 301) { print $1; exit } }')
    [ -n "$DW" ] && xwininfo -id "$DW" 2>/dev/null | grep -q 'IsViewable'
}

check "the display presents to a window of its own inside the program's window"
program_start "$program" --motif 3
if poll 30 main_window && poll 30 display_window; then
    sleep 1
    shot running
    read -r x y w h < <(xwininfo -id "$DW" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    lit=$(count "$E2E_TMP/running.png" "$x" "$y" "$w" "$h" '$3 + $4 + $5 > 60')
    if [ "${lit:-0}" -gt 1000 ]; then pass "window $DW, $lit pixels lit"; else fail "only ${lit:-0} pixels lit" "$E2E_TMP/running.png"; fi
else
    fail "no display window inside $(xwininfo -children -id "${WID:-0}" 2>&1 | tr '\n' ' ')"
fi

check "with the X server gone, the program ends by its own exit within 10 s"
kill -TERM "$server"
wait "$server" 2>/dev/null
ended() { ! program_running; }
if poll 10 ended; then
    wait "$e2e_program_pid" 2>/dev/null
    status=$?
    if [ "$status" -lt 128 ] && ! grep -qiE 'segmentation|abort|core dumped' "$E2E_TMP/program.log"; then
        pass "exit status $status"
    else
        fail "exit status $status: $(tail -n 3 "$E2E_TMP/program.log" | tr '\n' ' ')"
    fi
else
    fail "still running 10 s after the server went"
fi
finish
