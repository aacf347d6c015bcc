#!/usr/bin/env bash
# The window full screen at 1920x1080 on a private weston compositor,
# headless: its drift moves about 100 steps a second, however late the
# presents make the timer's fires. The probe (quorvane-tickrate) is the real
# window with its drift steps counted by the clock it is given.
#
#   ticks.sh PROBE
#
# Exit 0 when it keeps pace, 1 when it does not, 77 when weston or Qt's
# Wayland plugin is missing.
set -u

probe=${1:?usage: ticks.sh PROBE}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

[ -x "$probe" ] || { echo "FAIL: no probe at $probe"; exit 1; }
command -v weston >/dev/null || skip "weston is not installed (scripts/install-deps installs it)"
need_qt_wayland

workspace_start
unset DISPLAY
E2E_PLATFORM=wayland
weston_headless ticks 1920 1080
sleep 1

# Four seconds counted after one to settle. The bound is generous: a loaded
# machine may lose some, a timer left to its luck lost half at 4K.
check "full screen at 1920x1080 on weston the drift moves about 100 steps a second"
e2e_env
line=$(env -i "${e2e_env_vars[@]}" timeout 60 "$probe" --fullscreen 4 2>"$E2E_TMP/probe.log")
rate=$(sed -n 's/.*ticks\/s \([0-9.]*\).*/\1/p' <<<"$line")
if [ -n "$rate" ] && awk -v r="$rate" 'BEGIN { exit !(r >= 80 && r <= 110) }'; then
    pass "$line"
else
    fail "${line:-no figures}; $(tail -n 3 "$E2E_TMP/probe.log" | tr '\n' ' ')" ""
fi
finish
