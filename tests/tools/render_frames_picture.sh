#!/bin/sh
# render-frames --picture, run from the build tree where its decoder is.
render=$1
# In a scratch folder of its own: the other render-frames tests run beside
# it in the build folder, at the same time.
work=$(mktemp -d -t render-frames-picture.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "$*"; cat err.txt 2>/dev/null; exit 1; }
# A 1 x 1 BMP of 24 bits: one red pixel.
printf 'BM\072\0\0\0\0\0\0\0\066\0\0\0\050\0\0\0\001\0\0\0\001\0\0\0\001\0\030\0\0\0\0\0\004\0\0\0\023\013\0\0\023\013\0\0\0\0\0\0\0\0\0\0\0\0\377\0' >red.bmp
rm -f p.png q.png
"$render" --size 9x9 --ticks 1 --picture red.bmp --seed 7 --out p.png 2>err.txt || fail "red.bmp: exit $?"
[ -s p.png ] || fail "no p.png"
convert p.png txt:- | grep -q "#FF0000" || fail "no red pixel in p.png"
printf 'no picture here' >words.jpg
"$render" --size 9x9 --ticks 1 --picture words.jpg --seed 7 --out q.png 2>err.txt
rc=$?
[ $rc -eq 3 ] || fail "words.jpg: exit $rc"
grep -q 'not a picture' err.txt || fail "words.jpg: no reason"
[ ! -e q.png ] || fail "q.png written"
"$render" --size 9x9 --ticks 1 --motif 1 --picture red.bmp --seed 7 --out q.png 2>err.txt
rc=$?
[ $rc -eq 2 ] || fail "--motif with --picture: exit $rc"
exit 0
