#!/usr/bin/env bash
# The compositor going away while the display presents on its own surface:
# the program ends by itself, soon, with a status of its own (no signal, no
# core). Run inside on_wayland.sh, which says the compositor's process.
#
#   on_wayland.sh COMPOSITOR wayland_gone.sh PROGRAM
set -u
program=${1:?usage: wayland_gone.sh PROGRAM}
compositor=${QUORVANE_TEST_COMPOSITOR_PID:?run inside on_wayland.sh}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$program" >"$log" 2>&1 &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended before the compositor went"; cat "$log"; exit 1; }
kill -TERM "$compositor"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program still runs 10 s after its compositor went"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    exit 1
fi
wait "$pid"
status=$?
# bash gives 128+N for a signal N (at most 64); 255 is an exit of -1, as
# Qt's own ending on a broken Wayland connection is on Qt 6.8.
if [ "$status" -gt 128 ] && [ "$status" -le $((128 + 64)) ]; then
    echo "FAIL: the program ended on signal $((status - 128))"
    cat "$log"
    exit 1
fi
echo "PASS: the program ended with status $status once its compositor went"
