#!/usr/bin/env bash
# The installed program and its Debian package, as a distribution would take
# them.
#
#   install.sh BUILD_DIR VERSION HAS_HELPER SOURCE_DIR
#
# Installs the build into a scratch DESTDIR under /usr and checks the tree, the
# validators' verdict on the desktop entry and the metainfo, the compressed
# files, and the installed binary's command line without a display; then
# packages the same build with CPack and checks the .deb's fields, its
# binaries and lintian's verdict. HAS_HELPER is 1 when the build has the
# picture decoder helper, which is installed under libexec. Last, packages
# two copies of SOURCE_DIR in two other folders, under umask 077 and 022,
# compares the two and checks the modes in the first.
#
# Exit 0 when every check passes, 1 when one fails, 77 when a tool is missing.
set -u

build=${1:?usage: install.sh BUILD_DIR VERSION HAS_HELPER}
version=${2:?usage: install.sh BUILD_DIR VERSION HAS_HELPER}
has_helper=${3:-0}
source=${4:?usage: install.sh BUILD_DIR VERSION HAS_HELPER SOURCE_DIR}
app_id=org.quorvane.quorvane
icon_sizes=(16 24 32 48 64 128 256 512)

for tool in cmake cpack desktop-file-validate appstreamcli lintian mandoc dpkg-deb dpkg apt-get readelf file gzip qtpaths6 make ar; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done

tmp=$(mktemp -d -t quorvane-install.XXXXXX) || exit 1
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root

failures=0
checks=0
check() {
    checks=$((checks + 1))
    echo "--- $*"
}
pass() { echo "ok${1:+: $*}"; }
fail() {
    failures=$((failures + 1))
    echo "FAIL: $*"
}

# gzip_is_reproducible FILE: compressed at the strongest level (XFL 2) with no
# file name and no time stored, as gzip -9n writes it.
gzip_is_reproducible() {
    local header
    header=$(od -An -N10 -tx1 "$1" | tr -d ' \n')
    # ID1 ID2 CM FLG, MTIME (4 bytes), XFL, OS
    [ "${header:0:8}" = 1f8b0800 ] && [ "${header:8:8}" = 00000000 ] && [ "${header:16:2}" = 02 ]
}

# --------------------------------------------------------------- install

check "cmake --install into a scratch DESTDIR under /usr"
if DESTDIR=$root cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1; then
    pass
else
    cat "$tmp/install.log"
    fail "cmake --install failed"
    echo "$failures of $checks checks failed"
    exit 1
fi

# The screensavers look in /usr alone: an install elsewhere ends with the two
# links that show it to them, and one under /usr says nothing of them.
check "an install under /usr/local names the two links the screensavers need; one under /usr names none"
links=(
    "sudo ln -s /usr/local/libexec/xscreensaver/quorvane /usr/libexec/xscreensaver/quorvane"
    "sudo ln -s /usr/local/share/xscreensaver/config/quorvane.xml /usr/share/xscreensaver/config/quorvane.xml"
)
bad=
if DESTDIR=$tmp/local cmake --install "$build" --prefix /usr/local >"$tmp/install-local.log" 2>&1; then
    for link in "${links[@]}"; do
        grep -qxF "    $link" "$tmp/install-local.log" || bad="$bad [no '$link']"
    done
else
    bad="$bad [the install under /usr/local failed]"
fi
grep -q 'ln -s' "$tmp/install.log" && bad="$bad [links named for /usr]"
rm -rf "$tmp/local"
[ -z "$bad" ] && pass || fail "$bad: $(tail -n 4 "$tmp/install-local.log")"

