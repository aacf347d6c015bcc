# A desktop for end-to-end checks: a private X server (Xvfb) with a window
# manager (openbox), the program under test started on it in a clean
# environment, and functions that read pixels off the screen. Sourced by the
# check scripts; everything it starts is ended by its exit trap.
#
#   xvfb_start               start Xvfb alone, as DISPLAY
#   desktop_start            start Xvfb and openbox (exits 77, "skipped",
#                            when the tools are missing or Xvfb cannot start);
#                            openbox reads $E2E_OPENBOX_CONFIG when it is set
#   two_monitor_desktop_start W0xH0 W1xH1
#                            the same on Xorg's dummy driver with two monitors
#                            side by side, DUMMY0 (primary) and DUMMY1 to its
#                            right, in modes the driver has (1024x768,
#                            800x600, ...); exits 77 where Xorg cannot start
#   workspace_start          only the scratch folder and the exit trap, for
#                            scripts that start a desktop of their own
#   need_qt_wayland          skips where Qt's Wayland plugin is missing
#   weston_headless NAME W H [ARGS...]
#                            weston headless with one W x H output, on a
#                            socket of its own (exits 77 where it cannot start)
#   program_start CMD...     run CMD on the desktop, isolated from the caller
#   program_pause / program_resume / program_step MS
#                            stop and continue the program (SIGSTOP/SIGCONT):
#                            a stopped program draws nothing, so a screenshot
#                            then shows one settled frame
#   main_window              the program's visible window, in WID, once up
#   window_geometry WID      the window's place, size and frame extents
#   focus WID                gives the window the keyboard, by the window
#                            manager; false when it does not take it
#   shot NAME                a screenshot of the whole screen, $E2E_TMP/NAME.png
#   settled_shot NAME        a screenshot taken once two in a row agree
#   pixels PNG X Y W H       the rectangle's pixels, "x y r g b" a line, in
#                            screen coordinates
#   count PNG X Y W H COND   how many of them satisfy COND, an awk condition
#                            over r, g and b ($3, $4, $5)
#   poll SECONDS CMD...      run CMD until it succeeds or the time is up
#   pass / fail              report one check; a failure keeps its screenshot

E2E_SKIP=77
E2E_SCREEN_W=1280
E2E_SCREEN_H=1024

# Colour conditions for count(); r, g, b are fields 3, 4 and 5.
C_BLACK='$3==0 && $4==0 && $5==0'
C_NONBLACK='$3+$4+$5 > 24'

e2e_failures=0
e2e_checks=0
e2e_pids=()
e2e_program_pid=

# Ends what desktop_start and program_start started, the last started first.
e2e_cleanup() {
    local pid i j
    # A stopped process only acts on SIGTERM once continued.
    [ -n "$e2e_program_pid" ] && kill -CONT "$e2e_program_pid" 2>/dev/null
    for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do
        pid=${e2e_pids[i]}
        kill -TERM "$pid" 2>/dev/null
        for j in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    if [ -n "${E2E_TMP:-}" ] && [ -d "$E2E_TMP" ]; then
        if [ "$e2e_failures" -eq 0 ] && [ -z "${QUORVANE_E2E_KEEP:-}" ]; then
            rm -rf "$E2E_TMP"
        elif [ -n "${QUORVANE_E2E_KEPT:-}" ] && mkdir -p "$QUORVANE_E2E_KEPT" &&
            mv "$E2E_TMP" "$QUORVANE_E2E_KEPT/"; then
            # The run's scratch folder goes when the run ends; what a failure
            # leaves to look at is kept beside it.
            echo "screenshots and logs kept in $QUORVANE_E2E_KEPT/$(basename "$E2E_TMP")"
        else
            echo "screenshots and logs kept in $E2E_TMP"
        fi
    fi
}

skip() {
    echo "SKIPPED: $*"
    exit "$E2E_SKIP"
}

