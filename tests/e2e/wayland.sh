#!/usr/bin/env bash
# The program on Wayland: a private weston compositor, headless, read off its
# screenshots. Weston 10 renders headless only with its pixman renderer, and
# takes screenshots only in debug mode. It has no seat, so nothing is clicked
# here; the clicks and dialogs are checked on X11.
#
#   wayland.sh PROGRAM
#
# On weston's desktop shell, where the window has the decorations Qt draws
# itself: once as it starts, once started full screen, where the compositor
# gives it the output's size, a resize the program did not choose.
#
# Exit 0 when every check passes, 1 when one fails, 77 when weston or Qt's
# Wayland plugin is missing.
set -u

program=${1:?usage: wayland.sh PROGRAM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }

OUTPUT_W=1024
OUTPUT_H=768

# The buttons, one a row of the motif table (motifs/motifs.h): 17 x 17 grey
# squares 24 px apart, the row of six 137 px wide.
BUTTONS=6
BUTTON_PITCH=24
BUTTON_SIZE=17
# In full screen the buttons stand 20 px above the output's bottom: the
# outer height (the inner one plus the 25 px of the design frame) less 45.
BUTTON_ABOVE_BOTTOM=20
ROW_W=$(((BUTTONS - 1) * BUTTON_PITCH + BUTTON_SIZE))
C_BUTTON_GREY='$3==64 && $4==64 && $5==64'

for tool in weston weston-screenshooter convert compare; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done
need_qt_wayland

workspace_start
unset DISPLAY
E2E_PLATFORM=wayland
weston_pid=

weston_stop() {
    [ -n "$weston_pid" ] || return 0
    kill -TERM "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    weston_pid=
}

# weston_start SHELL: a compositor with the shell named, on a socket of its
# own.
weston_start() {
    weston_headless "$1" "$OUTPUT_W" "$OUTPUT_H" --debug --shell="$1.so"
    # The shell's own clients (panel, background) come up before the window.
    sleep 1
}