check "the tree holds the binary, the desktop entry, every icon, the metainfo, the manual page, the documents and the screensaver's files, and nothing else"
expected=(
    usr/bin/quorvane
    usr/libexec/xscreensaver/quorvane
    usr/share/xscreensaver/config/quorvane.xml
    usr/share/applications/screensavers/quorvane.desktop
    usr/share/applications/$app_id.desktop
    usr/share/metainfo/$app_id.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/$app_id.svg
    usr/share/man/man1/quorvane.1.gz
    usr/share/doc/quorvane/LICENSE
    usr/share/doc/quorvane/copyright
    usr/share/doc/quorvane/changelog.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$tmp/tree.txt"
printf '%s\n' "${expected[@]}" | sort >"$tmp/expected.txt"
missing=$(comm -13 "$tmp/tree.txt" "$tmp/expected.txt")
# The helper and whatever it brings live under libexec.
extra=$(comm -23 "$tmp/tree.txt" "$tmp/expected.txt" | grep -v '^usr/libexec/' || true)
helper=$(grep -E '^usr/libexec/(.*/)?quorvane-decoder$' "$tmp/tree.txt" || true)
what="missing: ${missing:-none}; unexpected: ${extra:-none}; helper: ${helper:-none}"
if [ "$has_helper" = 1 ]; then
    helper_ok() { [ -n "$helper" ]; }
else
    helper_ok() { ! grep -v '^usr/libexec/xscreensaver/' "$tmp/tree.txt" | grep -q '^usr/libexec/'; }
fi
if [ -z "$missing" ] && [ -z "$extra" ] && helper_ok; then
    pass "$(wc -l <"$tmp/tree.txt") files; $what"
else
    fail "$what (helper expected: $has_helper)"
fi

check "every icon is a PNG of its folder's size"
bad=
for size in "${icon_sizes[@]}"; do
    file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
        grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" || bad="$bad $size"
done
grep -q '<svg ' "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" || bad="$bad scalable"
[ -z "$bad" ] && pass || fail "wrong:$bad"

check "the manual page and the changelog are compressed with gzip -9n"
bad=
for f in usr/share/man/man1/quorvane.1.gz usr/share/doc/quorvane/changelog.gz; do
    gzip_is_reproducible "$root/$f" || bad="$bad $f ($(od -An -N10 -tx1 "$root/$f"))"
done
[ -z "$bad" ] && pass || fail "not as gzip -9n writes them:$bad"

check "the installed programs look for libraries in no empty or relative folder (readelf -d)"
if out=$(bash "$(dirname "$0")/runpath.sh" "$root" 2>&1); then pass "$out"; else fail "$out"; fi

check "desktop-file-validate finds nothing to say about the desktop entry"
out=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1)
rc=$?
[ "$rc" -eq 0 ] && [ -z "$out" ] && pass || fail "exit $rc: $out"

check "the desktop entry opens pictures and names the window class and the icon"
entry=$root/usr/share/applications/$app_id.desktop
bad=
for line in 'Exec=quorvane %f' "Icon=$app_id" 'StartupWMClass=quorvane' \
    'MimeType=image/jpeg;image/png;image/gif;image/bmp;image/webp;'; do
    grep -qxF "$line" "$entry" || bad="$bad [$line]"
done
[ -z "$bad" ] && pass || fail "lines missing:$bad"

check "the screensaver: the hack is a link to the program, xscreensaver's settings name it with -root and the motif, mate-screensaver's entry validates and says what it is in English, German and French"
bad=
[ "$(readlink "$root/usr/libexec/xscreensaver/quorvane")" = ../../bin/quorvane ] || bad="$bad [the link]"
config=$root/usr/share/xscreensaver/config/quorvane.xml
grep -q '<screensaver name="quorvane"' "$config" && grep -q '<command arg="-root"/>' "$config" &&
    grep -q 'arg-set="--motif 5"' "$config" || bad="$bad [the settings]"
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$config" 2>/dev/null ||
    bad="$bad [the settings are no well-formed XML]"
saver=$root/usr/share/applications/screensavers/quorvane.desktop
out=$(desktop-file-validate --no-hints "$saver" 2>&1) || bad="$bad [desktop-file-validate: $out]"
grep -qxF 'Exec=quorvane -root' "$saver" || bad="$bad [its Exec]"
for key in 'Comment=' 'Comment[de]=' 'Comment[fr]='; do
    grep -qF -- "$key" "$saver" || bad="$bad [its $key]"
done
[ -z "$bad" ] && pass || fail "$bad"

