#!/usr/bin/env bash
# The program as a person meets it: its window under a real X server with a
# window manager, read off screenshots.
#
#   window.sh PROGRAM
#
# Exit 0 when every check passes, 1 when one fails (its screenshot is kept and
# named), 77 when there is no X server to run on.
#
# Where a check needs one particular frame (the first after a resize or a
# click), the program is paused with SIGSTOP, the event is sent, and the
# program is let run a few milliseconds at a time: a paused program draws
# nothing, and a step is the ticks due while it stood (ten at most, which it
# catches up as it wakes) and a few more, whatever the load of the machine.
set -u

program=${1:?usage: window.sh PROGRAM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }

# The window at start and after the resize, in pixels.
START_W=446
START_H=323
RESIZED_W=700
RESIZED_H=500

# The relayout, in pixels, from the inner area's top: the buttons' top is the
# outer height less 45, the display's height the outer height less 47, where
# the outer size is the inner size plus the frame the layout was designed for,
# 2 px across and 25 down, whatever frame the window manager draws. The buttons: 8 px in, 24 px apart, 17 x 17, grey
# 0x404040 (0x525252 while pressed) with green captions.
BUTTON_TOP_FROM_BOTTOM=45
DISPLAY_END_FROM_BOTTOM=47
DESIGN_FRAME_W=2
DESIGN_FRAME_H=25
BUTTON_LEFT=8
BUTTON_PITCH=24
BUTTON_SIZE=17
# One button a row of the motif table (motifs/motifs.h), the import last.
BUTTONS=6
IMPORT_BUTTON=$((BUTTONS - 1))
C_BUTTON_GREY='$3==64 && $4==64 && $5==64'
C_CAPTION_GREEN='$3==0 && $4==255 && $5==0'
C_PRESSED_GREY='$3==82 && $4==82 && $5==82'
# Lit pixels in the display's outer strips that show its trails were not
# cleared: a cleared display keeps those strips black for a dozen ticks.
FAR_LIT=1000

# Motif 3, the bevelled square, as it reads on screen (the JPEG's colours,
# with some room for the decoder): grey triangles, light at the top, lighter
# grey at the right, dark at the bottom, black at the left, a green outline.
M3_TOP='$3>=185 && $3<=215 && $4>=185 && $4<=215 && $5>=185 && $5<=215'
M3_RIGHT='$3>=145 && $3<=175 && $4>=145 && $4<=175 && $5>=145 && $5<=175'
M3_BOTTOM='$3>=58 && $3<=88 && $4>=58 && $4<=88 && $5>=58 && $5<=88'
M3_GREEN='$4>=180 && $3<=70 && $5<=70'

# The picture the test imports: a solid 120 x 80 block of pure blue, a colour
# no built-in motif has.
IMPORT_W=120
IMPORT_H=80
C_IMPORT_BLUE='$3==0 && $4==0 && $5==255'

# -------------------------------------------------------------- geometry

# read_geometry: the client window's place and size (IX IY IW IH, screen
# pixels), the frame's extents (FL FR FT FB) and what the relayout makes of
# the inner size: OUTER_W x OUTER_H, the buttons' top BTN_TOP and the display's height
# DISP_H (inner coordinates), the stamp's centre CX CY (screen coordinates).
read_geometry() {
    window_geometry "$WID" || return 1
    OUTER_W=$((IW + DESIGN_FRAME_W))
    OUTER_H=$((IH + DESIGN_FRAME_H))
    BTN_TOP=$((OUTER_H - BUTTON_TOP_FROM_BOTTOM))
    DISP_H=$((OUTER_H - DISPLAY_END_FROM_BOTTOM))
    # The display is as wide as the outer window; a 104 px built-in stamp
    # lands at (display - 104) / 2, its 100 px picture centred 2 px before
    # the display's centre.
    CX=$((IX + OUTER_W / 2 - 2))
    CY=$((IY + DISP_H / 2 - 2))
}

# client_geometry: the client window's place and size alone (IX IY IW IH),
# framed or not.
client_geometry() {
    window_geometry "$WID"
    [ -n "${IH:-}" ]
}

inner_size_is() {
    read_geometry && [ "$IW" -eq "$1" ] && [ "$IH" -eq "$2" ]
}

describe_geometry() {
    echo "inner ${IW}x${IH} at ($IX,$IY), frame left $FL right $FR top $FT bottom $FB, outer ${OUTER_W}x${OUTER_H}"
}

# ---------------------------------------------------------------- pixels