# wshot NAME: the compositor's screenshot as $E2E_TMP/NAME.png.
wshot() {
    local dir="$E2E_TMP/shots"
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && timeout 20 weston-screenshooter >/dev/null 2>&1) || return 1
    mv "$dir"/*.png "$E2E_TMP/$1.png" 2>/dev/null
}

# find_buttons PNG: the bounding box of the button row, BX BY BW BH, and how
# many pixels of button grey it holds, BN. A row of the screen belongs to it
# when it has more button grey than a stray pixel of the shell's panel or
# background could give: at least a third of the buttons' width.
find_buttons() {
    read -r BX BY BW BH BN < <(convert "$1" -depth 8 -compress none ppm:- | awk -v least=$((BUTTONS * BUTTON_SIZE / 3)) '
        { for (i = 1; i <= NF; i++) {
              if (++t == 2) w = $i
              if (t <= 4) continue
              v[c++] = $i
              if (c == 3) {
                  if (v[0] == 64 && v[1] == 64 && v[2] == 64) {
                      y = int(p / w); x = p % w; n[y]++
                      if (!(y in lo) || x < lo[y]) lo[y] = x
                      if (!(y in hi) || x > hi[y]) hi[y] = x
                  }
                  p++; c = 0
              }
          } }
        END {
            for (y in n) {
                if (n[y] < least) continue
                y += 0; rows++; total += n[y]
                if (rows == 1 || y < y0) y0 = y
                if (rows == 1 || y > y1) y1 = y
                if (rows == 1 || lo[y] < x0) x0 = lo[y]
                if (rows == 1 || hi[y] > x1) x1 = hi[y]
            }
            if (rows) print x0, y0, x1 - x0 + 1, y1 - y0 + 1, total; else print 0, 0, 0, 0, 0
        }')
}

# buttons_whole PNG: every button whole in a row, each all grey but its caption.
buttons_whole() {
    find_buttons "$1"
    [ "$BW" -eq "$ROW_W" ] && [ "$BH" -eq "$BUTTON_SIZE" ] &&
        [ "$BN" -ge $((BUTTONS * BUTTON_SIZE * BUTTON_SIZE * 2 / 3)) ] &&
        [ "$BN" -le $((BUTTONS * BUTTON_SIZE * BUTTON_SIZE)) ]
}

# display_moves A B: the display above the buttons differs between the two.
display_moves() {
    local x=$((BX - 8)) y=$((BY - 2 - 150)) w=$((ROW_W + 16)) h=140
    [ "$y" -ge 0 ] || { y=0; h=$((BY - 2)); }
    convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_TMP/a.png"
    convert "$2" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_TMP/b.png"
    DIFFERING=$(compare -metric AE "$E2E_TMP/a.png" "$E2E_TMP/b.png" null: 2>&1 | cut -d' ' -f1)
    [ "${DIFFERING%.*}" -gt 100 ] 2>/dev/null
}

for way in window fullscreen; do
    shell=desktop-shell
    weston_start "$shell"
    args=()
    [ "$way" = fullscreen ] && args=(--fullscreen)
    program_start "$program" "${args[@]}"

    check "on weston's $shell, as a $way, the window comes up with its $BUTTONS buttons whole"
    started() { wshot start && buttons_whole "$E2E_TMP/start.png"; }
    if poll 60 started; then
        pass "buttons at ($BX,$BY), ${BW}x${BH}, $BN grey pixels"
    else
        fail "buttons' grey spans ${BW:-0}x${BH:-0} at (${BX:-?},${BY:-?}), $BN pixels; $(program_running && echo running || echo 'the program has exited')" "$E2E_TMP/start.png"
    fi

    if [ "$way" = fullscreen ]; then
        check "in full screen the buttons stand 20 px above the output's bottom, 8 px in"
        if [ "$BY" -eq $((OUTPUT_H - BUTTON_ABOVE_BOTTOM)) ] && [ "$BX" -eq 8 ]; then
            pass "buttons' top $BY on a $OUTPUT_H px output"
        else
            fail "buttons at ($BX,$BY)" "$E2E_TMP/start.png"
        fi
    fi

    check "the picture moves: two screenshots a second apart differ above the buttons"
    sleep 1
    if wshot later && display_moves "$E2E_TMP/start.png" "$E2E_TMP/later.png"; then
        pass "$DIFFERING pixels differ"
    else
        fail "${DIFFERING:-no} pixels differ" "$E2E_TMP/later.png"
    fi

    check "the program is still running"
    if program_running; then pass; else fail "it has exited"; fi

    kill -TERM "$e2e_program_pid" 2>/dev/null
    wait "$e2e_program_pid" 2>/dev/null
    if [ "$way" = window ]; then
        # The screensaver's hack draws into an X11 window: here there is none.
        check "on Wayland, -root exits 2 and says it runs on X11 only"
        e2e_env
        env -i "${e2e_env_vars[@]}" timeout 30 "$program" -root >/dev/null 2>"$E2E_TMP/hack.err"
        status=$?
        if [ "$status" -eq 2 ] && grep -q "X11 only, not on wayland" "$E2E_TMP/hack.err"; then
            pass "$(cat "$E2E_TMP/hack.err")"
        else
            fail "status $status: $(cat "$E2E_TMP/hack.err")"
        fi

        # The compositor places an ordinary window: --screen is said to
        # apply with --fullscreen, and the window opens all the same.
        check "on Wayland, --screen without --fullscreen says once that it applies with --fullscreen"
        env -i "${e2e_env_vars[@]}" timeout 5 "$program" --screen 0 >/dev/null 2>"$E2E_TMP/screen.err"
        status=$?
        if [ "$status" -eq 124 ] && [ "$(grep -c -- '--screen applies there with --fullscreen' "$E2E_TMP/screen.err")" -eq 1 ]; then
            pass "$(cat "$E2E_TMP/screen.err")"
        else
            fail "status $status: $(cat "$E2E_TMP/screen.err")"
        fi
    fi
    weston_stop
done

finish