check "appstreamcli validate --pedantic --no-net passes the metainfo without a remark"
out=$(appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1)
rc=$?
# AppStream 1.0 asks for the developer as <developer>, a tag that the
# validators before it (0.16 on Debian 12) do not know yet and remark on.
remarks=$(grep -E '^[EWIP]: ' <<<"$out")
if appstreamcli --version | grep -q 'version: 0\.'; then
    remarks=$(grep -vE '^I: [^ ]+: unknown-tag developer$' <<<"$remarks")
fi
if [ "$rc" -eq 0 ] && [ -z "$remarks" ] &&
    grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml"; then
    pass "$out"
else
    fail "exit $rc: $out"
fi

check "the installed tree is whole for appstream: entry, metainfo and icon agree"
out=$(appstreamcli validate-tree --pedantic --no-net "$root" 2>&1)
rc=$?
[ "$rc" -eq 0 ] && ! grep -qE '^[EW]: ' <<<"$out" && pass "$(tail -n 1 <<<"$out")" || fail "exit $rc: $out"

# ------------------------------------------------------- the command line

# run_installed ARGS...: the installed binary with no display of any kind,
# in a clean environment; its exit status, stdout and stderr in rc, out, err.
run_installed() {
    env -i PATH=/usr/bin:/bin HOME="$tmp/home" LC_ALL=C.UTF-8 "$root/usr/bin/quorvane" "$@" \
        >"$tmp/out.txt" 2>"$tmp/err.txt"
    rc=$?
    out=$(cat "$tmp/out.txt")
    err=$(cat "$tmp/err.txt")
}

check "every command line xscreensaver's settings dialog can make of quorvane.xml is one the program takes"
# Each setting at each of its ends: the options of a select, a boolean on, a
# number at its low and its high end, a file. --help last answers without a
# display once the rest has been read.
lines=$(python3 - "$config" <<'PY'
import sys, xml.dom.minidom
doc = xml.dom.minidom.parse(sys.argv[1])
command = doc.getElementsByTagName("command")[0].getAttribute("arg")
sets = []
for option in doc.getElementsByTagName("option"):
    sets.append(option.getAttribute("arg-set"))
for boolean in doc.getElementsByTagName("boolean"):
    sets.append(boolean.getAttribute("arg-set"))
for number in doc.getElementsByTagName("number"):
    for end in ("low", "high", "default"):
        sets.append(number.getAttribute("arg").replace("%", number.getAttribute(end)))
for chooser in doc.getElementsByTagName("file"):
    sets.append(chooser.getAttribute("arg").replace("%", "/no/such/picture.png"))
# xscreensaver-settings refuses a setting whose switch has no hyphen first.
for element in doc.getElementsByTagName("*"):
    for attribute in ("arg", "arg-set", "arg-unset"):
        value = element.getAttribute(attribute)
        if element.tagName != "command" and value and not value.startswith("-"):
            print("MISSING a hyphen before " + value)
kinds = ["option", "boolean", "number", "file"]
if not all(doc.getElementsByTagName(k) for k in kinds):
    print("MISSING " + " ".join(k for k in kinds if not doc.getElementsByTagName(k)))
for s in sets:
    print((command + " " + s).strip())
PY
)
bad=
grep -q '^MISSING' <<<"$lines" && bad="$bad [$(grep '^MISSING' <<<"$lines")]"
grep -qF -- '-fps' <<<"$lines" && grep -qF -- '-delay 100000' <<<"$lines" || bad="$bad [no -fps or -delay]"
while IFS= read -r line; do
    # shellcheck disable=SC2086  # the arguments split on spaces, as xscreensaver splits them
    run_installed $line --help
    [ "$rc" -eq 0 ] || bad="$bad [$line: $rc $err]"
done < <(grep -v '^MISSING' <<<"$lines")
[ -z "$bad" ] && pass "$(wc -l <<<"$lines") command lines" || fail "$bad"

check "--version prints the version and the formats it reads on stdout and exits 0, with no display, also after Qt's options"
bad=
for args in --version "-platform offscreen --version" "--version -style Fusion -display :0"; do
    # shellcheck disable=SC2086  # the arguments split on spaces
    run_installed $args
    [ "$rc" -eq 0 ] && [ "$(head -n 1 <<<"$out")" = "quorvane $version" ] && [ -z "$err" ] &&
        [ "$(sed -n 2p <<<"$out")" = "Picture formats it reads: JPEG, PNG, GIF, BMP, WebP." ] ||
        bad="$bad [$args: exit $rc, stdout $out, stderr $err]"