# button_row PNG COND: checks the buttons at BTN_TOP: each 17 x 17 of the
# colour COND up to its four corners, the caption's green inside and every
# other pixel of it one of those two (the captions are not antialiased), black (the
# window's back colour) right outside its left and right edges and on the rows
# above and below it. Prints what is wrong; true when nothing is.
button_row() {
    local top=$((IY + BTN_TOP)) bottom_limit=$((IY + IH))
    pixels "$1" $((IX + BUTTON_LEFT - 1)) $((top - 1)) $((IMPORT_BUTTON * BUTTON_PITCH + BUTTON_SIZE + 2)) $((BUTTON_SIZE + 2)) |
        awk -v x0=$((IX + BUTTON_LEFT)) -v top="$top" -v pitch="$BUTTON_PITCH" -v size="$BUTTON_SIZE" \
            -v limit="$bottom_limit" -v buttons="$BUTTONS" "
            { key = \$1 \",\" \$2; black[key] = ($C_BLACK); face[key] = ($2); green[key] = ($C_CAPTION_GREEN) }
            END {
                for (i = 0; i < buttons; i++) {
                    l = x0 + i * pitch; r = l + size - 1; b = top + size - 1
                    n = 0; g = 0
                    for (x = l; x <= r; x++) for (y = top; y <= b; y++) { n += face[x \",\" y]; g += green[x \",\" y] }
                    what = \"\"
                    if (!(face[l \",\" top] && face[r \",\" top] && face[l \",\" b] && face[r \",\" b])) what = what \" corners not the button colour;\"
                    if (n < size * size / 2) what = what \" only \" n \" pixels of the button colour;\"
                    if (g < 3) what = what \" \" g \" caption-green pixels;\"
                    if (n + g < size * size) what = what \" \" (size * size - n - g) \" pixels neither the button colour nor the caption's green;\"
                    m = top + 8
                    if (!black[(l - 1) \",\" m] || !black[(r + 1) \",\" m]) what = what \" not black beside it;\"
                    if (!black[(l + 8) \",\" (top - 1)]) what = what \" not black above it;\"
                    if (b + 1 < limit && !black[(l + 8) \",\" (b + 1)]) what = what \" not black below it;\"
                    if (what != \"\") { bad = 1; printf \"button %d at (%d,%d):%s\n\", i + 1, l, top, what }
                }
                exit bad
            }"
}

# gap_rows PNG: the two rows between the display's end and the buttons' top
# are black across the inner width.
gap_rows_black() {
    [ "$(count "$1" "$IX" $((IY + DISP_H)) "$IW" 2 "!($C_BLACK)")" -eq 0 ]
}

# far_nonblack PNG: non-black pixels in the display's outer strips, the 100
# columns at its left and at its right edge, over its whole height.
far_nonblack() {
    local left right
    left=$(count "$1" "$IX" "$IY" 100 "$DISP_H" "$C_NONBLACK")
    right=$(count "$1" $((IX + IW - 100)) "$IY" 100 "$DISP_H" "$C_NONBLACK")
    echo $((left + right))
}

# centre_stats PNG HALF: over the square of +-HALF pixels around the stamp's
# centre, "nonblack distinct" (non-black pixels, distinct colours).
centre_stats() {
    pixels "$1" $((CX - $2)) $((CY - $2)) $((2 * $2)) $((2 * $2)) |
        awk "$C_NONBLACK { n++ } { seen[\$3 \" \" \$4 \" \" \$5] = 1 }
             END { d = 0; for (k in seen) d++; print n + 0, d }"
}

# half_even N: N / 2 rounded to the nearest integer, ties to the even one, as
# the compositor rounds the stamp's place.
half_even() {
    local n=$1 h=$(($1 / 2))
    if [ $((n % 2)) -ne 0 ]; then
        [ "$n" -lt 0 ] && h=$((h - 1))
        [ $((h % 2)) -ne 0 ] && h=$((h + 1))
    fi
    echo "$h"
}

# bevel PNG RANGE: finds the last stamp of motif 3, the one drawn over all
# trails at its own size, with its picture's top left within RANGE pixels of
# where an undrifted stamp lands. It must match the picture at 16 points: the
# green outline on all four sides, each triangle near its edge and near the
# centre. Prints "at X Y drift DX DY" (screen coordinates; the drift is the
# stamp's distance from the undrifted place), or what it saw at the undrifted
# place when nothing matched.
bevel() {
    local ex ey range=$2
    ex=$((IX + $(half_even $((OUTER_W - 104)))))
    ey=$((IY + $(half_even $((DISP_H - 104)))))
    pixels "$1" $((ex - range)) $((ey - range)) $((2 * range + 100)) $((2 * range + 100)) |
        awk -v ex="$ex" -v ey="$ey" -v range="$range" "
            { k = \$1 \",\" \$2
              if ($M3_GREEN) c[k] = \"g\"; else if ($M3_TOP) c[k] = \"t\"; else if ($M3_RIGHT) c[k] = \"r\"
              else if ($M3_BOTTOM) c[k] = \"b\"; else if (\$3 + \$4 + \$5 <= 45) c[k] = \"k\"; else c[k] = \"?\" }
            END {
                split(\"0 50 g  1 30 g  50 0 g  30 1 g  99 50 g  98 70 g  50 99 g  70 98 g \" \
                      \"50 15 t  50 40 t  85 50 r  60 50 r  50 85 b  50 60 b  15 50 k  40 50 k\", p, \" +\")
                best = -1
                for (dy = -range; dy <= range; dy++) for (dx = -range; dx <= range; dx++) {
                    for (i = 1; i < 48; i += 3)
                        if (c[(ex + dx + p[i]) \",\" (ey + dy + p[i + 1])] != p[i + 2]) break
                    if (i < 48) continue
                    d = dx * dx + dy * dy
                    if (best < 0 || d < best) { best = d; bx = dx; by = dy }
                }
                if (best >= 0) { printf \"at %d %d drift %d %d\n\", ex + bx, ey + by, bx, by; exit 0 }
                seen = \"\"
                for (i = 1; i < 48; i += 3) seen = seen c[(ex + p[i]) \",\" (ey + p[i + 1])]
                printf \"no bevel within %d px of (%d,%d); there the 16 points read %s, not ggggggggttrrbbkk\n\", range, ex, ey, seen
                exit 1
            }"
}

# bevel_near PNG RANGE: bevel, leaving DRIFT_X DRIFT_Y and its words in
# $E2E_TMP/bevel.txt.
bevel_near() {
    local found
    found=$(bevel "$1" "$2")
    local ok=$?
    echo "$found" >"$E2E_TMP/bevel.txt"
    [ "$ok" -eq 0 ] || return 1
    read -r _ _ _ _ DRIFT_X DRIFT_Y <<<"$found"
}

# lit_box PNG: the bounding box of the display's non-black pixels, "X Y W H"
# (W 0 when it is all black).
lit_box() {
    pixels "$1" "$IX" "$IY" "$IW" "$DISP_H" |
        awk "$C_NONBLACK { if (!n++) { x0 = x1 = \$1; y0 = y1 = \$2 }
                           if (\$1 < x0) x0 = \$1; if (\$1 > x1) x1 = \$1
                           if (\$2 < y0) y0 = \$2; if (\$2 > y1) y1 = \$2 }
             END { if (n) print x0, y0, x1 - x0 + 1, y1 - y0 + 1; else print 0, 0, 0, 0 }"
}

# blue_box PNG: the bounding box of the imported picture's blue inside the
# display and whether anything else than blue and black is there: prints
# "blue X Y W H other" (W 0 when there is no blue).
blue_box() {
    pixels "$1" "$IX" "$IY" "$IW" "$DISP_H" |
        awk "$C_IMPORT_BLUE { if (!n++) { x0 = x1 = \$1; y0 = y1 = \$2 }
                              if (\$1 < x0) x0 = \$1; if (\$1 > x1) x1 = \$1
                              if (\$2 < y0) y0 = \$2; if (\$2 > y1) y1 = \$2; next }
             !($C_BLACK) { other++ }
             END { if (n) print \"blue\", x0, y0, x1 - x0 + 1, y1 - y0 + 1, other + 0
                   else print \"blue 0 0 0 0\", other + 0 }"
}

# region_differs A B X Y W H
region_differs() {
    local crop="${5}x${6}+${3}+${4}"
    convert "$1" -crop "$crop" +repage "$E2E_TMP/cmp-a.png"
    convert "$2" -crop "$crop" +repage "$E2E_TMP/cmp-b.png"
    ! same_image "$E2E_TMP/cmp-a.png" "$E2E_TMP/cmp-b.png"
}

# ----------------------------------------------------------------- input

button_centre() {
    echo $((IX + BUTTON_LEFT + $1 * BUTTON_PITCH + BUTTON_SIZE / 2)) $((IY + BTN_TOP + BUTTON_SIZE / 2))
}

visible_named() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null
}

# other_window NAME: a visible window of that name besides the main one.
other_window() {
    visible_named "$1" | grep -vx "$WID" | head -n 1
}

# wait_window NAME: waits for a window other than the main one; prints its id.
wait_window() {
    local id deadline=$((SECONDS + 60))
    while :; do
        id=$(other_window "$1")
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

window_gone() { [ -z "$(other_window "$1")" ]; }


# laid_out: the buttons stand where the relayout puts them for the present
# geometry.
laid_out() { shot laid-out && button_row "$E2E_TMP/laid-out.png" "$C_BUTTON_GREY" >"$E2E_TMP/buttons.txt"; }

# step_until SECONDS TEST: steps the paused program 15 ms at a time until
# TEST (run on $E2E_TMP/step.png) succeeds.
step_until() {
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        program_step 15
        "$@" "$E2E_TMP/step.png" && return 0
        [ "$SECONDS" -ge "$deadline" ] && return 1
    done
}

# =============================================================== the run

desktop_start
convert -size "${IMPORT_W}x${IMPORT_H}" xc:'rgb(0,0,255)' "$E2E_TMP/files/blue.png"
printf 'this is not a picture\n' >"$E2E_TMP/files/bad.jpg"
# The folder the save dialog opens in: the pictures folder of the home.
mkdir -p "$E2E_TMP/home/Pictures"

program_start "$program"

check "the window appears, captioned Quorvane"
if ! poll 60 main_window; then
    shot fail-start
    fail "no visible window named 'Quorvane' within 60 s$(program_running || echo '; the program has exited')" "$E2E_TMP/fail-start.png"
    finish
fi
pass "window $WID, named '$(xdotool getwindowname "$WID")'"

check "its inner area is ${START_W} x ${START_H} and it is decorated by the window manager"
if poll 30 read_geometry && [ "$IW" -eq "$START_W" ] && [ "$IH" -eq "$START_H" ] && [ "$FT" -gt "$FB" ]; then
    pass "$(describe_geometry)"
else
    shot fail-size
    fail "$(describe_geometry 2>/dev/null || echo 'no geometry or frame extents')" "$E2E_TMP/fail-size.png"
fi

check "its frame is centred on the screen"
# Twice the frame's centre's distance from the screen's: at most 1 px off each
# way, for the halving of an odd size.
frame_centred() {
    read_geometry || return 1
    dx=$((2 * (IX - FL) + IW + FL + FR - E2E_SCREEN_W))
    dy=$((2 * (IY - FT) + IH + FT + FB - E2E_SCREEN_H))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
if poll 10 frame_centred; then
    pass "frame centre off the screen's by ($((dx / 2)),$((dy / 2))) px"
else
    shot fail-centre
    fail "frame centre off the screen's by ($((dx / 2)),$((dy / 2))) px; $(describe_geometry)" "$E2E_TMP/fail-centre.png"
fi

check "the $BUTTONS buttons stand at the outer height - 45 px (top $BTN_TOP), 8 px in, 24 px apart, 17 x 17, grey with green captions"
start_buttons() { shot start && button_row "$E2E_TMP/start.png" "$C_BUTTON_GREY" >"$E2E_TMP/buttons.txt"; }
if poll 30 start_buttons; then
    pass "top $BTN_TOP for outer height $OUTER_H, inner height $IH"
else
    fail "$(cat "$E2E_TMP/buttons.txt")" "$E2E_TMP/start.png"
fi

check "after a moment the display shows trails around its centre"
trails() {
    shot trails
    read -r nonblack distinct < <(centre_stats "$E2E_TMP/trails.png" 75)
    [ "$nonblack" -ge $((150 * 150 * 8 / 10)) ] && [ "$distinct" -ge 50 ]
}
if poll 30 trails; then
    pass "$nonblack of $((150 * 150)) pixels around the centre lit, $distinct colours"
else
    fail "$nonblack of $((150 * 150)) pixels around the centre lit, $distinct colours" "$E2E_TMP/trails.png"
fi

check "the display ends 47 px above the outer height (row $((DISP_H - 1))), black below it for the 2 px down to the buttons"
display_reaches_end() {
    shot end
    lit=$(count "$E2E_TMP/end.png" "$IX" $((IY + DISP_H - 1)) "$IW" 1 "$C_NONBLACK")
    [ "$lit" -ge $((IW / 2)) ]
}
if poll 30 display_reaches_end && gap_rows_black "$E2E_TMP/end.png"; then
    pass "$lit of $IW pixels lit on the display's last row, the gap black"
else
    fail "$lit of $IW pixels lit on row $((DISP_H - 1)); non-black in the gap: $(count "$E2E_TMP/end.png" "$IX" $((IY + DISP_H)) "$IW" 2 "!($C_BLACK)")" "$E2E_TMP/end.png"
fi

# ---------------------------------------------------------------- resize

check "a resize to $RESIZED_W x $RESIZED_H by the window manager"
program_pause
xdotool windowsize "$WID" "$RESIZED_W" "$RESIZED_H"
if poll 30 inner_size_is "$RESIZED_W" "$RESIZED_H"; then
    pass "$(describe_geometry)"
else
    program_resume
    shot fail-resize
    fail "$(describe_geometry)" "$E2E_TMP/fail-resize.png"
    finish
fi

check "the buttons move to the new outer height - 45 px (top $BTN_TOP)"
moved_buttons() { button_row "$1" "$C_BUTTON_GREY" >"$E2E_TMP/buttons.txt"; }
if step_until 60 moved_buttons; then
    cp "$E2E_TMP/step.png" "$E2E_TMP/resized.png"
    pass "top $BTN_TOP for outer height $OUTER_H"
else
    fail "$(cat "$E2E_TMP/buttons.txt")" "$E2E_TMP/step.png"
fi

check "the resize restarts the trails: the first frame is the motif alone near the centre, on black"
# The first frame that shows the new layout; a frame of the cleared display
# before the first tick may come first.
far=$(far_nonblack "$E2E_TMP/resized.png")
read -r nonblack distinct < <(centre_stats "$E2E_TMP/resized.png" 30)
alone() {
    far=$(far_nonblack "$1")
    read -r nonblack distinct < <(centre_stats "$1" 30)
    [ "$far" -eq 0 ] && [ "$nonblack" -ge $((60 * 60 / 2)) ]
}
if [ "$far" -ne 0 ]; then
    fail "$far lit pixels in the display's outer strips right after the relayout" "$E2E_TMP/resized.png"
elif alone "$E2E_TMP/resized.png" || step_until 30 alone; then
    pass "outer strips black, $nonblack of $((60 * 60)) pixels lit at the centre"
else
    fail "outer strips: $far lit pixels; centre: $nonblack of $((60 * 60)) lit" "$E2E_TMP/step.png"
fi
program_resume

check "then the trails grow out to the display's edges and its new end, row $((DISP_H - 1))"
grown() {
    shot grown
    far=$(far_nonblack "$E2E_TMP/grown.png")
    lit=$(count "$E2E_TMP/grown.png" "$IX" $((IY + DISP_H - 1)) "$IW" 1 "$C_NONBLACK")
    right=$(count "$E2E_TMP/grown.png" $((IX + IW - 1)) "$IY" 1 "$DISP_H" "$C_NONBLACK")
    [ "$far" -ge $((2 * 100 * DISP_H / 2)) ] && [ "$lit" -ge $((IW / 2)) ] && [ "$right" -ge $((DISP_H / 2)) ]
}
if poll 30 grown && gap_rows_black "$E2E_TMP/grown.png"; then
    pass "$far lit in the outer strips, $lit of $IW on the last row, $right of $DISP_H on the right edge, gap black"
else
    fail "$far lit in the outer strips, $lit of $IW on the last row, $right of $DISP_H on the right edge; non-black in the gap: $(count "$E2E_TMP/grown.png" "$IX" $((IY + DISP_H)) "$IW" 2 "!($C_BLACK)")" "$E2E_TMP/grown.png"
fi

check "a resize by one pixel, to $RESIZED_W x $((RESIZED_H + 1)), clears the display too"
program_pause
xdotool windowsize "$WID" "$RESIZED_W" $((RESIZED_H + 1))
if poll 30 inner_size_is "$RESIZED_W" $((RESIZED_H + 1)) && step_until 60 moved_buttons; then
    far=$(far_nonblack "$E2E_TMP/step.png")
    if [ "$far" -eq 0 ]; then
        pass "buttons at $BTN_TOP, outer strips black"
    else
        fail "$far lit pixels in the outer strips once the buttons stood at $BTN_TOP" "$E2E_TMP/step.png"
    fi
else
    fail "$(describe_geometry); $(cat "$E2E_TMP/buttons.txt")" "$E2E_TMP/step.png"
fi
program_resume

# ------------------------------------------------------------- button "3"

check "pressing \"3\" lightens it to 0x525252"
read -r bx by < <(button_centre 2)
program_pause
xdotool mousemove --sync "$bx" "$by" mousedown 1
pressed() {
    [ "$(count "$1" $((IX + BUTTON_LEFT + 2 * BUTTON_PITCH)) $((IY + BTN_TOP)) "$BUTTON_SIZE" "$BUTTON_SIZE" "$C_PRESSED_GREY")" -ge 100 ]
}
if step_until 30 pressed; then
    pass
else
    fail "button 3 reads $(pixel "$E2E_TMP/step.png" $((IX + BUTTON_LEFT + 2 * BUTTON_PITCH)) $((IY + BTN_TOP)))" "$E2E_TMP/step.png"
fi

check "releasing it restores the grey, and the display is cleared to the bevelled square at its centre"
xdotool mouseup 1
bevel_alone() {
    bevel_near "$1" 40 || return 1
    far=$(far_nonblack "$1")
    button_row "$1" "$C_BUTTON_GREY" >"$E2E_TMP/buttons.txt"
}
if step_until 30 bevel_alone && [ "$far" -eq 0 ]; then
    cp "$E2E_TMP/step.png" "$E2E_TMP/bevel.png"
    # On the first tick's frame the stamp is all there is (its 100 x 100
    # picture; the frame band copies nothing) and the drift is one nudge,
    # under 1.25 px, which moves a stamp whose centring term ends in .5 by
    # up to 2 px from the even place. Later frames carry zoomed copies around
    # it and the drift of the ticks the step ran (a dozen, or more on a
    # loaded machine, where 15 ms of running catches up on late ticks), which
    # stays within the band of 26 px and the speed gathered beyond it: the
    # 40 px that bevel_near searches.
    read -r _ _ lw lh < <(lit_box "$E2E_TMP/bevel.png")
    if [ "$lw" -eq 100 ] && [ "$lh" -eq 100 ]; then
        limit=2 frame="the first tick's frame"
    else
        limit=40 frame="a frame a few ticks on, ${lw}x${lh} lit"
    fi
    if [ "${DRIFT_X#-}" -le "$limit" ] && [ "${DRIFT_Y#-}" -le "$limit" ]; then
        pass "$(cat "$E2E_TMP/bevel.txt") on $frame; outer strips black"
    else
        fail "$(cat "$E2E_TMP/bevel.txt") on $frame, more than $limit px off" "$E2E_TMP/bevel.png"
    fi
else
    fail "$(cat "$E2E_TMP/bevel.txt" "$E2E_TMP/buttons.txt"); ${far:-?} lit pixels in the outer strips" "$E2E_TMP/step.png"
fi
program_resume

# ------------------------------------------------------ a failed import

import_dialog() {
    local x y
    read -r x y < <(button_centre "$IMPORT_BUTTON")
    xdotool mousemove --sync "$x" "$y" click 1
    DIALOG=$(wait_window '^Import Your Own Image$') || return 1
    focus "$DIALOG"
}

check "\"i\" opens the file dialog \"Import Your Own Image\""
if import_dialog; then
    pass "window $DIALOG"
else
    shot fail-dialog
    fail "no dialog of that title within 60 s, or it never got the keyboard" "$E2E_TMP/fail-dialog.png"
    finish
fi

check "a file that is no picture brings a message box titled Quorvane"
xdotool type --delay 20 "$E2E_TMP/files/bad.jpg"
xdotool key Return
if BOX=$(wait_window '^Quorvane$'); then
    pass "window $BOX"
else
    shot fail-box
    fail "no second window named Quorvane within 60 s" "$E2E_TMP/fail-box.png"
    finish
fi

check "the picture keeps moving while the message box is up"
shot box
moving() {
    shot box-later
    region_differs "$E2E_TMP/box.png" "$E2E_TMP/box-later.png" "$IX" "$IY" 100 "$DISP_H"
}
if poll 20 moving; then
    pass
else
    fail "the display's left strip stayed the same for 20 s" "$E2E_TMP/box-later.png"
fi

check "dismissing it changes nothing: the display is not cleared and the bevelled square stays"
focus "$BOX"
program_pause
xdotool key Return
box_gone() { window_gone '^Quorvane$'; }
kept() {
    box_gone || return 1
    far=$(far_nonblack "$1")
    bevel_near "$1" 150
}
if step_until 30 kept && [ "$far" -ge "$FAR_LIT" ]; then
    cp "$E2E_TMP/step.png" "$E2E_TMP/kept.png"
    pass "$far lit in the outer strips; $(cat "$E2E_TMP/bevel.txt")"
else
    fail "$(box_gone && echo 'box gone' || echo 'box still up'); ${far:-?} lit in the outer strips; $(cat "$E2E_TMP/bevel.txt")" "$E2E_TMP/step.png"
fi
program_resume

# ---------------------------------------------------- a good import

check "importing a ${IMPORT_W} x ${IMPORT_H} picture stamps it at the centre of a cleared display"
# The picture is paused with Space, not the program stopped, as for the
# paste: once the import has come the display is cleared, and one step (".")
# stamps it.
focus "$WID" && xdotool key space
if import_dialog; then
    xdotool type --delay 20 "$E2E_TMP/files/blue.png"
    xdotool key Return
    import_cleared() {
        window_gone '^Import Your Own Image$' || return 1
        shot cleared
        [ "$(count "$E2E_TMP/cleared.png" "$IX" "$IY" "$IW" "$DISP_H" "!($C_BLACK)")" -eq 0 ]
    }
    stamped() {
        focus "$WID"
        xdotool key period
        settled_shot step
        read -r _ bx0 by0 bw bh other < <(blue_box "$E2E_TMP/step.png")
        [ "$bw" -gt 0 ]
    }
    if poll 30 import_cleared && poll 30 stamped; then
        cp "$E2E_TMP/step.png" "$E2E_TMP/stamped.png"
        # The stamp's outer block (the picture and its 4 px frame band) is
        # centred on the display; the picture sits at the block's top left.
        # On the first tick's frame the blue is that picture alone, one
        # nudge (under 1.25 px) from there, 2 px at most after rounding; later
        # frames add zoomed copies around it, so only its centre is held, to
        # the drift of a step's ticks (a dozen, or more on a loaded machine:
        # the ten a woken program catches up, and those of the step), and
        # the trails' growth in those ticks.
        ex=$((IX + $(half_even $((OUTER_W - IMPORT_W - 4)))))
        ey=$((IY + $(half_even $((DISP_H - IMPORT_H - 4)))))
        ox=$((bx0 - ex)) oy=$((by0 - ey))
        limit=2
        if [ "$bw" -ne "$IMPORT_W" ] || [ "$bh" -ne "$IMPORT_H" ]; then
            ox=$((bx0 + bw / 2 - ex - IMPORT_W / 2)) oy=$((by0 + bh / 2 - ey - IMPORT_H / 2)) limit=30
        fi
        what="blue ${bw}x${bh} at ($bx0,$by0), off the centred place ($ex,$ey) by ($ox,$oy); $other pixels neither blue nor black"
        if [ "$other" -eq 0 ] && [ "$bw" -ge "$IMPORT_W" ] && [ "$bh" -ge "$IMPORT_H" ] &&
            [ "$bw" -le $((IMPORT_W * 4)) ] && [ "$bh" -le $((IMPORT_H * 5)) ] &&
            [ "${ox#-}" -le "$limit" ] && [ "${oy#-}" -le "$limit" ]; then
            pass "$what"
        else
            fail "$what" "$E2E_TMP/step.png"
        fi
    else
        fail "no blue on the display$(window_gone '^Import Your Own Image$' || echo '; the dialog is still open')" "$E2E_TMP/step.png"
    fi
    focus "$WID" && xdotool key space
else
    shot fail-dialog
    fail "no dialog of that title within 60 s, or it never got the keyboard" "$E2E_TMP/fail-dialog.png"
fi

check "then the imported picture alone trails across the display"
blue_trails() {
    shot blue
    read -r _ bx0 by0 bw bh other < <(blue_box "$E2E_TMP/blue.png")
    [ "$bw" -ge $((IW * 9 / 10)) ] && [ "$other" -eq 0 ]
}
if poll 30 blue_trails; then
    pass "blue ${bw}x${bh}, nothing but blue and black"
else
    fail "blue ${bw}x${bh}; $other pixels neither blue nor black" "$E2E_TMP/blue.png"
fi

# ------------------------------------------------------------------ keys

check "the key 3 clears the display to the bevelled square at its centre"
focus "$WID"
program_pause
xdotool key 3
if step_until 30 bevel_alone && [ "$far" -eq 0 ]; then
    pass "$(cat "$E2E_TMP/bevel.txt"); outer strips black"
else
    fail "$(cat "$E2E_TMP/bevel.txt" "$E2E_TMP/buttons.txt"); ${far:-?} lit pixels in the outer strips" "$E2E_TMP/step.png"
fi
program_resume

check "F11 makes the window cover the screen, and the picture reaches its edges"
read_geometry
before="${IX} ${IY} ${IW} ${IH}"
covers_screen() {
    client_geometry && [ "$IX" -eq 0 ] && [ "$IY" -eq 0 ] && [ "$IW" -eq "$E2E_SCREEN_W" ] && [ "$IH" -eq "$E2E_SCREEN_H" ]
}
edges_lit() {
    shot full
    left=$(count "$E2E_TMP/full.png" 0 0 1 $((E2E_SCREEN_H / 2)) "$C_NONBLACK")
    right=$(count "$E2E_TMP/full.png" $((E2E_SCREEN_W - 1)) 0 1 $((E2E_SCREEN_H / 2)) "$C_NONBLACK")
    [ "$left" -ge $((E2E_SCREEN_H / 4)) ] && [ "$right" -ge $((E2E_SCREEN_H / 4)) ]
}
xdotool key F11
if poll 30 covers_screen && poll 30 edges_lit; then
    pass "${IW}x${IH} at ($IX,$IY); $left and $right lit on the screen's left and right edges"
else
    fail "${IW:-?}x${IH:-?} at (${IX:-?},${IY:-?}); ${left:-?} and ${right:-?} lit on the screen's edges" "$E2E_TMP/full.png"
fi

check "Esc brings it back at its size and place"
xdotool key Escape
back_in_place() { client_geometry && [ "${IX} ${IY} ${IW} ${IH}" = "$before" ]; }
if poll 30 back_in_place && poll 30 read_geometry && poll 30 laid_out; then
    pass "$(describe_geometry)"
else
    fail "${IX} ${IY} ${IW} ${IH}, not $before; $(cat "$E2E_TMP/buttons.txt" 2>/dev/null)" "$E2E_TMP/laid-out.png"
fi

# display_still A B: the display reads the same in two screenshots.
display_still() { ! region_differs "$1" "$2" "$IX" "$IY" "$IW" "$DISP_H"; }

check "Space stops the picture"
xdotool key space
still() {
    shot still-a
    sleep 0.3
    shot still-b
    display_still "$E2E_TMP/still-a.png" "$E2E_TMP/still-b.png"
}
# cpu_ticks: the CPU time the program has used, in clock ticks (utime + stime).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$e2e_program_pid/stat"; }
if poll 10 still; then
    # Paused, no tick runs: the program waits for events and uses no CPU, a
    # clock tick or two (10 ms each) at most for the window system's chatter.
    cpu0=$(cpu_ticks)
    sleep 2
    cpu=$(($(cpu_ticks) - cpu0))
    shot still-c
    if ! display_still "$E2E_TMP/still-a.png" "$E2E_TMP/still-c.png"; then
        fail "it moved again within two seconds" "$E2E_TMP/still-c.png"
    elif [ "$cpu" -gt 2 ]; then
        fail "$cpu clock ticks of CPU in 2 s while paused"
    else
        pass "the same two seconds later, $cpu clock ticks of CPU used meanwhile"
    fi
else
    fail "the display kept changing for 10 s" "$E2E_TMP/still-b.png"
fi

check "Ctrl+S, then Return in the dialog \"Save a Still\", writes the still picture into Pictures"
xdotool key ctrl+s
if SAVE=$(wait_window '^Save a Still$') && focus "$SAVE"; then
    xdotool key Return
    saved() { STILL=$(ls "$E2E_TMP/home/Pictures"/quorvane-*.png 2>/dev/null | head -n 1); [ -n "$STILL" ]; }
    if poll 30 saved && poll 30 window_gone '^Save a Still$'; then
        # What the window shows of the display, the display reaching 2 px
        # past the inner width.
        size=$(identify -format '%wx%h' "$STILL")
        convert "$E2E_TMP/still-a.png" -crop "${IW}x${DISP_H}+${IX}+${IY}" +repage "$E2E_TMP/still-crop.png"
        convert "$STILL" -crop "${IW}x${DISP_H}+0+0" +repage "$E2E_TMP/still-file.png"
        if [[ "$size" =~ ^($IW|$OUTER_W)x$DISP_H$ ]] && same_image "$E2E_TMP/still-crop.png" "$E2E_TMP/still-file.png"; then
            pass "$(basename "$STILL"), $size, the picture on the screen"
        else
            fail "$(basename "$STILL") is $size (the display ${OUTER_W}x$DISP_H), or not the picture on the screen" "$STILL"
        fi
    else
        shot fail-save
        fail "no quorvane-*.png in Pictures: $(ls "$E2E_TMP/home/Pictures")" "$E2E_TMP/fail-save.png"
    fi
else
    shot fail-save
    fail "no dialog \"Save a Still\" within 60 s, or it never got the keyboard" "$E2E_TMP/fail-save.png"
fi
focus "$WID"

check "Space again sets it moving"
xdotool key space
moving_again() {
    shot moving
    ! display_still "$E2E_TMP/still-a.png" "$E2E_TMP/moving.png"
}
if poll 10 moving_again; then
    pass
else
    fail "the display stayed the same for 10 s" "$E2E_TMP/moving.png"
fi

# ---------------------------------------------------------------- paste

check "a PNG put on the clipboard with xclip and pasted with Ctrl+V is stamped at the centre of a cleared display"
if command -v xclip >/dev/null; then
    # xclip serves the clipboard until it is ended; -quiet keeps it in the
    # foreground, so the exit trap ends it.
    xclip -quiet -selection clipboard -t image/png -i "$E2E_TMP/files/blue.png" >/dev/null 2>&1 &
    e2e_pids+=($!)
    clip_served() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx image/png; }
    if poll 10 clip_served; then
        focus "$WID"
        # The picture is paused with Space, not stopped with SIGSTOP: the
        # paste is read within the offer's 2 s, which go by while a stopped
        # program reads nothing. Once it has come the display is cleared;
        # then one step (".") stamps it.
        xdotool key space
        xdotool key ctrl+v
        paste_cleared() {
            shot cleared
            [ "$(count "$E2E_TMP/cleared.png" "$IX" "$IY" "$IW" "$DISP_H" "!($C_BLACK)")" -eq 0 ]
        }
        pasted() {
            xdotool key period
            settled_shot step
            read -r _ bx0 by0 bw bh other < <(blue_box "$E2E_TMP/step.png")
            [ "$bw" -ge "$IMPORT_W" ] && [ "$bh" -ge "$IMPORT_H" ]
        }
        if poll 30 paste_cleared && poll 30 pasted && [ "$other" -eq 0 ]; then
            ox=$((bx0 + bw / 2 - IX - OUTER_W / 2)) oy=$((by0 + bh / 2 - IY - DISP_H / 2))
            if [ "${ox#-}" -le 14 ] && [ "${oy#-}" -le 14 ]; then
                pass "blue ${bw}x${bh} at ($bx0,$by0), its centre ($ox,$oy) off the display's; nothing else lit"
            else
                fail "blue ${bw}x${bh} at ($bx0,$by0), its centre ($ox,$oy) off the display's" "$E2E_TMP/step.png"
            fi
        else
            fail "blue ${bw:-0}x${bh:-0}, ${other:-?} pixels neither blue nor black" "$E2E_TMP/step.png"
        fi
        xdotool key space
    else
        fail "xclip did not serve image/png on the clipboard within 10 s"
    fi
else
    fail "xclip is not installed (scripts/install-deps installs it)"
fi

# ------------------------------------------------------- a cancelled import

check "after \"3\", cancelling the dialog changes nothing and imports nothing again"
read -r bx by < <(button_centre 2)
xdotool mousemove --sync "$bx" "$by" click 1
bevel_back() {
    shot back
    bevel_near "$E2E_TMP/back.png" 150 && [ "$(far_nonblack "$E2E_TMP/back.png")" -ge "$FAR_LIT" ]
}
if ! poll 30 bevel_back; then
    fail "\"3\" did not bring the bevel back: $(cat "$E2E_TMP/bevel.txt")" "$E2E_TMP/back.png"
elif ! import_dialog; then
    shot fail-dialog
    fail "no dialog of that title within 60 s, or it never got the keyboard" "$E2E_TMP/fail-dialog.png"
else
    program_pause
    xdotool key Escape
    cancelled() {
        window_gone '^Import Your Own Image$' || return 1
        far=$(far_nonblack "$1")
        read -r _ _ _ bw _ _ < <(blue_box "$1")
        bevel_near "$1" 150
    }
    if step_until 30 cancelled && [ "$far" -ge "$FAR_LIT" ] && [ "$bw" -eq 0 ]; then
        cp "$E2E_TMP/step.png" "$E2E_TMP/cancelled.png"
        pass "$far lit in the outer strips, no blue; $(cat "$E2E_TMP/bevel.txt")"
    else
        fail "${far:-?} lit in the outer strips, blue ${bw:-?} wide; $(cat "$E2E_TMP/bevel.txt")" "$E2E_TMP/step.png"
    fi
    program_resume
fi

# ------------------------------------------------------------- a tiny window

check "a window shorter than the relayout's margins leaves no display, and the program goes on"
xdotool windowsize "$WID" 300 10
# The buttons' top is then above the inner area; what shows of them is their
# lower part, along its top edge.
cut_buttons() {
    shot tiny
    local rows=$((BTN_TOP + BUTTON_SIZE))
    [ "$rows" -gt 0 ] || return 1
    [ "$(count "$E2E_TMP/tiny.png" $((IX + BUTTON_LEFT)) "$IY" "$BUTTON_SIZE" "$rows" "$C_BUTTON_GREY")" -ge $((rows * BUTTON_SIZE / 2)) ]
}
if poll 30 inner_size_is 300 10 && [ "$DISP_H" -le 0 ] && poll 30 cut_buttons && program_running; then
    pass "$(describe_geometry): display height $DISP_H, buttons' top $BTN_TOP"
else
    fail "$(describe_geometry); $(program_running && echo running || echo 'the program has exited')" "$E2E_TMP/tiny.png"
fi

check "back at $RESIZED_W x $RESIZED_H the trails fill the display again"
xdotool windowsize "$WID" "$RESIZED_W" "$RESIZED_H"
if poll 30 inner_size_is "$RESIZED_W" "$RESIZED_H" && poll 30 grown && gap_rows_black "$E2E_TMP/grown.png"; then
    pass "$far lit in the outer strips, $lit of $IW on the last row"
else
    fail "$(describe_geometry); ${far:-?} lit in the outer strips, ${lit:-?} of $IW on the last row" "$E2E_TMP/grown.png"
fi

# -------------------------------------------------------------- maximised

# toggle_maximised: a double click on the caption, openbox's way to maximise
# and restore.
toggle_maximised() {
    xdotool mousemove --sync $((IX + IW / 2)) $((IY - FT / 2)) click --repeat 2 --delay 80 1
}
maximised_to() {
    [ "$(xprop -id "$WID" _NET_WM_STATE 2>/dev/null | grep -c MAXIMIZED)" -eq "$1" ] && read_geometry
}

check "maximised, with no side frame and a thinner caption, the buttons keep their place above the bottom edge"
toggle_maximised
if poll 30 maximised_to 1 && [ "$IW" -gt "$RESIZED_W" ] && poll 30 laid_out && gap_rows_black "$E2E_TMP/laid-out.png"; then
    pass "$(describe_geometry): buttons at $BTN_TOP, the gap black"
else
    fail "$(describe_geometry); $(cat "$E2E_TMP/buttons.txt")" "$E2E_TMP/laid-out.png"
fi

check "restored, they stand where they stood before"
toggle_maximised
if poll 30 maximised_to 0 && [ "$IW" -eq "$RESIZED_W" ] && [ "$IH" -eq "$RESIZED_H" ] && poll 30 laid_out; then
    pass "$(describe_geometry): buttons at $BTN_TOP"
else
    fail "$(describe_geometry); $(cat "$E2E_TMP/buttons.txt")" "$E2E_TMP/laid-out.png"
fi

check "the program is still running"
if program_running; then pass; else fail "it has exited"; fi

finish
