#!/usr/bin/env bash
# The program and the screensavers around it, on a private X server:
# - the X server's own screen saver (`xset s 2 2`) goes off as the window
#   goes full screen, stays off while it is, and comes once Esc has left it;
# - the hack's options (-fps, -delay, -install, -visual, -mono) are taken,
#   an unknown one is still refused;
# - a run with no session bus and no XDG_RUNTIME_DIR, or one Qt refuses
#   (mode 0755), starts no bus, leaves no process and no folder behind, and
#   says nothing about it.
#
#   saver.sh PROGRAM SAVER_WATCH
#
# Exit 0 when every check passes, 1 when one fails, 77 when there is no X
# server.
set -u

program=${1:?usage: saver.sh PROGRAM SAVER_WATCH}
watch=${2:?usage: saver.sh PROGRAM SAVER_WATCH}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

need_tools xset
program=$(realpath "$program")
desktop_start
e2e_env

# ------------------------------------------------------- X's own screen saver

xset s 2 2
check "with xset s 2 2 and nothing running, the X server's screen saver comes"
if out=$("$watch" 20); then pass "$out"; else fail "$out"; fi

# The screen saver is on as the program starts: full screen ends it.
check "full screen begun while the X server's screen saver is on turns it off"
program_start "$program" --fullscreen
saver_off() { ! "$watch" 0 >/dev/null; }
full=
if poll 30 main_window && poll 30 window_geometry "$WID" && [ "$IW" -eq "$E2E_SCREEN_W" ]; then
    full=1
    if poll 5 saver_off; then pass; else fail "the screen saver is still on: $("$watch" 0)"; fi
else
    fail "no full-screen window"
fi

check "full screen, the X server's screen saver stays off for 10 s"
if [ -n "$full" ]; then
    if out=$("$watch" 10); then fail "$out"; else pass "$out"; fi
else
    fail "no full-screen window"
fi

check "Esc leaves full screen, and the screen saver comes again (within 3 s here)"
focus "$WID" && xdotool key --window "$WID" Escape
if out=$("$watch" 20); then
    seconds=$(awk '{ print $3 }' <<<"$out")
    echo "figure: the screen saver came $seconds s after Esc"
    if awk -v s="$seconds" 'BEGIN { exit !(s <= 3) }'; then pass "$out"; else fail "$out, later than 3 s"; fi
else
    fail "$out"
fi
kill -TERM "$e2e_program_pid"
wait "$e2e_program_pid" 2>/dev/null
e2e_program_pid=
xset s off

# ---------------------------------------------------------- the hack's options

check "the options every hack takes are accepted in an ordinary window, and shown with -fps"
program_start "$program" -fps -delay 20000 -install -visual default -mono
if poll 30 main_window && poll 30 window_geometry "$WID" && sleep 2 && program_running; then
    shot fps
    # The counter's box: black, with white figures, in the display's bottom
    # left corner (the display ends 47 px above the window's bottom edge).
    box_y=$((IY + IH - 47 - 36))
    white=$(count "$E2E_TMP/fps.png" "$IX" "$box_y" 120 36 '$3>240 && $4>240 && $5>240')
    black=$(count "$E2E_TMP/fps.png" "$IX" "$box_y" 120 36 "$C_BLACK")
    if [ "$white" -gt 30 ] && [ "$black" -gt 800 ]; then
        pass "white $white, black $black"
    else
        fail "white $white, black $black in the corner" "$E2E_TMP/fps.png"
    fi
else
    fail "the program did not come up: $(tr '\n' ' ' <"$E2E_TMP/program.log")"
fi
kill -TERM "$e2e_program_pid"
wait "$e2e_program_pid" 2>/dev/null
e2e_program_pid=

check "an unknown option as a hack is still refused with status 2"
env -i "${e2e_env_vars[@]}" timeout 30 "$program" -root -bogus >/dev/null 2>"$E2E_TMP/bogus.err"
status=$?
if [ "$status" -eq 2 ] && grep -q "bogus" "$E2E_TMP/bogus.err"; then
    pass "$(head -n 1 "$E2E_TMP/bogus.err")"
else
    fail "status $status: $(cat "$E2E_TMP/bogus.err")"
fi

# -------------------------------------------------------- no session bus at all

# An XDG_RUNTIME_DIR open to others (mode 0755) is refused by Qt, with a
# warning and a folder of its own under TMPDIR: it counts as unset.
mkdir -p "$E2E_TMP/open-run" && chmod 755 "$E2E_TMP/open-run"
for runtime in unset 0755; do
    check "without a session bus, XDG_RUNTIME_DIR $runtime: no bus started, nothing left, nothing said"
    mark="quorvane-no-bus-$$-$RANDOM"
    rm -rf "$E2E_TMP/tmp" && mkdir -p "$E2E_TMP/tmp"
    runtime_var=()
    [ "$runtime" = 0755 ] && runtime_var=(XDG_RUNTIME_DIR="$E2E_TMP/open-run")
    (cd "$E2E_TMP/files" && exec env -i PATH="$PATH" HOME="$E2E_TMP/home" DISPLAY="$DISPLAY" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        "${runtime_var[@]}" QT_QPA_PLATFORM=xcb TMPDIR="$E2E_TMP/tmp" QUORVANE_E2E_MARK="$mark" "$program" --fullscreen) \
        >"$E2E_TMP/nobus.log" 2>&1 &
    pid=$!
    e2e_pids+=("$pid")
    up() { xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; }
    poll 30 up
    sleep 1
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null
    # Whatever the program started carries its environment.
    left=$(grep -lsa "QUORVANE_E2E_MARK=$mark" /proc/[0-9]*/environ | sed 's,/proc/\([0-9]*\)/environ,\1,' |
        while read -r p; do ps -o pid=,args= -p "$p"; done)
    made=$(ls -A "$E2E_TMP/tmp")
    if [ -z "$left" ] && [ -z "$made" ] && [ ! -s "$E2E_TMP/nobus.log" ]; then
        pass
    else
        fail "left running: ${left:-none}; left in TMPDIR: ${made:-nothing}; said: $(tr '\n' ' ' <"$E2E_TMP/nobus.log")"
    fi
done

finish
