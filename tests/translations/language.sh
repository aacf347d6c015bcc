#!/usr/bin/env bash
# The program in the user's language, read off its standard error and its
# --help: German and French where the locale asks for them, and in the C
# locale and in English the same bytes as with no locale set at all.
#
#   language.sh PROGRAM
#
# Exit 0 when every check passes, 1 when one fails.
set -u

program=${1:?usage: language.sh PROGRAM}
tmp=$(mktemp -d)
running=
trap 'kill $running 2>/dev/null; rm -rf "$tmp"' EXIT
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share \
    XDG_CACHE_HOME=$tmp/home/.cache XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
failed=0
declare -A first

# in_locale VAR=VALUE... -- COMMAND...: becomes COMMAND with only the given
# locale variables set; called in a subshell of its own.
in_locale() {
    local vars=()
    while [ "$1" != -- ]; do vars+=("$1"); shift; done
    shift
    exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${vars[@]}" "$@"
}

# refusal EXPECTED FILE VAR=VALUE...: started with a FILE it cannot import,
# the program's first line on stderr is EXPECTED. It stays up with its
# message box, so it is stopped once the line is there (or after 30 s).
refusal() {
    local expected=$1 file=$2 log=$tmp/refusal.log
    shift 2
    # Emptied here, before the program starts: the subshell's own redirection
    # may come after the first look below, which would then read the last
    # refusal's line and stop the new program before it has said anything.
    : >"$log"
    (in_locale "$@" -- "$program" "$file" 2>"$log") &
    local pid=$! line=
    running=$pid
    for _ in $(seq 300); do
        line=$(grep -m 1 '^quorvane: ' "$log")
        [ -n "$line" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ "$line" = "$expected" ]; then
        echo "PASS: $* $file: $line"
    else
        echo "FAIL: $* $file: expected [$expected], stderr was:"
        sed 's/^/    /' "$log"
        failed=1
    fi
}

missing=/no/such/file.png
# A name is set off as an isolate (U+2068 ... U+2069) in every language.
fsi=$'\u2068' pdi=$'\u2069'
refusal "quorvane: Import von $fsi$missing$pdi nicht möglich: Die Datei wurde nicht gefunden." $missing LANG=de_DE.UTF-8
nbsp=$'\xc2\xa0' # French sets a no-break space before a colon
refusal "quorvane: Impossible d’importer $fsi$missing$pdi$nbsp: le fichier est introuvable." $missing LANG=fr_FR.UTF-8
refusal "quorvane: Impossible d’importer $fsi$missing$pdi$nbsp: le fichier est introuvable." $missing \
    LANG=de_DE.UTF-8 LC_MESSAGES=fr_FR.UTF-8
english="quorvane: Cannot import $fsi$missing$pdi: the file was not found."
refusal "$english" $missing LANG=C
refusal "$english" $missing LANG=de_DE.UTF-8 LC_ALL=C
refusal "$english" $missing LANG=en_GB.UTF-8 LANGUAGE=en_GB:de
refusal "$english" $missing LC_ALL=C LANGUAGE=de

# A GIF that ends before its first frame passes the window's look at its
# header; the decoder program refuses it, in the same language.
printf 'GIF89a\x01\x00\x01\x00\x00\x00\x00\x3b' >"$tmp/empty.gif"
refusal "quorvane: Import von $fsi$tmp/empty.gif$pdi nicht möglich: Das Bild ist beschädigt oder unvollständig. Die Datei enthält kein Bild." \
    "$tmp/empty.gif" LANG=de_DE.UTF-8
refusal "quorvane: Cannot import $fsi$tmp/empty.gif$pdi: the picture is damaged or incomplete. It contains no picture." \
    "$tmp/empty.gif" LANG=C

# Every refusal at the start, in each language: the message after
# "quorvane: " starts with a capital (or with an option or a quoted name, as
# written), and is not the English one where the language is another.
# Each row: the environment's changes, then the arguments.
while IFS='|' read -r vars args; do
    for language in C de_DE.UTF-8 fr_FR.UTF-8; do
        # shellcheck disable=SC2086  # the table's words split on spaces
        (in_locale LANG=$language $vars -- "$program" $args >/dev/null 2>"$tmp/start.$language")
        first[$language]=$(grep -m 1 '^quorvane: ' "$tmp/start.$language")
    done
    bad=
    for language in C de_DE.UTF-8 fr_FR.UTF-8; do
        grep -qE '^quorvane: ([[:upper:]]|-|„|«|'"'"')' <<<"${first[$language]}" || bad="$bad [$language: ${first[$language]}]"
        [ "$language" = C ] || [ "${first[$language]}" != "${first[C]}" ] || bad="$bad [$language: untranslated]"
    done
    if [ -z "$bad" ]; then
        echo "PASS: $vars $args: ${first[C]}"
    else
        echo "FAIL: $vars $args:$bad"
        failed=1
    fi
done <<'EOF'
|--bogus
|--motif 0
|--motif
|--version=1
|a.png b.png
|--delay soon
|--window-id x
XSCREENSAVER_WINDOW=x|-root
|--screen nosuch
|-platform nosuch
QT_QPA_PLATFORM=nosuch|
QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY=|
QT_QPA_PLATFORM=xcb DISPLAY=|
|-root
EOF

# --help: the program's texts and Qt's own ("Aufruf:", "Optionen:") in German;
# English the same in every English or C locale, as the manual page is made
# from it.
(in_locale -- "$program" --help >"$tmp/help.none" 2>&1)
for vars in LANG=C LC_ALL=C.UTF-8 LANG=en_US.UTF-8 "LANG=de_DE.UTF-8 LC_ALL=C" "LC_ALL=C.UTF-8 LANGUAGE=de"; do
    # shellcheck disable=SC2086
    (in_locale $vars -- "$program" --help >"$tmp/help.other" 2>&1)
    if cmp -s "$tmp/help.none" "$tmp/help.other"; then
        echo "PASS: --help with $vars is the same as with no locale"
    else
        echo "FAIL: --help with $vars differs from the one with no locale:"
        diff "$tmp/help.none" "$tmp/help.other" | sed 's/^/    /'
        failed=1
    fi
done
(in_locale LANG=de_DE.UTF-8 -- "$program" --help >"$tmp/help.de" 2>&1)
if head -n 1 "$tmp/help.de" | grep -qx 'Aufruf: quorvane \[Optionen\] \[Bild\]' &&
    grep -qx 'Optionen:' "$tmp/help.de" && grep -q '^Füllt ein Fenster' "$tmp/help.de" &&
    grep -q 'Diese Hilfe anzeigen und beenden\.$' "$tmp/help.de"; then
    echo "PASS: --help in German"
else
    echo "FAIL: --help in German:"
    sed 's/^/    /' "$tmp/help.de"
    failed=1
fi

exit "$failed"
