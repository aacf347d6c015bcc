#!/usr/bin/env bash
# The program on scaled screens: Xvfb and openbox with Qt's scale factor at 2
# and at 1.5, and under a window manager that maximises every window as it
# maps it, as tiling ones do. Each way is started a few times over, since
# what goes wrong at start may go wrong only on some starts.
#
#   scaled.sh PROGRAM            scale factors 2 and 1.5
#   scaled.sh PROGRAM maximised  maximised at map, scale factors 1 and 2
#
# Exit 0 when every check passes, 1 when one fails, 77 when there is no X
# server to run on.
set -u

program=${1:?usage: scaled.sh PROGRAM [maximised]}
way=${2:-scaled}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }

STARTS=3

# window_up: the program's visible window, WID, its place IX IY and size IW IH
# in screen pixels.
window_up() { main_window && window_geometry "$WID"; }

# lit PNG: how many pixels of the window's upper half are not black: the
# trails, once the picture has moved for a moment.
lit() {
    count "$1" "$IX" "$IY" "$IW" $((IH / 2)) "$C_NONBLACK"
}

# undoubled PNG X Y W H: how many 2 x 2 blocks of the rectangle, counted
# from its top left corner, are not one colour.
undoubled() {
    pixels "$1" "$2" "$3" "$4" "$5" | awk -v x0="$2" -v y0="$3" '
        { c[$1 - x0, $2 - y0] = $3 " " $4 " " $5 }
        END {
            for (y = 0; y + 1 < '"$5"'; y += 2)
                for (x = 0; x + 1 < '"$4"'; x += 2) {
                    a = c[x, y]
                    if (c[x + 1, y] != a || c[x, y + 1] != a || c[x + 1, y + 1] != a) n++
                }
            print n + 0
        }'
}

# run_starts LABEL ENV...: starts the program STARTS times with ENV, each time
# checking that it comes up, draws trails and keeps running. The last start
# is left running for the caller to look at.
run_starts() {
    local label=$1 i
    shift
    for i in $(seq "$STARTS"); do
        check "$label, start $i of $STARTS: the window comes up, the picture moves, the program keeps running"
        program_start "$@" "$program"
        if poll 30 window_up && poll 30 moving && program_running; then
            pass "window ${IW}x${IH} at ($IX,$IY), $LIT lit"
        else
            shot fail-start
            fail "${WID:+window ${IW}x${IH}; }${LIT:-0} lit; $(program_running && echo running || echo 'the program has exited')" \
                "$E2E_TMP/fail-start.png"
        fi
        [ "$i" -eq "$STARTS" ] && return 0
        kill -TERM "$e2e_program_pid" 2>/dev/null
        wait "$e2e_program_pid" 2>/dev/null
    done
}
moving() { shot up && LIT=$(lit "$E2E_TMP/up.png") && [ "$LIT" -gt 1000 ]; }

stop_program() {
    kill -TERM "$e2e_program_pid" 2>/dev/null
    wait "$e2e_program_pid" 2>/dev/null
}

if [ "$way" = maximised ]; then
    # An openbox that maximises every window at map.
    workspace_start
    E2E_OPENBOX_CONFIG="$E2E_TMP/rc.xml"
    cat >"$E2E_OPENBOX_CONFIG" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="*"><maximized>yes</maximized></application>
  </applications>
</openbox_config>
EOF
    desktop_start
    run_starts "maximised at map by the window manager"
    check "maximised at map, the window covers the screen's width"
    if window_up && [ "$IW" -eq "$E2E_SCREEN_W" ]; then pass "${IW}x${IH}"; else fail "${IW:-?}x${IH:-?}"; fi
    stop_program
    run_starts "maximised at map, at a scale of 2" QT_SCALE_FACTOR=2
    finish
fi

desktop_start

run_starts "at a scale of 2" QT_SCALE_FACTOR=2
check "at a scale of 2 the picture is pixel-doubled: every 2 x 2 block of the display is one colour"
# A block of the display below its top and away from the buttons, on even
# offsets from the inner area's corner, where the display's pixels start.
bx=$((IX + (IW / 4) / 2 * 2)) by=$((IY + (IH / 4) / 2 * 2))
program_pause
settled_shot doubled
program_resume
blocks=$(undoubled "$E2E_TMP/doubled.png" "$bx" "$by" 200 120)
if [ "$blocks" -eq 0 ] && [ "$(count "$E2E_TMP/doubled.png" "$bx" "$by" 200 120 "$C_NONBLACK")" -gt 1000 ]; then
    pass "200 x 120 at ($bx,$by): every block one colour"
else
    fail "$blocks blocks of 2 x 2 with more than one colour" "$E2E_TMP/doubled.png"
fi
stop_program

run_starts "at a scale of 1.5" QT_SCALE_FACTOR=1.5
finish
