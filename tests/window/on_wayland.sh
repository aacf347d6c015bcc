#!/usr/bin/env bash
# Runs a test program on a headless Wayland compositor of its own (weston,
# sway or mutter, one output of 1024x768) on Qt's wayland plugin, and ends
# the compositor after it; exit 77 where the compositor or Qt's plugin is
# missing. The program is told the compositor's name and process id
# (QUORVANE_TEST_COMPOSITOR, QUORVANE_TEST_COMPOSITOR_PID), for a test that
# ends it.
#
#   on_wayland.sh weston|sway|mutter PROGRAM [ARGS...]
set -u
compositor=${1:?usage: on_wayland.sh weston|sway|mutter PROGRAM [ARGS...]}
shift
command -v "$compositor" >/dev/null || { echo "skipped: no $compositor (scripts/install-deps installs it)"; exit 77; }
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$p" 2>/dev/null
        wait "$p" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/run" "$work/tmp"
socket="quorvane-test-$$"
as=()
case $compositor in
weston)
    XDG_RUNTIME_DIR="$work/run" weston --backend=headless-backend.so --use-pixman --idle-time=0 \
        --socket="$socket" --width=1024 --height=768 >"$work/compositor.log" 2>&1 &
    pids+=($!) ;;
mutter)
    command -v dbus-daemon >/dev/null || { echo "skipped: no dbus-daemon"; exit 77; }
    read -r bus_address bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | tr '\n' ' ')
    pids+=("$bus")
    DBUS_SESSION_BUS_ADDRESS="$bus_address" XDG_RUNTIME_DIR="$work/run" HOME="$work" mutter --headless \
        --wayland --no-x11 --wayland-display="$socket" --virtual-monitor 1024x768 >"$work/compositor.log" 2>&1 &
    pids+=($!) ;;
sway)
    printf 'output HEADLESS-1 mode 1024x768\n' >"$work/sway.conf"
    # Sway will not run as root: there it runs as nobody, and the test with
    # it, its temporary files in a folder of the run's that nobody owns.
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$work" && chmod 644 "$work/sway.conf" && chown nobody "$work/run" "$work/tmp"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        for a in "$@"; do
            [ -e "$a" ] && ! "${as[@]}" test -r "$a" &&
                { echo "skipped: nobody, as whom sway and the test run under root, cannot read $a"; exit 77; }
        done
    fi
    "${as[@]}" env HOME="$work" XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY= WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.conf" >"$work/compositor.log" 2>&1 &
    pids+=($!) ;;
*)
    echo "FAIL: no such compositor here: $compositor"
    exit 1 ;;
esac
server=${pids[-1]}
# Sway names its socket itself.
for _ in $(seq 300); do
    [ "$compositor" = sway ] && socket=$(cd "$work/run" && ls wayland-? 2>/dev/null | head -n 1)
    [ -n "$socket" ] && [ -S "$work/run/$socket" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$work/run/$socket" ]; then
    cat "$work/compositor.log"
    echo "skipped: $compositor could not start headless"
    exit 77
fi
# Qt's wayland plugin, or the test cannot run here.
[ -n "$(find /usr/lib -path '*platforms/libqwayland-generic.so' -print -quit 2>/dev/null)" ] ||
    { echo "skipped: no Qt wayland plugin (qt6-wayland)"; exit 77; }
"${as[@]}" env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$work/run" HOME="$work" TMPDIR="$work/tmp" \
    QT_QPA_PLATFORM=wayland \
    QUORVANE_TEST_COMPOSITOR="$compositor" QUORVANE_TEST_COMPOSITOR_PID="$server" "$@"
