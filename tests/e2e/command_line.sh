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
X_SCREENS="quorvane: There is no screen 'nosuch'; the only screen is 'screen' (0)."
NO_NAME_SCREENS="quorvane: There is no screen 'nosuch'; the only screen is 0."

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
# With ONE_LINE=1, that line is all of stderr: no warning of Qt's besides.
check_rows() {
    local bad= vars args status line
    while IFS='|' read -r vars args status line; do
        run "$vars" "$args"
        # shellcheck disable=SC2053  # the line is a glob
        if [ "$rc" -ne "$status" ] || [[ $said != $line ]] ||
            { [ "${ONE_LINE:-}" = 1 ] && [ "$(wc -l <"$E2E_TMP/err.txt")" -ne 1 ]; }; then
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

check "a Wayland display and an X display that both cannot be opened are named both, in one line"
ONE_LINE=1 check_rows <<EOF
DISPLAY=$NO_X WAYLAND_DISPLAY=nosuch|-|2|quorvane: Neither the Wayland display 'nosuch' nor the X display '$NO_X' can be opened.
DISPLAY=$NO_X XDG_SESSION_TYPE=wayland|-|2|quorvane: Neither the Wayland display 'wayland-0' nor the X display '$NO_X' can be opened.
DISPLAY=$NO_X|-platform wayland;xcb|2|quorvane: Neither the Wayland display 'wayland-0' nor the X display '$NO_X' can be opened.
EOF

check "a platform that needs a device or a port it cannot have says so in one line, Qt's reason in it, and exits 2, not abort's 134"
printf '{"device": "/no/such/card"}\n' >"$E2E_TMP/files/kms.json"
# A port some program listens on, for Qt's VNC server.
python3 -c 'import socket, time
s = socket.socket(socket.AF_INET6); s.bind(("::", 0)); s.listen()
print(s.getsockname()[1], flush=True); time.sleep(600)' >"$E2E_TMP/port" &
e2e_pids+=($!)
poll 10 test -s "$E2E_TMP/port"
taken=$(cat "$E2E_TMP/port")
ONE_LINE=1 check_rows <<EOF
QT_QPA_EGLFS_KMS_CONFIG=$E2E_TMP/files/kms.json|-platform eglfs|2|quorvane: Qt's window system 'eglfs' cannot start here; Qt says: ?*
-|-platform linuxfb:fb=/no/such/fb|2|quorvane: Qt's window system 'linuxfb:fb=/no/such/fb' cannot start here; Qt says: ?*
-|-platform vkkhrdisplay|2|quorvane: Qt's window system 'vkkhrdisplay' shows Vulkan windows only, and Quorvane's is none; choose another with -platform.
-|-platform vnc:port=$taken|2|quorvane: Qt's window system 'vnc' cannot serve on port $taken: another program listens there.
-|-platform wayland-nosuch|2|quorvane: There is no window system 'wayland-nosuch' for -platform (the package qt6-wayland brings it); the installed ones are *.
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

check "on X11 after a Wayland display that cannot be opened, Qt's Wayland warnings are not printed"
quiet=
for row in "DISPLAY=$X WAYLAND_DISPLAY=nosuch|--screen nosuch" "DISPLAY=$X XDG_SESSION_TYPE=wayland|--screen nosuch" \
    "DISPLAY=$X|-platform wayland;xcb --screen nosuch" "DISPLAY=$X QT_QPA_PLATFORM=wayland;xcb|--screen nosuch"; do
    run "${row%%|*}" "${row#*|}"
    if [ "$rc" -ne 2 ] || [ "$said" != "$X_SCREENS" ] || grep -qi 'wayland' "$E2E_TMP/err.txt"; then
        quiet="$quiet
      [$row]: exit $rc, stderr [$(cat "$E2E_TMP/err.txt")]"
    fi
done
[ -z "$quiet" ] && pass || fail "$quiet"

check "an X server that resets when its last client leaves: 40 starts, every one reaches it"
# A second Xvfb with no client: the display check's connection is the
# program's only one until Qt's is open.
desktop_x=$DISPLAY
xvfb_start
resetting=$DISPLAY
export DISPLAY=$desktop_x
aborts=0 others=
for i in $(seq 40); do
    run "DISPLAY=$resetting" "--screen nosuch"
    [ "$rc" -eq 2 ] && [ "$said" = "$X_SCREENS" ] && continue
    if [ "$rc" -eq 134 ]; then aborts=$((aborts + 1)); else others="$others [exit $rc: $(head -c 300 "$E2E_TMP/err.txt")]"; fi
done
[ "$aborts" -eq 0 ] && [ -z "$others" ] && pass "40 of 40" || fail "$aborts of 40 aborted;$others"

check "on Wayland: by WAYLAND_DISPLAY, before X11 when both are set; X11 when -platform says so"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)
if command -v weston >/dev/null && [ -e "$plugins/platforms/libqwayland-generic.so" ]; then
    weston_headless cli 640 480
    W=$WAYLAND_DISPLAY
    check_rows <<EOF
