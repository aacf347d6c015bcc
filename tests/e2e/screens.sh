#!/usr/bin/env bash
# The choice of screen, on an X server with two monitors side by side (Xorg's
# dummy driver): DUMMY0 of 1024 x 768, the primary, and DUMMY1 of 800 x 600 to
# its right. An unknown screen is refused with the names; a known one, by
# name or by number, gets the window centred on it, and with --fullscreen
# filled.
#
#   screens.sh PROGRAM
#
# Exit 0 when every check passes, 1 when one fails, 77 when Xorg with the
# dummy driver cannot be had.
set -u

program=${1:?usage: screens.sh PROGRAM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }
program=$(realpath "$program")

two_monitor_desktop_start 1024x768 800x600
M1_X=1024 M1_Y=0 M1_W=800 M1_H=600
# The start window's outer size: 446 x 323 inside the design's frame of 2 x 25.
OUTER_W=448 OUTER_H=348

# ------------------------------------------------------------ unknown screen

check "--screen with an unknown name exits 2 and names the screens, quoted, with their numbers"
e2e_env
env -i "${e2e_env_vars[@]}" timeout 30 "$program" --screen NOPE >"$E2E_TMP/unknown.out" 2>"$E2E_TMP/unknown.err"
status=$?
listed=$(grep -o "'DUMMY[01]' ([0-9]*)" "$E2E_TMP/unknown.err" | paste -sd ' ')
if [ "$status" -eq 2 ] && grep -q "NOPE" "$E2E_TMP/unknown.err" && [ "$(wc -w <<<"$listed")" -eq 4 ]; then
    pass "$listed"
else
    fail "status $status, stderr: $(tr '\n' ' ' <"$E2E_TMP/unknown.err")"
fi
# The number Qt gives DUMMY1, as the refusal lists it.
m1_index=$(sed -n "s/.*'DUMMY1' (\([0-9]*\)).*/\1/p" "$E2E_TMP/unknown.err")

# --------------------------------------------------------------- known screen

# started ARGS...: the program started with ARGS, its window framed; false
# when it never came up.
started() {
    [ -n "$e2e_program_pid" ] && { kill -TERM "$e2e_program_pid"; wait "$e2e_program_pid" 2>/dev/null; }
    program_start "$program" "$@"
    poll 30 main_window && poll 30 window_geometry "$WID"
}

for screen in DUMMY1 "${m1_index:-1}"; do
    check "--screen $screen opens the window centred on DUMMY1"
    if started --screen "$screen"; then
        # The design frame's centre against the monitor's, to a pixel or two
        # of rounding; the frame openbox draws does not move the client.
        cx=$((IX - 1 + OUTER_W / 2)) cy=$((IY - 20 + OUTER_H / 2))
        want_x=$((M1_X + M1_W / 2)) want_y=$((M1_Y + M1_H / 2))
        if [ $((cx - want_x)) -ge -2 ] && [ $((cx - want_x)) -le 2 ] &&
            [ $((cy - want_y)) -ge -2 ] && [ $((cy - want_y)) -le 2 ]; then
            pass "inner ${IW}x${IH}+${IX}+${IY}"
        else
            shot centred
            fail "inner ${IW}x${IH}+${IX}+${IY}, design frame's centre ($cx,$cy), not ($want_x,$want_y)" \
                "$E2E_TMP/centred.png"
        fi
    else
        fail "no window came up"
    fi
done

check "--screen DUMMY1 --fullscreen fills DUMMY1, and the picture moves there"
if started --screen DUMMY1 --fullscreen && poll 10 eval 'window_geometry "$WID" && [ "$IX,$IY,$IW,$IH" = "$M1_X,$M1_Y,$M1_W,$M1_H" ]'; then
    shot full
    lit=$(count "$E2E_TMP/full.png" $((M1_X + M1_W / 2 - 60)) $((M1_Y + M1_H / 2 - 60)) 120 120 "$C_NONBLACK")
    if [ "$lit" -gt 100 ]; then
        pass "${IW}x${IH}+${IX}+${IY}, $lit lit pixels at its centre"
    else
        fail "the centre of DUMMY1 is dark ($lit lit pixels)" "$E2E_TMP/full.png"
    fi
else
    shot full
    fail "window ${IW:-?}x${IH:-?}+${IX:-?}+${IY:-?}" "$E2E_TMP/full.png"
fi

check "--fullscreen without --screen fills the primary monitor, DUMMY0"
if started --fullscreen && poll 10 eval 'window_geometry "$WID" && [ "$IX,$IY,$IW,$IH" = "0,0,1024,768" ]'; then
    pass "${IW}x${IH}+${IX}+${IY}"
else
    fail "window ${IW:-?}x${IH:-?}+${IX:-?}+${IY:-?}"
fi

finish