done
[ -z "$bad" ] && pass || fail "$bad"

check "--help and -h print the usage and every option on stdout and exit 0, with no display"
bad=
for flag in --help -h; do
    run_installed "$flag"
    [ "$rc" -eq 0 ] && [ -z "$err" ] && grep -q '^Usage: quorvane \[options\] \[picture\]$' <<<"$out" &&
        grep -q -- '--motif <N>' <<<"$out" && grep -q -- '--version' <<<"$out" || bad="$bad [$flag: exit $rc, stderr $err]"
done
[ -z "$bad" ] && pass || fail "$bad; stdout of the last: $out"

check "Qt takes its options from the command line: -platform offscreen starts with no display, and the picture after it is the one imported"
mkdir -p -m 700 "$tmp/runtime"
env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" LC_ALL=C.UTF-8 \
    "$root/usr/bin/quorvane" -platform offscreen -style Fusion /no/such/file.png >"$tmp/out.txt" 2>"$tmp/err.txt" &
started=$!
for _ in $(seq 100); do
    grep -q 'Cannot import' "$tmp/err.txt" && break
    kill -0 "$started" 2>/dev/null || break
    sleep 0.2
done
kill "$started" 2>/dev/null
wait "$started" 2>/dev/null
if grep -qxF "quorvane: Cannot import "$'\u2068'"/no/such/file.png"$'\u2069'": the file was not found." "$tmp/err.txt"; then
    pass
else
    fail "stderr [$(cat "$tmp/err.txt")]"
fi

check "--help names Qt's -platform and the QT_QPA_PLATFORM variable, and so does the manual page"
run_installed --help
man_text=$(gzip -dc "$root/usr/share/man/man1/quorvane.1.gz" | sed 's/\\-/-/g')
bad=
for word in '-platform <name>' QT_QPA_PLATFORM; do
    grep -qF -- "$word" <<<"$out" || bad="$bad [--help: $word]"
done
grep -qF -- '-platform' <<<"$man_text" || bad="$bad [manual: -platform]"
grep -q '^\.SH ENVIRONMENT' <<<"$man_text" && grep -qF QT_QPA_PLATFORM <<<"$man_text" || bad="$bad [manual: ENVIRONMENT]"
[ -z "$bad" ] && pass || fail "missing:$bad"

check "--help ends with the keys, and the manual page has each of them in a KEYS section"
keys=$(sed -n '/^Keys:$/,$p' <<<"$out" | tail -n +2)
man_keys=$(sed -n '/^\.SH KEYS$/,/^\.SH /p' <<<"$man_text")
bad=
[ -n "$keys" ] || bad="$bad [no Keys: heading in --help]"
while IFS= read -r row; do
    what=$(cut -c27- <<<"$row")
    grep -qxF -- "$what" <<<"$man_keys" || bad="$bad [$row]"
done <<<"$keys"
[ -z "$bad" ] && pass "$(wc -l <<<"$keys") rows" || fail "not in the manual's KEYS:$bad"

check "the manual page has the screensaver in a section of its own, with the installed paths, and SEE ALSO"
saver=$(sed -n '/^\.SH "AS A SCREENSAVER"$/,/^\.SH /p' <<<"$man_text")
bad=
[ -n "$saver" ] || bad="$bad [no AS A SCREENSAVER section]"
grep -q '^\.[IT]P' <<<"$saver" && bad="$bad [an indented block in it]"
for path in /usr/libexec/xscreensaver/quorvane /usr/share/xscreensaver/config/quorvane.xml \
    /usr/share/applications/screensavers/quorvane.desktop; do
    grep -qF -- "$path" <<<"$saver" || bad="$bad [$path]"