WAYLAND_DISPLAY=$W|--screen nosuch|2|quorvane: There is no screen 'nosuch'; the * screen* *'*
WAYLAND_DISPLAY=$W DISPLAY=$NO_X|--screen nosuch|2|quorvane: There is no screen 'nosuch'; the * screen* *'*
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

# Every way the start can be refused, on the command line, in the
# environment or once the window system is up, exits with the one status
# of a usage error. The lines are globs on the words that name what was
# wrong.
check "every refusal at the start exits 2, with its sentence"
check_rows <<EOF
-|--motif 9|2|quorvane: *--motif*'9'*
-|--motif|2|quorvane: *--motif*
-|--fullscreen=yes|2|quorvane: *--fullscreen*
-|--bogus|2|quorvane: *'--bogus'*
-|a.png b.png|2|quorvane: *2*
-|--picture a.png b.png|2|quorvane: *2*
-|--delay -1|2|quorvane: *--delay*'-1'*
-|-window-id zz|2|quorvane: *--window-id*'zz'*
-|-window-id 0|2|quorvane: *--window-id*'0'*
XSCREENSAVER_WINDOW=zz|-root|2|quorvane: *XSCREENSAVER_WINDOW*'zz'*
DISPLAY=$X|-window-id 0x1|2|quorvane: *0x1*
DISPLAY=$X XSCREENSAVER_WINDOW=0x1|-root|2|quorvane: *0x1*
-|-platform offscreen -root|2|quorvane: *X11*offscreen*
-|-platform offscreen -window-id 0x1|2|quorvane: *X11*offscreen*
DISPLAY=$X|--screen nosuch|2|$X_SCREENS
-|-|2|quorvane: *DISPLAY*WAYLAND_DISPLAY*
DISPLAY=$NO_X|-root|2|quorvane: *'$NO_X'*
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

# said_on_import ARGS...: the program's first line of its own on stderr as
# it refuses the picture ARGS name, in said.
said_on_import() {
    # Emptied here: the program's shell opens its log only once it runs, and
    # the last run's line must not be taken for this one's.
    : >"$E2E_TMP/program.log"
    program_start "$program" -platform offscreen "$@"
    said_import() { grep -q '^quorvane: Cannot import ' "$E2E_TMP/program.log" || ! program_running; }
    poll 60 said_import
    said=$(grep -a -m 1 '^quorvane: ' "$E2E_TMP/program.log")
    kill -TERM "$e2e_program_pid" 2>/dev/null
    wait "$e2e_program_pid" 2>/dev/null
}

check "after --, a name beginning with a dash is the picture to import"
said_on_import -- -dash.jpg
fsi=$'\u2068' pdi=$'\u2069'
[ "$said" = "quorvane: Cannot import $fsi$E2E_TMP/files/-dash.jpg$pdi: the file was not found." ] && pass ||
    fail "stderr [$said]"

# A name is set off as an isolate (U+2068 ... U+2069), so that a
# right-to-left override in it ends with it, and its bytes that are no
# UTF-8 are written as \xNN, from the name itself.
check "on stderr a name is an isolate, and its bytes that are no UTF-8 are \\xNN"
bad=
for name in $'b\xff.png' $'x\u202egnp.exe.png' $'\xc3(\xe2\x82.png'; do
    printf j >"$E2E_TMP/files/$name"
    said_on_import "$name"
    shown=$(printf '%s' "$name" | LC_ALL=C sed 's/\xff/\\xff/; s/\xc3(/\\xc3(/; s/\xe2\x82\./\\xe2\\x82./')
    expected="quorvane: Cannot import $fsi$E2E_TMP/files/$shown$pdi: it is not a picture."
    [ "$said" = "$expected" ] || bad="$bad
      [$(printf '%q' "$name")]: stderr [$said], not [$expected]"
done
[ -z "$bad" ] && pass || fail "$bad"

finish
