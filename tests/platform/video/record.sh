#!/usr/bin/env bash
# quorvane --record, run as a user runs it, its clips decoded again by
# FFmpeg's decoders (clip-probe):
#   - the lossless .mkv holds exactly render-frames' pictures of the same
#     seed, size, motif and rate, frame by frame, at 100, 60 and 25 a second;
#   - each format decodes whole, with the frames and the size asked for, and
#     the .mp4 has its index at the front;
#   - Ctrl+C in the middle, a full disk, a folder that cannot be written and
#     bad input each leave the file whole or absent, with the reason.
#
#   record.sh QUORVANE RENDER-FRAMES CLIP-PROBE
set -u
program=${1:?usage: record.sh QUORVANE RENDER-FRAMES CLIP-PROBE}
render=${2:?}
probe=${3:?}
work=$(mktemp -d -t quorvane-record.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
checks=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
check() { checks=$((checks + 1)); }

SIZE=200x150
# 1. Exactly render-frames' pictures: frame k of a clip at R a second
#    carries the ticks due by k / R s, k * 100 / R of them; at 7 a second
#    a frame carries more than a present's queue holds.
for rate in 100 60 25 7; do
    check
    "$program" --record "exact-$rate.mkv" --seconds 1 --size $SIZE --rate $rate --motif 2 --seed 77 2>err.txt ||
        { fail "rate $rate: exit $?: $(cat err.txt)"; continue; }
    differ=
    for k in 1 2 3 $((rate / 2)) $((rate - 1)) $rate; do
        "$render" --size $SIZE --ticks $((k * 100 / rate)) --motif 2 --seed 77 --out ref.png || exit 1
        seen=$("$probe" "exact-$rate.mkv" --frame $k --against ref.png)
        [ "$seen" = "differ=0 mean=0.000" ] || differ="$differ frame $k: $seen;"
    done
    [ -z "$differ" ] && ok "the .mkv at $rate a second is render-frames' pictures" || fail "rate $rate:$differ"
done

# 2. Every format plays whole. 24 frames at 24 a second; the odd rate
#    leaves each format's time base a share to round.
for ext in mp4 webm webp gif mkv; do
    check
    "$program" --record "clip.$ext" --seconds 1 --size 160x96 --rate 24 --motif 3 --seed 5 2>err.txt ||
        { fail ".$ext: exit $?: $(cat err.txt)"; continue; }
    grep -q "Recorded clip.$ext: 24 frames" err.txt || fail ".$ext: no closing line: $(cat err.txt)"
    want="frames=24 size=160x96"
    [ "$ext" = mp4 ] && want="$want index=front"
    seen=$("$probe" "clip.$ext")
    [ "$seen" = "$want" ] && ok ".$ext plays: $seen, $(stat -c %s "clip.$ext") bytes" || fail ".$ext: $seen, not $want"
done
# The lossy ones still show the picture of each moment: of all the frames,
# frame 12 is the one nearest render-frames' picture of its ticks.
"$render" --size 160x96 --ticks $((12 * 100 / 24)) --motif 3 --seed 5 --out ref.png || exit 1
for ext in mp4 webm webp gif; do
    check
    seen=$("$probe" "clip.$ext" --best ref.png)
    mean=${seen#*mean=}
    [ "${seen%% *}" = frame=12 ] && awk -v m="$mean" 'BEGIN { exit !(m < 12) }' &&
        ok ".$ext: frame 12 is the picture ($seen)" || fail ".$ext: the nearest to frame 12's picture: $seen"
done

# 3. Ctrl+C in the middle: no file, and the one there before stays as it was.
check
printf 'the old clip' >stopped.mp4
"$program" --record stopped.mp4 --seconds 600 --size 640x360 --seed 1 2>err.txt &
pid=$!
for _ in $(seq 300); do
    [ -n "$(find . -maxdepth 1 -name '.stopped.mp4.*' -size +0)" ] && break
    sleep 0.1
done
kill -INT $pid
wait $pid
rc=$?
if [ $rc -eq 130 ] && [ "$(cat stopped.mp4)" = "the old clip" ] && grep -q "Stopped; stopped.mp4 was not written" err.txt &&
    [ -z "$(find . -maxdepth 1 -name '.stopped.mp4.*')" ]; then
    ok "Ctrl+C leaves the old file and nothing beside it"
else
    fail "Ctrl+C: exit $rc, $(cat err.txt), $(ls -a)"
fi

# 4. Bad input: a sentence and status 2, and no file. One case a row: the
#    arguments, then what the sentence says.
while IFS='|' read -r args says; do
    check
    rm -f x.*
    # shellcheck disable=SC2086
    "$program" $args 2>err.txt
    rc=$?
    if [ $rc -eq 2 ] && grep -q -- "$says" err.txt && [ -z "$(ls -A | grep '^x\.\|^\.x\.')" ]; then
        ok "$args: $says"
    else
        fail "$args: exit $rc, $(head -n 1 err.txt), not '$says'"
    fi
done <<'CASES'
--record x.avi|x.avi is not a name of a format it records: the name ends in one of .mp4, .webm, .webp, .gif, .mkv.
--record x|the name ends in one of
--record x.mp4 --size 15x200|A clip is at least 16 pixels a side; 15x200 is too small.
--record x.mp4 --size 8194x100|H.264 takes at most 8192 pixels a side; 8194x100 is too large.
--record x.webp --size 16384x100|WebP takes at most 16383 pixels a side
--record x.mp4 --size 321x200|H.264 takes an even width and height; 321x200 is not.
--record x.mp4 --size 32|--size takes a width and a height in pixels
--record x.mp4 --rate 0|--rate takes frames a second from 1 to 100, not '0'.
--record x.mp4 --rate 101|--rate takes frames a second from 1 to 100
--record x.mp4 --seconds 0|--seconds takes a length of more than 0
--record x.mp4 --seed 86400|--seed takes a second after midnight, 0 to 86399
--seconds 3|--seconds is an option of --record.
--record missing/x.mp4 --seconds 1 --size 64x64|cannot record missing/x.mp4: No such file or directory.
--record x.gif --seconds 1 --size 64x64 no-such-picture.png|cannot import no-such-picture.png
CASES

# 5. A full disk and a folder that cannot be written, on a tmpfs of 1 MB and
#    a read-only one, mounted in a mount namespace of the test's own (as
#    root; elsewhere this part is skipped and says so).
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    mkdir -p full ro
    check
    unshare -m sh -c '
        mount -t tmpfs -o size=1m tmpfs full && mount -t tmpfs -o ro,size=1m tmpfs ro || exit 9
        "$0" --record full/big.mkv --seconds 2 --size 640x360 --seed 1 2>full.txt; echo $? >full.rc
        ls -A full >full.ls
        "$0" --record ro/x.mp4 --seconds 1 --size 64x64 2>ro.txt; echo $? >ro.rc' "$program"
    if [ "$(cat full.rc 2>/dev/null)" = 2 ] && grep -q "cannot record full/big.mkv: No space left on device." full.txt &&
        [ ! -s full.ls ]; then
        ok "a full disk: the reason, and no file"
    else
        fail "a full disk: exit $(cat full.rc 2>/dev/null), $(cat full.txt 2>/dev/null), left: $(cat full.ls 2>/dev/null)"
    fi
    check
    if [ "$(cat ro.rc 2>/dev/null)" = 2 ] && grep -q "cannot record ro/x.mp4: Read-only file system." ro.txt; then
        ok "a folder that cannot be written: the reason"
    else
        fail "a read-only folder: exit $(cat ro.rc 2>/dev/null), $(cat ro.txt 2>/dev/null)"
    fi
else
    echo "skipped: a full disk and a read-only folder need root to mount a tmpfs"
fi

echo "$((checks - failures)) passed, $failures failed"
[ $failures -eq 0 ]
