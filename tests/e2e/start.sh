#!/usr/bin/env bash
# The program started as a file manager or a shell starts it: with a picture
# to open, with a picture it cannot use, with files named as markup or with
# terminal controls, with --fullscreen, with --motif, and with its icon
# installed in the icon theme.
#
#   start.sh PROGRAM ICON_DIR
#
# ICON_DIR holds the desktop icons (icon-N.png) that the install rules put in
# the hicolor theme. Exit 0 when every check passes, 1 when one fails (its
# screenshot is kept), 77 when there is no X server to run on.
set -u

program=${1:?usage: start.sh PROGRAM ICON_DIR}
icon_dir=${2:?usage: start.sh PROGRAM ICON_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }
program=$(realpath "$program")
icon_dir=$(realpath "$icon_dir")

APP_ID=org.quorvane.quorvane
# The layout's outer size is the inner size plus the design's frame, 2 px
# across and 25 px down, whatever frame the window manager draws. The display
# ends 47 px above that outer height and is as wide as the outer width; a stamp
# is centred on it to a few pixels of drift.
DESIGN_FRAME_W=2
DESIGN_FRAME_H=25
DISPLAY_END_FROM_BOTTOM=47
CENTRE_SLACK=12

# The picture to open: a solid 120 x 80 block of pure blue, a colour no
# built-in motif has.
IMPORT_W=120
IMPORT_H=80
C_BLUE='$3==0 && $4==0 && $5==255'

# Motif 3, the bevelled square, as it reads on screen: the light grey top
# face and the dark grey bottom face.
M3_TOP='$3>=185 && $3<=215 && $4>=185 && $4<=215 && $5>=185 && $5<=215'
M3_BOTTOM='$3>=58 && $3<=88 && $4>=58 && $4<=88 && $5>=58 && $5<=88'

# read_geometry: the window's inner place and size (IX IY IW IH), the
# display's height DISP_H and the display's centre on the screen (CX CY).
read_geometry() {
    window_geometry "$WID" || return 1
    DISP_H=$((IH + DESIGN_FRAME_H - DISPLAY_END_FROM_BOTTOM))
    CX=$((IX + (IW + DESIGN_FRAME_W) / 2))
    CY=$((IY + DISP_H / 2))
}

# box PNG COND: the bounding box of the display's pixels that satisfy COND
# and how many others are not black: "X Y W H OTHER" (W 0 when none).
box() {
    pixels "$1" "$IX" "$IY" "$IW" "$DISP_H" |
        awk "$2 { if (!n++) { x0 = x1 = \$1; y0 = y1 = \$2 }
                  if (\$1 < x0) x0 = \$1; if (\$1 > x1) x1 = \$1
                  if (\$2 < y0) y0 = \$2; if (\$2 > y1) y1 = \$2; next }
             !($C_BLACK) { other++ }
             END { if (n) print x0, y0, x1 - x0 + 1, y1 - y0 + 1, other + 0
                   else print 0, 0, 0, 0, other + 0 }"
}

# centred X Y W H: the box's centre is the display's, to the drift's slack.
centred() {
    local dx=$(($1 + $3 / 2 - CX)) dy=$(($2 + $4 / 2 - CY))
    [ "${dx#-}" -le "$CENTRE_SLACK" ] && [ "${dy#-}" -le "$CENTRE_SLACK" ]
}

# icon_sizes: the sizes of the window's icon as the window manager reads it.
icon_sizes() {
    xprop -id "$WID" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9x\n' | sort -n | tr '\n' ' '
}

# program_stop: ends the program started last and waits for it.
program_stop() {
    program_resume 2>/dev/null
    kill -TERM "$e2e_program_pid" 2>/dev/null
    wait "$e2e_program_pid" 2>/dev/null
}

# start_program WHAT CMD...: starts CMD and waits for its window; false, with
# a failed check, when none appears.
start_program() {
    local what=$1
    shift
    program_start "$@"
    window_or_exit() { main_window || ! program_running; }
    if ! poll 60 window_or_exit || ! main_window || ! poll 30 read_geometry; then
        shot "fail-$what"
        fail "no window named 'Quorvane' within 60 s$(program_running || echo '; the program has exited')" \
            "$E2E_TMP/fail-$what.png"
        return 1
    fi
}

# =============================================================== the run

desktop_start
# The icon checks look for the icon theme in the program's own data folder
# only: the machine's (/usr/share, where an installed Quorvane puts its
# icons) is replaced by an empty folder.
mkdir -p "$E2E_TMP/no-data-dirs"
no_system_data=(env XDG_DATA_DIRS="$E2E_TMP/no-data-dirs")
convert -size "${IMPORT_W}x${IMPORT_H}" xc:'rgb(0,0,255)' "$E2E_TMP/files/blue.png"
printf 'this is not a picture\n' >"$E2E_TMP/files/notes.jpg"

