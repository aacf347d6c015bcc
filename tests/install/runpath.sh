#!/usr/bin/env bash
# runpath.sh DIR...: no program or library under the folders looks for
# libraries where it is run from. An empty RUNPATH or RPATH entry (as in
# "::") or a relative one is taken from the working directory, so a
# libz.so.1 left there would be loaded before any sandbox; only absolute
# folders and $ORIGIN are allowed.
#
# Exit 0 when every file passes, 1 when one fails, 77 when readelf is missing.
set -u
command -v readelf >/dev/null || { echo "SKIPPED: readelf is not installed (binutils)"; exit 77; }

bad=0
seen=0
while IFS= read -r -d '' f; do
    [ "$(head -c 4 "$f" 2>/dev/null)" = $'\x7fELF' ] || continue
    seen=$((seen + 1))
    while IFS= read -r path; do
        # Each entry on a line of its own, the empty ones too.
        if tr ':' '\n' <<<"$path" | grep -qvE '^(/|\$ORIGIN(/|$)|\$\{ORIGIN\}(/|$))'; then
            echo "FAIL: $f: [$path] has an empty or relative entry"
            bad=$((bad + 1))
        fi
    done < <(readelf -dW "$f" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
done < <(find "$@" -type f -perm -u+x -print0)

echo "$seen ELF files looked at, $bad with a bad RUNPATH or RPATH"
[ "$seen" -gt 0 ] && [ "$bad" -eq 0 ]