done
grep -q 'PREFIX' <<<"$man_text" && bad="$bad [PREFIX left in]"
see_also=$(sed -n '/^\.SH "SEE ALSO"$/,/^\.SH /p' <<<"$man_text")
for page in 'xscreensaver (1)' 'xscreensaver-settings (1)' 'mate-screensaver (1)'; do
    grep -qF -- "$page" <<<"$see_also" || bad="$bad [SEE ALSO $page]"
done
[ -z "$bad" ] && pass || fail "$bad"

check "the manual page has EXIT STATUS with 0 and 2, the environment the program reads, and no formats line"
bad=
exits=$(sed -n '/^\.SH "EXIT STATUS"$/,/^\.SH /p' <<<"$man_text")
for status in 0 2 128+N; do
    grep -qx -- "$status" <<<"$exits" || bad="$bad [EXIT STATUS $status]"
done
environment=$(sed -n '/^\.SH ENVIRONMENT$/,/^\.SH /p' <<<"$man_text")
for variable in QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY XSCREENSAVER_WINDOW LANGUAGE LC_ALL LANG XDG_RUNTIME_DIR \
    TMPDIR DBUS_SESSION_BUS_ADDRESS; do
    grep -qx -- "$variable" <<<"$environment" || bad="$bad [ENVIRONMENT $variable]"
done
grep -q 'Picture formats' <<<"$man_text" && bad="$bad [the formats line is in]"
# -visual is one of Qt's options, whose row says what it does in either mode.
grep -A 3 -F -- '-visual\fR <id>' <<<"$man_text" | tr '\n' ' ' | grep -q 'as a screensaver it changes' ||
    bad="$bad [-visual: $(grep -A 3 -F -- '-visual' <<<"$man_text")]"
[ -z "$bad" ] && pass || fail "$bad"

check "mandoc -Tlint finds nothing to say of the manual page, its date included"
gzip -dc "$root/usr/share/man/man1/quorvane.1.gz" >"$tmp/quorvane.1"
if lint=$(mandoc -Tlint -W style "$tmp/quorvane.1" 2>&1) && [ -z "$lint" ]; then
    pass
else
    fail "$lint"
fi

