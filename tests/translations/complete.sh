#!/usr/bin/env bash
# Every text of the program is translated: lupdate, run on the sources as
# the build runs it, finds no message left unfinished in any .ts file. The
# .ts files are read from copies; the checkout is not changed.
#
#   complete.sh LUPDATE INCLUDE_DIR TS_FILE... -- SOURCE...
#
# Exit 0 when none is left, 1 when one is (they are listed).
set -u

lupdate=${1:?usage: complete.sh LUPDATE INCLUDE_DIR TS_FILE... -- SOURCE...}
include=${2:?usage: complete.sh LUPDATE INCLUDE_DIR TS_FILE... -- SOURCE...}
shift 2
ts_files=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    ts_files+=("$1")
    shift
done
shift

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failed=0
for ts in "${ts_files[@]}"; do
    copy=$tmp/$(basename "$ts")
    cp "$ts" "$copy"
    if ! "$lupdate" -silent -locations none -no-obsolete -I "$include" "$@" -ts "$copy" >"$tmp/lupdate.log" 2>&1; then
        cat "$tmp/lupdate.log"
        echo "FAIL: lupdate failed on $(basename "$ts")"
        failed=1
        continue
    fi
    left=$(grep -c 'type="unfinished"' "$copy")
    if [ "$left" -eq 0 ]; then
        echo "PASS: $(basename "$ts"): every message translated"
    else
        echo "FAIL: $(basename "$ts"): $left messages left unfinished:"
        grep -B 3 'type="unfinished"' "$copy" | sed -n 's|.*<source>\(.*\)|    \1|p'
        failed=1
    fi
done
exit "$failed"