# poll SECONDS CMD...: run CMD until it succeeds; false when the time is up.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# The environment of everything run on the desktop: nothing of the caller's
# but PATH, so no settings, D-Bus address or Wayland display leak in.
# The program runs on $E2E_PLATFORM (xcb unless a script says otherwise), on
# the X display or the Wayland socket the script started.
E2E_PLATFORM=${E2E_PLATFORM:-xcb}
e2e_env() {
    e2e_env_vars=(PATH="$PATH" HOME="$E2E_TMP/home" USER="${USER:-e2e}"
        XDG_RUNTIME_DIR="$E2E_TMP/run" XDG_CONFIG_HOME="$E2E_TMP/config"
        XDG_CACHE_HOME="$E2E_TMP/cache" XDG_DATA_HOME="$E2E_TMP/data"
        LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM="$E2E_PLATFORM")
    # The run's scratch folder, where whatever the program keeps for a
    # moment belongs.
    [ -n "${TMPDIR:-}" ] && e2e_env_vars+=(TMPDIR="$TMPDIR")
    [ -n "${DISPLAY:-}" ] && e2e_env_vars+=(DISPLAY="$DISPLAY")
    [ -n "${WAYLAND_DISPLAY:-}" ] && e2e_env_vars+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
    return 0
}

workspace_start() {
    E2E_TMP=$(mktemp -d -t quorvane-e2e.XXXXXX) || exit 1
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM
    mkdir -p "$E2E_TMP"/{home,run,config,cache,data,files}
    chmod 700 "$E2E_TMP/run"
    echo "working in $E2E_TMP"
}

desktop_start() {
    xvfb_start
    wm_start "Xvfb ${E2E_SCREEN_W}x${E2E_SCREEN_H}"
}

# xvfb_start: an Xvfb of its own, as DISPLAY, with no client; it resets when
# its last client leaves, as a plain Xvfb does.
xvfb_start() {
    need_tools Xvfb
    [ -n "${E2E_TMP:-}" ] || workspace_start

    # Xvfb picks a free display itself and writes its number, once it is
    # ready for connections, to the descriptor -displayfd names. It takes a
    # number for free when its lock file in /tmp is not there; but a server
    # of another root on this machine (a chroot) holds numbers whose lock
    # files are elsewhere, and while many tests start servers at once a
    # socket may still be held for a moment after its lock file is gone.
    # Xvfb then says "server already running" (or, for a number given,
    # "already active") and ends: it is started again, on a number further
    # on whose lock file is not there.
    local number=() try server
    for try in 1 2 3 4 5 6; do
        : >"$E2E_TMP/display"
        Xvfb "${number[@]}" -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -nolisten tcp \
            3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
        server=$!
        e2e_pids+=("$server")
        if [ "$try" -lt 6 ] && grep -Eq 'server already running|already active' <(xvfb_settle "$server"); then
            echo "Xvfb could not have ${number[*]:-the display it chose}; trying another"
            kill -TERM "$server" 2>/dev/null
            wait "$server" 2>/dev/null
            local n=$((20 + RANDOM % 200))
            while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
            number=(":$n")
            continue
        fi
        display_wait "$server" Xvfb "$E2E_TMP/xvfb.log"
        break
    done
}

