#!/usr/bin/env bash
# The program as a screensaver's hack, on a private X server: drawing into a
# plain window the test makes (by -window-id, and by -root with
# XSCREENSAVER_WINDOW), with a file that is no picture (after the options,
# and by --picture ~/NAME as the settings dialog passes it), with the options
# every hack takes (-fps, -delay, -install, -visual, -mono), on a scaled screen,
# and on the root window; refused where there is no X11.
#
#   hack.sh PROGRAM HACK_HOST
#
# HACK_HOST is the test's Xlib program that plays the screensaver. Exit 0
# when every check passes, 1 when one fails, 77 when there is no X server.
set -u

program=${1:?usage: hack.sh PROGRAM HACK_HOST}
host=${2:?usage: hack.sh PROGRAM HACK_HOST}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

program=$(realpath "$program")
desktop_start
e2e_env

echo "plain words" >"$E2E_TMP/files/words.jpg"
# The settings dialog's chooser writes a file under the home folder as ~/NAME,
# and xscreensaver passes it on without a shell: the home is the test's.
mkdir -p "$E2E_TMP/home" && cp "$E2E_TMP/files/words.jpg" "$E2E_TMP/home/chosen.jpg"
fsi=$'\u2068' pdi=$'\u2069'
for mode in window-id env picture chooser root options; do
    check "as the hack, $mode"
    picture="$E2E_TMP/files/words.jpg" said="Cannot import $fsi$E2E_TMP/files/words.jpg$pdi:"
    [ "$mode" = chooser ] && picture="~/chosen.jpg" said="Cannot import $fsi$E2E_TMP/home/chosen.jpg$pdi:"
    if env -i "${e2e_env_vars[@]}" timeout 120 "$host" "$program" "$mode" "$picture" \
        >"$E2E_TMP/$mode.out" 2>&1 &&
        { [ "$mode" != picture ] && [ "$mode" != chooser ] || grep -qF "$said" "$E2E_TMP/$mode.out"; }; then
        pass
    else
        fail "$(grep -v '^ok' "$E2E_TMP/$mode.out" | tr '\n' ' ')"
    fi
    sed 's/^/  | /' "$E2E_TMP/$mode.out"
done

check "as the hack, window-id, on a screen scaled by 2: its window still covers the host exactly"
if env -i "${e2e_env_vars[@]}" QT_SCALE_FACTOR=2 timeout 120 "$host" "$program" window-id >"$E2E_TMP/scaled.out" 2>&1; then
    pass
else
    fail "$(grep -v '^ok' "$E2E_TMP/scaled.out" | tr '\n' ' ')"
fi
sed 's/^/  | /' "$E2E_TMP/scaled.out"

check "where there is no X11, -root exits 2 and says why"
env -i "${e2e_env_vars[@]}" QT_QPA_PLATFORM=offscreen timeout 30 "$program" -root >/dev/null 2>"$E2E_TMP/offscreen.err"
status=$?
if [ "$status" -eq 2 ] && grep -q "X11" "$E2E_TMP/offscreen.err"; then
    pass "$(cat "$E2E_TMP/offscreen.err")"
else
    fail "status $status: $(cat "$E2E_TMP/offscreen.err")"
fi

check "--window-id with no number is a usage error"
env -i "${e2e_env_vars[@]}" timeout 30 "$program" -window-id bogus >/dev/null 2>"$E2E_TMP/bogus.err"
status=$?
if [ "$status" -eq 2 ] && grep -q "bogus" "$E2E_TMP/bogus.err"; then
    pass
else
    fail "status $status: $(cat "$E2E_TMP/bogus.err")"
fi

finish
