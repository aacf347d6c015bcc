#!/usr/bin/env bash
# Ctrl+R in the window under Xvfb and openbox: a clip appears in the user's
# videos folder, decodes, and holds what the window showed, without the red
# mark the display shows meanwhile; then the real window recording full
# screen in the tick probe keeps its ticks and its presents.
#
#   recording.sh PROGRAM CLIP-PROBE TICK-PROBE
#
# Exit 0 when every check passes, 1 when one fails, 77 when there is no X
# server to run on.
set -u

program=${1:?usage: recording.sh PROGRAM CLIP-PROBE TICK-PROBE}
probe=${2:?}
ticks=${3:?}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=desktop.sh
. "$here/desktop.sh"

C_MARK_RED='$3>=200 && $4<=60 && $5<=60'

desktop_start
# ~/Videos, where XDG_VIDEOS_DIR names none.
videos="$E2E_TMP/home/Videos"
mkdir -p "$videos"
program_start "$program" --motif 3
poll 60 main_window || { fail "no window within 60 s"; finish; }
poll 20 window_geometry "$WID"
focus "$WID"
sleep 1

check "Ctrl+R starts a recording, and the display shows the red mark"
xdotool key --window "$WID" ctrl+r
poll 20 grep -q "recording into" "$E2E_TMP/program.log" || fail "no recording started: $(cat "$E2E_TMP/program.log")"
sleep 2
program_pause
settled_shot recording
# The window's top right corner, where the display's is.
red=$(count "$E2E_TMP/recording.png" $((IX + IW - 30)) "$IY" 30 30 "$C_MARK_RED")
[ "$red" -ge 80 ] && pass "$red red pixels in the corner" || fail "$red red pixels in the corner" "$E2E_TMP/recording.png"

check "Ctrl+R again puts a whole clip in the videos folder and names it"
program_resume
xdotool key --window "$WID" ctrl+r
poll 30 grep -q "Recorded " "$E2E_TMP/program.log"
clip=$(find "$videos" -maxdepth 1 -name 'quorvane-*.mp4' | head -n 1)
left=$(find "$videos" -maxdepth 1 -name '.*' | wc -l)
if [ -n "$clip" ] && grep -q "Recorded $clip" "$E2E_TMP/program.log" && [ "$left" -eq 0 ]; then
    pass "$(basename "$clip"), $(stat -c %s "$clip") bytes"
else
    fail "clip '${clip}', $left files left beside it; $(cat "$E2E_TMP/program.log")"
fi
check "a message box comes up beside the window"
if poll 10 sh -c "xdotool search --onlyvisible --name '^Quorvane$' | grep -vqx $WID"; then
    pass
else
    fail "no second window"
fi

check "the clip decodes whole, at the display's size and its pace"
info=$("$probe" "$clip" 2>&1)
frames=$(sed -n 's/^frames=\([0-9]*\).*/\1/p' <<<"$info")
size=$(sed -n 's/.* size=\([0-9x]*\).*/\1/p' <<<"$info")
CW=${size%x*}
CH=${size#*x}
# Two seconds and more at Xvfb's 60 a second, whatever the machine's load.
# The display is the window's outer width, 2 px more than its inner width,
# and a clip's sides are even.
if [ "${frames:-0}" -ge 60 ] && [ "${CW:-0}" -ge $((IW + 1)) ] && [ "${CW:-0}" -le $((IW + 2)) ] &&
    [ "${CH:-0}" -gt 100 ]; then
    pass "$info"
else
    fail "$info (the window ${IW}x${IH})"
fi

check "a frame of the clip is what the window showed, and the mark is not in it"
# The display is the window's outer width, 2 px more than the window shows.
convert "$E2E_TMP/recording.png" -crop "$((CW < IW ? CW : IW))x${CH}+${IX}+${IY}" +repage "$E2E_TMP/shown.png"
best=$("$probe" "$clip" --best "$E2E_TMP/shown.png")
frame=$(sed -n 's/^frame=\([0-9]*\).*/\1/p' <<<"$best")
mean=${best#*mean=}
"$probe" "$clip" --frame "${frame:-1}" --save "$E2E_TMP/frame.png"
red=$(count "$E2E_TMP/frame.png" $((CW - 30)) 0 30 30 "$C_MARK_RED")
# The nearest frame is one of the last, the screenshot's moment: the clip
# went on only for the moment between the pause's end and the key. H.264's
# 4:2:0 blurs the colour of the sharp green edges of the trails, so the
# mean difference is some levels; a frame of two seconds before is many
# more away.
early=$("$probe" "$clip" --frame 10 --against "$E2E_TMP/shown.png")
early=${early#*mean=}
if [ "${frame:-0}" -ge $((frames - 30)) ] && awk -v m="$mean" -v e="$early" 'BEGIN { exit !(m < 20 && e > 2 * m) }' &&
    [ "$red" -le 5 ]; then
    pass "$best, frame 10 mean=$early; $red red pixels in its corner"
else
    fail "$best of $frames, frame 10 mean=$early; $red red pixels in its corner" "$E2E_TMP/frame.png"
fi
program_resume

check "recording full screen, the window keeps 100 ticks and its presents a second"
e2e_env
line=$(env -i "${e2e_env_vars[@]}" XDG_VIDEOS_DIR="$E2E_TMP/files" timeout 60 "$ticks" --record --fullscreen 3 \
    2>"$E2E_TMP/ticks.log")
rate=$(sed -n 's/.*ticks\/s \([0-9.]*\).*/\1/p' <<<"$line")
presents=$(sed -n 's/.*presents\/s \([0-9.]*\).*/\1/p' <<<"$line")
# Generous bounds, as the tick test's: a loaded machine may lose some.
if awk -v r="${rate:-0}" -v p="${presents:-0}" 'BEGIN { exit !(r >= 80 && r <= 110 && p >= 40) }' &&
    grep -q "Recorded $E2E_TMP/files/quorvane-" "$E2E_TMP/ticks.log"; then
    pass "$line"
else
    fail "${line:-no figures}; $(tail -n 3 "$E2E_TMP/ticks.log" | tr '\n' ' ')"
fi
finish