# ---------------------------------------------------- a picture to open

check "started with a picture's path, the window shows that picture stamped at the centre and nothing else"
if start_program picture "${no_system_data[@]}" "$program" blue.png; then
    blue_at_centre() {
        shot picture
        read -r bx by bw bh other < <(box "$E2E_TMP/picture.png" "$C_BLUE")
        [ "$bw" -ge "$IMPORT_W" ] && [ "$bh" -ge "$IMPORT_H" ] && [ "$other" -eq 0 ] && centred "$bx" "$by" "$bw" "$bh"
    }
    if poll 30 blue_at_centre; then
        pass "blue ${bw}x${bh} at ($bx,$by), the display's centre ($CX,$CY)"
    else
        fail "blue ${bw}x${bh} at ($bx,$by), display centre ($CX,$CY), $other pixels neither blue nor black" \
            "$E2E_TMP/picture.png"
    fi

    check "its X11 window class is quorvane, and with no icon theme installed its icon is the built-in one"
    class=$(xprop -id "$WID" WM_CLASS 2>/dev/null | sed -n 's/.*= *//p')
    sizes=$(icon_sizes)
    [ "$class" = '"quorvane", "quorvane"' ] && [ "$sizes" = "16x16 32x32 " ] && pass "WM_CLASS $class, icon $sizes" ||
        fail "WM_CLASS [$class], icon sizes [$sizes]"
fi
program_stop

# ----------------------------------------- a picture that cannot be used

check "started with a file that is no picture, it says why on stderr and in a message box, then shows motif 1"
if start_program refused "$program" notes.jpg; then
    box_up() {
        BOX=$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | grep -vx "$WID" | head -n 1)
        [ -n "$BOX" ]
    }
    said() { grep -q "^quorvane: Cannot import "$'\u2068'"$E2E_TMP/files/notes.jpg"$'\u2069'": ." "$E2E_TMP/program.log"; }
    if poll 60 box_up && said; then
        xdotool windowactivate --sync "$BOX" key Return 2>/dev/null
        box_gone() { ! box_up; }
        motif1_at_centre() {
            shot refused
            read -r lx ly lw lh _ < <(box "$E2E_TMP/refused.png" "$C_NONBLACK && !($C_BLUE)")
            [ "$lw" -ge 90 ] && centred "$lx" "$ly" "$lw" "$lh"
        }
        if poll 30 box_gone && poll 30 motif1_at_centre; then
            pass "$(head -n 1 "$E2E_TMP/program.log")"
        else
            fail "box $(box_up && echo 'still up' || echo gone); lit ${lw}x${lh} at ($lx,$ly), display centre ($CX,$CY)" \
                "$E2E_TMP/refused.png"
        fi
    else
        shot refused
        fail "$(box_up && echo 'a message box' || echo 'no message box'); stderr: $(cat "$E2E_TMP/program.log")" \
            "$E2E_TMP/refused.png"
    fi
fi
program_stop

# ------------------------------------ names that are markup or controls

# A junk file named as markup that loads z, beside a link z to /dev/zero, as
# an archive can hold both: read as markup, the name has Qt read z until
# memory runs out. A name holding terminal controls: an OSC title, CSI
# clear and colour, a bell. Each is named in the message box and on stderr,
# the window stays up with little memory, and no ESC byte reaches stderr.
# Under an address-space limit of 3 GB, so that a name read as markup ends
# the program rather than the machine's memory.
MAX_HWM_KB=$((150 * 1024))
ln -s /dev/zero "$E2E_TMP/files/z"
names=('<img src=z>.png' $'\e]0;retitled\a\e[2J\e[31mred.png')
for name in "${names[@]}"; do
    printf 'this is not a picture\n' >"$E2E_TMP/files/$name"
    shown=$(printf '%q' "$name")
    check "started with a file named $shown, the window stays up with its message, within $((MAX_HWM_KB / 1024)) MB, and stderr carries no ESC"
    if start_program named "$(command -v prlimit)" --as=$((3 << 30)) "$program" "$name"; then
        box_up() {
            BOX=$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | grep -vx "$WID" | head -n 1)
            [ -n "$BOX" ]
        }
        said() { grep -q '^quorvane: Cannot import ' "$E2E_TMP/program.log"; }
        if poll 60 box_up && said && program_running; then
            # The box's layout is done once it is mapped; a last moment for
            # whatever it would load to show in the memory.
            sleep 0.5
            hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$e2e_program_pid/status" 2>/dev/null)
            escapes=$(tr -cd '\033' <"$E2E_TMP/program.log" | wc -c)
            if program_running && [ -n "$hwm" ] && [ "$hwm" -lt "$MAX_HWM_KB" ] && [ "$escapes" -eq 0 ]; then
                pass "VmHWM $((hwm / 1024)) MB, $escapes ESC bytes: $(head -n 1 "$E2E_TMP/program.log")"
            else
                shot named
                fail "$(program_running && echo running || echo ended), VmHWM ${hwm:-?} kB, $escapes ESC bytes on stderr: $(head -c 300 "$E2E_TMP/program.log" | od -c | head -n 8)" \
                    "$E2E_TMP/named.png"
            fi
            xdotool windowactivate --sync "$BOX" key Return 2>/dev/null
        else
            shot named
            fail "$(program_running && echo running || echo ended), $(box_up && echo 'a message box' || echo 'no message box'); stderr: $(head -c 300 "$E2E_TMP/program.log" | od -c | head -n 8)" \
                "$E2E_TMP/named.png"
        fi
    fi
    program_stop
