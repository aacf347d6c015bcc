#!/usr/bin/env bash
# The command line of the real program: with no display it can open, it says
# which and exits 2, where Qt would abort; with one it can, Qt's options are
# taken and the program starts; unknown options are named as written.
#
#   command_line.sh PROGRAM
#
# A row that should start asks for --screen nosuch, which the program refuses
# once Qt's window system is up, listing the screens: so each row ends by
# itself, and that line shows which window system it reached. Exit 0 when
# every check passes, 1 when one fails, 77 when there is no X server to run
# on.
set -u

program=${1:?usage: command_line.sh PROGRAM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }
program=$(realpath "$program")

desktop_start
X=$DISPLAY
# A display no X server has: Xvfb -displayfd takes the lowest free numbers.
NO_X=:9999
# No screen is called that; the program lists the screens it has.
X_SCREENS="quorvane: There is no screen 'nosuch'; the screens are screen (0)."
NO_NAME_SCREENS="quorvane: There is no screen 'nosuch'; the screens are 0."

# run VARS ARGS: the program in a clean environment with the variables VARS
# ("-" for none) and the arguments ARGS, split on spaces; its status in rc,
# its stdout in out, the first line of its stderr that it wrote itself
# ("quorvane: ...", past Qt's warnings) in said.
run() {
    local vars=() args=()
    [ "$1" != - ] && read -r -a vars <<<"$1"
    [ "$2" != - ] && read -r -a args <<<"$2"
    (cd "$E2E_TMP/files" && env -i PATH="$PATH" HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP/run" \
        XDG_CONFIG_HOME="$E2E_TMP/config" XDG_CACHE_HOME="$E2E_TMP/cache" XDG_DATA_HOME="$E2E_TMP/data" \
        LC_ALL=C.UTF-8 "${vars[@]}" timeout 60 "$program" "${args[@]}") >"$E2E_TMP/out.txt" 2>"$E2E_TMP/err.txt"
    rc=$?
    out=$(cat "$E2E_TMP/out.txt")
    said=$(grep -m 1 '^quorvane: ' "$E2E_TMP/err.txt")
}

# check_rows: one check of the rows on stdin, "VARS|ARGS|STATUS|LINE": the
# status and the program's first line on stderr (a glob; empty for none).
check_rows() {
    local bad= vars args status line
    while IFS='|' read -r vars args status line; do
        run "$vars" "$args"
        # shellcheck disable=SC2053  # the line is a glob
        if [ "$rc" -ne "$status" ] || [[ $said != $line ]]; then
            bad="$bad
      [$vars | $args]: exit $rc, stderr [$(cat "$E2E_TMP/err.txt")]"
        fi
    done
    [ -z "$bad" ] && pass || fail "$bad"
}

check "with no display it can open, one sentence names DISPLAY, WAYLAND_DISPLAY or -platform, and it exits 2, not abort's 134"
check_rows <<EOF
-|-|2|quorvane: There is no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set (-platform offscreen runs without one).
DISPLAY=$NO_X|-|2|quorvane: The X display '$NO_X' that DISPLAY names cannot be opened.
DISPLAY=$X|-display $NO_X|2|quorvane: The X display '$NO_X' that -display names cannot be opened.
-|-platform xcb|2|quorvane: There is no X display to open: DISPLAY is not set, and -display names none.
DISPLAY=$X|-platform nosuch|2|quorvane: There is no window system 'nosuch' for -platform; the installed ones are *offscreen*xcb*.
DISPLAY=$X QT_QPA_PLATFORM=nosuch|-|2|quorvane: There is no window system 'nosuch' for QT_QPA_PLATFORM; the installed ones are *offscreen*xcb*.
DISPLAY=$X QT_QPA_PLATFORM=offscreen|-platform nosuch|2|quorvane: There is no window system 'nosuch' for -platform; *
WAYLAND_DISPLAY=nosuch|-platform wayland|2|quorvane: The Wayland display 'nosuch' that WAYLAND_DISPLAY names cannot be opened.
-|-platform wayland|2|quorvane: The Wayland display 'wayland-0' cannot be opened (WAYLAND_DISPLAY is not set, so it is the default one).
WAYLAND_DISPLAY=nosuch|-|2|quorvane: The Wayland display 'nosuch' that WAYLAND_DISPLAY names cannot be opened.
WAYLAND_DISPLAY=nosuch XDG_RUNTIME_DIR=|-|2|quorvane: The Wayland display 'nosuch' cannot be opened: XDG_RUNTIME_DIR, the folder of its socket, is not set.
WAYLAND_DISPLAY=/no/such/socket XDG_RUNTIME_DIR=|-|2|quorvane: The Wayland display '/no/such/socket' that WAYLAND_DISPLAY names cannot be opened.
XDG_SESSION_TYPE=wayland|-|2|quorvane: The Wayland display 'wayland-0' cannot be opened (WAYLAND_DISPLAY is not set, so it is the default one).
-|--help|0|
-|--version|0|
-|-platform nosuch --help|0|
EOF

check "with a display it can open, it starts there: by DISPLAY, by -display over DISPLAY, on X11 when WAYLAND_DISPLAY fails, on the first platform of a list that starts"
check_rows <<EOF
DISPLAY=$X|--screen nosuch|2|$X_SCREENS
DISPLAY=$NO_X|-display $X --screen nosuch|2|$X_SCREENS
DISPLAY=$X WAYLAND_DISPLAY=nosuch|--screen nosuch|2|$X_SCREENS
DISPLAY=$X|-platform nosuch;xcb --screen nosuch|2|$X_SCREENS
DISPLAY=$X QT_QPA_PLATFORM=offscreen|-platform xcb --screen nosuch|2|$X_SCREENS
-|-platform offscreen --screen nosuch|2|$NO_NAME_SCREENS
-|-platform minimal --screen nosuch|2|$NO_NAME_SCREENS
EOF

check "on Wayland: by WAYLAND_DISPLAY, before X11 when both are set; X11 when -platform says so"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)
if command -v weston >/dev/null && [ -e "$plugins/platforms/libqwayland-generic.so" ]; then
    weston_headless cli 640 480
    W=$WAYLAND_DISPLAY
    check_rows <<EOF
