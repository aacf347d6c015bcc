#!/usr/bin/env bash
# Runs a test program in an X server of its own (Xvfb, 1280x1024, no window
# manager) on Qt's xcb plugin; exit 77 where there is no Xvfb.
#
#   on_xvfb.sh PROGRAM [ARGS...]
set -u
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb (scripts/install-deps installs it)"; exit 77; }
work=$(mktemp -d)
# The server is ended with SIGTERM, so that it removes its socket and lock
# file in /tmp, and killed only when it has not gone within 5 s.
end_server() {
    kill -TERM "$server" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
server=
trap end_server EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
mkdir -m 700 "$work/run"
DISPLAY=":$(tr -d '[:space:]' <"$work/display")" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
    env -u WAYLAND_DISPLAY "$@"