done

# ------------------------------------------------------------ full screen

check "started with --fullscreen, the window covers the screen"
if start_program fullscreen "$program" --fullscreen; then
    covers_screen() {
        window_geometry "$WID"
        [ "$IX" -eq 0 ] && [ "$IY" -eq 0 ] && [ "$IW" -eq "$E2E_SCREEN_W" ] && [ "$IH" -eq "$E2E_SCREEN_H" ]
    }
    if poll 30 covers_screen; then
        pass "${IW}x${IH} at ($IX,$IY)"
    else
        shot fullscreen
        fail "${IW}x${IH} at ($IX,$IY)" "$E2E_TMP/fullscreen.png"
    fi

    check "Esc leaves it for the start size, 446 x 323, framed and centred on the screen"
    xdotool windowactivate --sync "$WID" key Escape 2>/dev/null
    # Twice the frame's centre's distance from the screen's: at most 1 px off
    # each way, for the halving of an odd size.
    start_size_centred() {
        window_geometry "$WID" && [ "$IW" -eq 446 ] && [ "$IH" -eq 323 ] || return 1
        dx=$((2 * (IX - FL) + IW + FL + FR - E2E_SCREEN_W))
        dy=$((2 * (IY - FT) + IH + FT + FB - E2E_SCREEN_H))
        [ "$FT" -gt 0 ] && [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
    }
    if poll 30 start_size_centred; then
        pass "${IW}x${IH} at ($IX,$IY), frame top $FT, centre off by ($((dx / 2)),$((dy / 2)))"
    else
        shot windowed
        fail "${IW}x${IH} at ($IX,$IY), frame top ${FT:-?}, centre off by (${dx:-?},${dy:-?})/2" "$E2E_TMP/windowed.png"
    fi
fi
program_stop

# ----------------------------------- a motif, and the icon from the theme

# The icon theme the desktop would have once the program is installed: the
# hicolor theme's index and the program's icons, in the data folder that the
# program's environment names (XDG_DATA_HOME).
theme=$E2E_TMP/data/icons/hicolor
mkdir -p "$theme"
{
    echo '[Icon Theme]'
    echo 'Name=Hicolor'
    printf 'Directories='
    for size in 16 24 32 48 64 128 256 512; do printf '%sx%s/apps,' "$size" "$size"; done
    echo
    for size in 16 24 32 48 64 128 256 512; do
        printf '\n[%sx%s/apps]\nSize=%s\nContext=Applications\nType=Threshold\n' "$size" "$size" "$size"
    done
} >"$theme/index.theme"
for size in 16 24 32 48 64 128 256 512; do
    mkdir -p "$theme/${size}x${size}/apps"
    cp "$icon_dir/icon-$size.png" "$theme/${size}x${size}/apps/$APP_ID.png"
done

check "started with --motif 3, the window shows the bevelled square at the centre"
if start_program motif "${no_system_data[@]}" "$program" --motif 3; then
    bevel_at_centre() {
        shot motif
        local top bottom
        top=$(count "$E2E_TMP/motif.png" $((CX - 40)) $((CY - 45)) 80 30 "$M3_TOP")
        bottom=$(count "$E2E_TMP/motif.png" $((CX - 40)) $((CY + 15)) 80 30 "$M3_BOTTOM")
        [ "$top" -ge 500 ] && [ "$bottom" -ge 500 ]
    }
    if poll 30 bevel_at_centre; then
        pass
    else
        fail "too few of the bevel's light top and dark bottom greys around ($CX,$CY)" "$E2E_TMP/motif.png"
    fi

    check "with the icon theme installed, the window's icon is the theme's, named by the application id"
    sizes=$(icon_sizes)
    # The built-in icon has 16 and 32 px only.
    grep -qE '(24|48|64|128|256|512)x' <<<"$sizes" && pass "icon $sizes" || fail "icon sizes [$sizes]"
fi
program_stop

finish