WAYLAND_DISPLAY=$W|--screen nosuch|2|quorvane: There is no screen 'nosuch'; the screens are *
WAYLAND_DISPLAY=$W DISPLAY=$NO_X|--screen nosuch|2|quorvane: There is no screen 'nosuch'; the screens are *
WAYLAND_DISPLAY=$W|-platform xcb|2|quorvane: There is no X display to open: DISPLAY is not set, and -display names none.
WAYLAND_DISPLAY=$W DISPLAY=$X|-platform xcb --screen nosuch|2|$X_SCREENS
EOF
else
    pass "skipped: no weston or no Qt Wayland plugin"
fi

check "Qt's options are taken, with their values, on X11 and where Qt leaves them (offscreen)"
check_rows <<EOF
DISPLAY=$X|-name foo -visual 0x21 -nograb -title T -icon none.png -geometry 300x200+1+1 --screen nosuch|2|$X_SCREENS
DISPLAY=$X|-name foo -sync|2|quorvane: Unknown option '-sync'. *
-|-platform offscreen -name foo -visual 33 -dograb -display :0 --screen nosuch|2|$NO_NAME_SCREENS
-|-platform offscreen -reverse -widgetcount -qwindowtitle T -qwindowgeometry 300x200 -session s -style Fusion --screen nosuch|2|$NO_NAME_SCREENS
-|-platform offscreen -qmljsdebugger=port:1234 -platformtheme none -stylesheet none.qss --screen nosuch|2|$NO_NAME_SCREENS
EOF

check "an unknown option is named as written, with the way to open a file of that name"
check_rows <<'EOF'
-|-dash.jpg|2|quorvane: Unknown option '-dash.jpg'. To open a file of that name, put -- before it.
-|--dash.jpg|2|quorvane: Unknown option '--dash.jpg'. To open a file of that name, put -- before it.
-|--dash=1|2|quorvane: Unknown option '--dash=1'. To open a file of that name, put -- before it.
-|-platform offscreen -x a.png|2|quorvane: Unknown option '-x'. To open a file of that name, put -- before it.
EOF

check "--help ends with the keys F1 lists, from the same table: keys found on a keyboard, no F18"
run - --help
keys=$(sed -n '/^Keys:$/,$p' <<<"$out" | tail -n +2 | cut -c1-26 | sed 's/ *$//')
expected='  1 to 5
  I
  F11
  Esc
  Ctrl+S
  Ctrl+R
  Ctrl+V, Shift+Ins
  Space
  .
  Ctrl+Q, Ctrl+W
  F1'
[ "$rc" -eq 0 ] && [ "$keys" = "$expected" ] && pass || fail "exit $rc, keys [$keys]"

check "--help lists every option Qt documents for it, each with a line of its own"
bad=
for option in platform platformpluginpath platformtheme plugin qmljsdebugger qwindowgeometry qwindowicon \
    qwindowtitle reverse session display geometry title icon name visual nograb dograb style stylesheet widgetcount; do
    grep -qE -- "^  -$option( <[a-z]+>)?( |$)" <<<"$out" || bad="$bad -$option"
done
[ -z "$bad" ] && pass || fail "missing:$bad"

check "after --, a name beginning with a dash is the picture to import"
program_start "$program" -platform offscreen -- -dash.jpg
said_import() { grep -q '^quorvane: cannot import ' "$E2E_TMP/program.log" || ! program_running; }
poll 60 said_import
line=$(grep -m 1 '^quorvane: ' "$E2E_TMP/program.log")
kill -TERM "$e2e_program_pid" 2>/dev/null
wait "$e2e_program_pid" 2>/dev/null
[ "$line" = "quorvane: cannot import $E2E_TMP/files/-dash.jpg: The file was not found." ] && pass ||
    fail "stderr [$line]"

finish