check "the manual page has every option that --help lists"
bad=
for option in $(grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' <<<"$out" | tr -d ' ,' | sort -u); do
    grep -qF -- "$option" <<<"$man_text" || bad="$bad $option"
done
[ -z "$bad" ] && pass || fail "not in the manual page:$bad"

check "a bad command line prints one line of reason and the usage on stderr and exits 2, with no window"
bad=
while IFS='|' read -r args reason; do
    # shellcheck disable=SC2086  # the table's arguments split on spaces
    run_installed $args
    first=$(head -n 1 <<<"$err")
    if [ "$rc" -ne 2 ] || [ -n "$out" ] || [ "$first" != "quorvane: $reason" ] ||
        ! sed -n 2p <<<"$err" | grep -q '^Usage: quorvane '; then
        bad="$bad
      [$args]: exit $rc, stdout [$out], stderr [$err]"
    fi
done <<'EOF'
--bogus|Unknown option '--bogus'. To open a file of that name, put -- before it.
-bogus|Unknown option '-bogus'. To open a file of that name, put -- before it.
-x|Unknown option '-x'. To open a file of that name, put -- before it.
-platform offscreen -bogus|Unknown option '-bogus'. To open a file of that name, put -- before it.
-platform|-platform needs a value.
--motif|--motif needs a value.
--fps --delay|--delay needs a value.
--picture|--picture needs a value.
--motif --picture|--motif takes a number from 1 to 5, not '--picture'.
--motif 0|--motif takes a number from 1 to 5, not '0'.
--motif 6|--motif takes a number from 1 to 5, not '6'.
--motif two|--motif takes a number from 1 to 5, not 'two'.
a.png b.png|One picture at most, not 2.
--version=1|--version takes no value.
--fullscreen=yes|--fullscreen takes no value.
-nograb=1|-nograb takes no value.
EOF
[ -z "$bad" ] && pass || fail "$bad"

# ---------------------------------------------------------------- package

arch=$(dpkg --print-architecture)
deb=$tmp/pkg/quorvane_${version}_$arch.deb

check "cpack makes quorvane_${version}_$arch.deb from the build"
if (cd "$build" && cpack -G DEB -B "$tmp/pkg") >"$tmp/cpack.log" 2>&1 && [ -f "$deb" ]; then
    pass
else
    cat "$tmp/cpack.log"
    fail "no $deb"
    echo "$failures of $checks checks failed"
    exit 1
fi

check "the package recommends Qt's translations and Qt's Wayland platform"
recommends=$(dpkg-deb -f "$deb" Recommends)
if grep -q 'qt6-translations-l10n' <<<"$recommends" && grep -q 'qt6-wayland' <<<"$recommends"; then
    pass "Recommends: $recommends"
else
    fail "Recommends [$recommends]"
fi

check "the package is in section graphics, with a synopsis, a description and dependencies from shlibdeps, and Qt's exact ABI"
section=$(dpkg-deb -f "$deb" Section)
depends=$(dpkg-deb -f "$deb" Depends)
description=$(dpkg-deb -f "$deb" Description)
if [ "$section" = graphics ] && grep -q 'libqt6widgets6 (>= ' <<<"$depends" && grep -q 'libc6 (>= ' <<<"$depends" &&
    grep -qE 'qt6-base(-private)?-abi \(= [0-9]' <<<"$depends" && [ "$(wc -l <<<"$description")" -ge 3 ]; then
    pass "Depends: $depends"
else
    fail "Section [$section], Depends [$depends], Description [$description]"
fi

check "apt can install the package here: each of its dependencies is installed or installable (apt-get --simulate)"
# The ABI's name above is the one this release's Qt provides, or apt says
# which dependency nothing provides.
out=$(apt-get install --simulate -o Debug::NoLocking=1 "$deb" 2>&1)
rc=$?
if [ "$rc" -eq 0 ] && grep -q '^Inst quorvane ' <<<"$out"; then
    pass "$(grep -E '^(Inst|[0-9]+ upgraded)' <<<"$out" | tr '\n' ';')"
else
    fail "exit $rc: $out"
fi

check "the package depends on a decoder for every MIME type its desktop entry offers"
# Which file reads each type here: the Qt image format plugin whose metadata
# names it, or Qt Gui itself, which reads PNG and BMP without a plugin.
declare -A reader
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)/imageformats
qtplugininfo=$(qtpaths6 --query QT_INSTALL_BINS)/qtplugininfo
for plugin in "$plugins"/*.so; do
    for type in $("$qtplugininfo" "$plugin" | grep -oE '"image/[^"]+"' | tr -d '"'); do
        reader[$type]=$plugin
    done
done
gui=$(readlink -f "$(ldd "$build/quorvane" | awk '$1 == "libQt6Gui.so.6" { print $3 }')")
for type in image/png image/bmp; do
    reader[$type]=${reader[$type]:-$gui}
done
bad=
covered=
for type in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
    file=${reader[$type]:-}
    if [ -z "$file" ]; then
        bad="$bad [$type: no Qt decoder for it on this machine]"
        continue
    fi
    package=$(dpkg -S "$file" 2>/dev/null | head -n 1 | cut -d: -f1)
    if [ -n "$package" ] && grep -qE "(^|, )$package( |,|$)" <<<"$depends"; then
        covered="$covered $type:$package"
    else
        bad="$bad [$type: read by $file, of package ${package:-none}, not in Depends]"
    fi
done
[ -z "$bad" ] && pass "$covered" || fail "$bad; Depends: $depends"

check "the package's binaries are stripped and hardened (full RELRO, stack protector)"
dpkg-deb -x "$deb" "$tmp/unpacked"
bad=
while IFS= read -r -d '' f; do
    file -b "$f" | grep -q '^ELF' || continue
    name=${f#"$tmp/unpacked/"}
    file -b "$f" | grep -q ', stripped' || bad="$bad [$name not stripped]"
    readelf -d "$f" | grep -q 'BIND_NOW' || bad="$bad [$name without BIND_NOW]"
    readelf -lW "$f" | grep -q 'GNU_RELRO' || bad="$bad [$name without RELRO]"
    readelf --dyn-syms -W "$f" | grep -q '__stack_chk_fail' || bad="$bad [$name without stack protector]"
done < <(find "$tmp/unpacked" -type f -print0)
[ -z "$bad" ] && pass || fail "$bad"

check "the package's programs look for libraries in no empty or relative folder (readelf -d)"
if out=$(bash "$(dirname "$0")/runpath.sh" "$tmp/unpacked" 2>&1); then pass "$out"; else fail "$out"; fi

check "lintian --pedantic finds no error and no warning in the package"
# In the test's own scratch folder: lintian leaves its mldbm-elf-* files in
# TMPDIR.
TMPDIR=$tmp lintian --fail-on error,warning --pedantic --display-info "$deb" >"$tmp/lintian.txt" 2>&1
rc=$?
report=$(grep -E '^[EWIPX]: ' "$tmp/lintian.txt")
if [ "$rc" -eq 0 ] && ! grep -qE '^[EW]: ' <<<"$report"; then
    pass "${report:-no tags}"
else
    fail "exit $rc: $(cat "$tmp/lintian.txt")"
fi

# ------------------------------------------------------- reproducibility

check "make package in two folders, from sources stamped with two different times, under umask 077 and 022, gives the same bytes"
# Two copies of the sources, as two clones made on different days at
# different paths by users of different umasks, each packaged as doc/installing.md
# says.
copies=("$tmp/repro/one/quorvane" "$tmp/repro/two/a/longer/path/src")
times=('2026-01-01 10:00:00' '2026-03-03 12:34:56')
umasks=(077 022)
bad=
for i in 0 1; do
    copy=${copies[$i]}
    (
        umask "${umasks[$i]}"
        mkdir -p "$copy"
        tar -C "$source" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude="./${build#"$source"/}" \
            -cf - . | tar -C "$copy" --no-same-permissions -xf -
        find "$copy" -exec touch -h -d "${times[$i]}" {} +
        # As from a shell: not the time or the job server of a make that runs this.
        env -u SOURCE_DATE_EPOCH -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$copy" package >"$tmp/repro-$i.log" 2>&1
    ) || {
        tail -n 30 "$tmp/repro-$i.log"
        bad="$bad [make package failed in $copy under umask ${umasks[$i]}]"
    }
done
one=${copies[0]}/build/quorvane_${version}_$arch.deb
two=${copies[1]}/build/quorvane_${version}_$arch.deb
if [ -z "$bad" ] && cmp -s "$one" "$two"; then
    pass "$(sha256sum "$one" | cut -c1-16)... both, $(stat -c %s "$one") bytes"
else
    if [ -z "$bad" ]; then
        dpkg-deb -x "$one" "$tmp/repro/x-one" && dpkg-deb -x "$two" "$tmp/repro/x-two"
        bad="differ: $(diff -rq "$tmp/repro/x-one" "$tmp/repro/x-two" | sed "s|$tmp/repro/||g");"
        bad="$bad members: $(diff <(dpkg-deb -c "$one") <(dpkg-deb -c "$two") | head -n 6)"
    fi
    fail "$bad"
fi

check "the package made under umask 077 has folders 0755, files 0644 or 0755, and ar members 0644"
# dpkg-deb -c: "drwxr-xr-x root/root 0 DATE TIME ./usr/"; ar tv: "rw-r--r-- 0/0 SIZE DATE NAME".
bad=
if [ -f "$one" ]; then
    bad=$(dpkg-deb -c "$one" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/ { print "[" $1 " " $NF "]" }')
    bad="$bad$(ar tv "$one" | awk '$1 != "rw-r--r--" { print "[ar member " $1 " " $NF "]" }')"
    members=$(ar t "$one" | tr '\n' ' ')
    [ "$members" = "debian-binary control.tar.gz data.tar.gz " ] || bad="$bad [ar members: $members]"
else
    bad="no package made under umask 077"
fi
[ -z "$bad" ] && pass "$(dpkg-deb -c "$one" | wc -l) entries" || fail "$bad"

if [ "$failures" -eq 0 ]; then
    echo "all $checks checks passed"
    exit 0
fi
echo "$failures of $checks checks failed"
exit 1