two_monitor_desktop_start() {
    need_tools Xorg xrandr
    [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
        skip "Xorg's dummy driver is not installed (scripts/install-deps installs xserver-xorg-video-dummy)"
    [ -n "${E2E_TMP:-}" ] || workspace_start
    local w1=${2%x*} h1=${2#*x}
    mkdir -p "$E2E_TMP/xorg.d"
    cat >"$E2E_TMP/xorg.conf" <<CONF
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "$1"
        Virtual $((${1%x*} + w1)) $(( ${1#*x} > h1 ? ${1#*x} : h1 ))
    EndSubSection
EndSection
CONF
    # Sharing the VT it was started from: a server of its own on a console
    # would switch the machine's screen to it.
    Xorg -displayfd 3 -noreset -nolisten tcp -novtswitch -sharevts -config "$E2E_TMP/xorg.conf" -configdir "$E2E_TMP/xorg.d" \
        -logfile "$E2E_TMP/xorg.log" 3>"$E2E_TMP/display" >"$E2E_TMP/xorg.out" 2>&1 &
    e2e_pids+=($!)
    display_wait $! Xorg "$E2E_TMP/xorg.out"
    # The second monitor, in one of the modes the driver offers.
    xrandr --addmode DUMMY1 "$2" && xrandr --output DUMMY1 --mode "$2" --right-of DUMMY0 ||
        skip "xrandr could not give DUMMY1 the mode $2"
    wm_start "Xorg dummy, $(xrandr --listmonitors | sed -n 's/^ *[0-9]*: *[+*]*\([^ ]*\) \([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*+\([0-9]*\)+\([0-9]*\).*/\1 \2x\3+\4+\5/p' | paste -sd ' ')"
}

need_tools() {
    local tool
    for tool in "$@" openbox xdotool xwininfo xprop import convert compare; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
    done
}

# need_qt_wayland: skips where Qt's Wayland plugin is missing.
need_qt_wayland() {
    local plugins
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
    ls "$plugins"/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
        skip "Qt's Wayland plugin is not installed (qt6-wayland; scripts/install-deps installs it)"
}

# weston_headless NAME W H [ARGS...]: weston on its headless backend (pixman),
# an output of W x H, on a socket of its own, exported as WAYLAND_DISPLAY; its
# pid in weston_pid, its log $E2E_TMP/weston-NAME.log. --idle-time=0, or the
# output would sleep after five minutes. Its weston.ini is one of its own,
# not the user's: the desktop shell without its panel, which weston 14 keeps
# above a full-screen surface that has no focus (there is no seat here),
# pushing it 32 px down. Skips where weston cannot start.
weston_headless() {
    local log="$E2E_TMP/weston-$1.log"
    export WAYLAND_DISPLAY="quorvane-e2e-$$-$1"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    printf '[shell]\npanel-position=none\n' >"$E2E_TMP/weston.ini"
    weston --config="$E2E_TMP/weston.ini" --backend=headless-backend.so --use-pixman --idle-time=0 \
        --socket="$WAYLAND_DISPLAY" --width="$2" --height="$3" "${@:4}" >"$log" 2>&1 &
    weston_pid=$!
    e2e_pids+=("$weston_pid")
    socket_up() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || ! kill -0 "$weston_pid" 2>/dev/null; }
    poll 30 socket_up
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        cat "$log"
        skip "weston could not start headless"
    fi
}

# xvfb_settle PID: waits until the Xvfb PID has written its display number
# or ended, then prints its log.
xvfb_settle() {
    local server=$1
    settled() { grep -q '^[0-9][0-9]*$' "$E2E_TMP/display" 2>/dev/null || ! kill -0 "$server" 2>/dev/null; }
    poll 30 settled
    cat "$E2E_TMP/xvfb.log"
}

# display_wait PID NAME LOG: waits for the X server's display number and
# exports DISPLAY.
display_wait() {
    local server=$1
    display_written() { grep -q '^[0-9][0-9]*$' "$E2E_TMP/display" 2>/dev/null; }
    server_settled() { display_written || ! kill -0 "$server" 2>/dev/null; }
    if ! poll 30 server_settled || ! display_written; then
        kill -0 "$server" 2>/dev/null || { cat "$3"; skip "$2 could not start"; }
        skip "$2 did not come up within 30 s"
    fi
    export DISPLAY=":$(cat "$E2E_TMP/display")"
    unset WAYLAND_DISPLAY XAUTHORITY
}

# wm_start WHAT: openbox on the display, once it manages new windows.
# Openbox claims the screen (_NET_SUPPORTING_WM_CHECK) before it has finished
# starting, and a window mapped in between is never managed: it stays
# unmapped, and the screen black. How long that gap lasts depends on how fast
# openbox starts, which on a first run on a fresh machine is slow. So the
# check waits for the command openbox runs once it has started.
wm_start() {
    e2e_env
    local config=() ready="$E2E_TMP/openbox.started"
    [ -n "${E2E_OPENBOX_CONFIG:-}" ] && config=(--config-file "$E2E_OPENBOX_CONFIG")
    rm -f "$ready"
    env -i "${e2e_env_vars[@]}" openbox "${config[@]}" --startup "touch $(printf %q "$ready")" >"$E2E_TMP/openbox.log" 2>&1 &
    e2e_pids+=($!)
    wm_up() { [ -e "$ready" ] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    if ! poll 60 wm_up; then
        cat "$E2E_TMP/openbox.log"
        echo "FAIL: openbox did not take the screen within 60 s"
        e2e_failures=1
        exit 1
    fi
    echo "desktop $DISPLAY up: $1, openbox"
}

# program_start CMD...: runs CMD on the desktop in the test's files folder.
program_start() {
    e2e_env
    (cd "$E2E_TMP/files" && exec env -i "${e2e_env_vars[@]}" "$@") \
        >"$E2E_TMP/program.log" 2>&1 &
    e2e_program_pid=$!
    e2e_pids+=("$e2e_program_pid")
}

program_running() { kill -0 "$e2e_program_pid" 2>/dev/null; }
program_pause() { kill -STOP "$e2e_program_pid"; }
program_resume() { kill -CONT "$e2e_program_pid"; }

# program_step MS: lets a paused program run for about MS milliseconds, pauses
# it again and leaves the settled screen in $E2E_TMP/step.png. Woken, the
# program first catches up the ticks due while it stood (ten at most), so a
# step runs up to a dozen ticks.
program_step() {
    program_resume
    sleep "$(printf '0.%03d' "$1")"
    program_pause
    settled_shot step
}

# main_window: the program's visible window, in WID, once it is up.
main_window() {
    program_running || return 1
    WID=$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n 1)
    [ -n "$WID" ]
}

# window_geometry WID: the client window's place and size on the screen (IX IY
# IW IH, pixels) and its frame's extents (FL FR FT FB); false until the window
# manager has framed it.
window_geometry() {
    local info extents
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    IX=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    IY=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    IW=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
    IH=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r FL FR FT FB <<<"$extents"
    [ -n "${FB:-}" ]
}

focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# focus WINDOW: gives it the keyboard, by the window manager.
focus() {
    focus_is "$1" && return 0
    xdotool windowactivate "$1" 2>/dev/null
    poll 20 focus_is "$1"
}

shot() {
    import -window root "$E2E_TMP/$1.png"
}

same_image() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }

# settled_shot NAME: screenshots until two in a row are the same, so that
# whatever a paused program had sent the server has been drawn.
settled_shot() {
    local out="$E2E_TMP/$1.png" next="$E2E_TMP/$1.next.png" deadline=$((SECONDS + 20))
    import -window root "$out"
    while :; do
        import -window root "$next"
        if same_image "$out" "$next" || [ "$SECONDS" -ge "$deadline" ]; then
            rm -f "$next"
            return 0
        fi
        mv "$next" "$out"
    done
}

# pixels PNG X Y W H
pixels() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 -compress none ppm:- |
        awk -v ox="$2" -v oy="$3" '
            { for (i = 1; i <= NF; i++) {
                  if (++t == 2) w = $i
                  if (t <= 4) continue
                  v[c++] = $i
                  if (c == 3) { print ox + p % w, oy + int(p / w), v[0], v[1], v[2]; p++; c = 0 }
              } }'
}

# count PNG X Y W H COND
count() {
    pixels "$1" "$2" "$3" "$4" "$5" | awk "$6 { n++ } END { print n + 0 }"
}

# pixel PNG X Y: "r g b" of one pixel.
pixel() {
    pixels "$1" "$2" "$3" 1 1 | awk '{ print $3, $4, $5 }'
}

e2e_check_name=
check() {
    e2e_check_name=$*
    e2e_checks=$((e2e_checks + 1))
    echo "--- $e2e_check_name"
}

pass() {
    echo "ok: $e2e_check_name${1:+ ($*)}"
}

# fail WHAT-WAS-SEEN [PNG]: the screenshot is kept beside the logs.
fail() {
    e2e_failures=$((e2e_failures + 1))
    echo "FAIL: $e2e_check_name"
    echo "      saw: $1"
    if [ -n "${2:-}" ] && [ -f "$2" ]; then
        local keep="$E2E_TMP/fail-$e2e_failures.png"
        cp "$2" "$keep"
        echo "      screenshot: $keep"
    fi
}

# finish: the summary and the exit code.
finish() {
    if [ "$e2e_failures" -eq 0 ]; then
        echo "all $e2e_checks checks passed"
        exit 0
    fi
    echo "$e2e_failures of $e2e_checks checks failed"
    if [ -s "$E2E_TMP/program.log" ]; then
        echo "program output:"
        sed 's/^/  | /' "$E2E_TMP/program.log"
    fi
    exit 1
}
