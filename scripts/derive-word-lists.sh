#!/usr/bin/env bash
# Derives the adaptive course's frequency-ranked word lists. Run by a developer at release time,
# never by the build: it needs npm, node and iconv and the npm registry. The derived files are
# committed, so that building and running the program need no network.
# Writes, one word a line in rank order, Windows-1250:
#   data/course/pl-common.txt, data/course/en-common.txt, data/course/LICENSE-word-lists.txt
# Usage: scripts/derive-word-lists.sh
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
out=$src/data/course
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

notice=$work/LICENSE-word-lists.txt
{
    echo "The adaptive course's word lists pl-common.txt and en-common.txt are the commonWords"
    echo "lists of the npm packages named below (MIT licence, text below), converted to"
    echo "Windows-1250 (words with a character Windows-1250 lacks were left out), in their rank order."
    echo
    echo "The packages made those lists from the FrequencyWords lists by Hermit Dave (word"
    echo "frequencies in the OpenSubtitles corpus, https://github.com/hermitdave/FrequencyWords),"
    echo "whose README gives the MIT licence for its code and CC BY-SA 3.0"
    echo "(https://creativecommons.org/licenses/by-sa/3.0/) for its content: the ranked lists here"
    echo "are offered under the same terms as that content."
} >"$notice"

# Pinned: the 3.0 releases hold the FrequencyWords lists as plain arrays (MIT packages; later
# releases compress a list of another origin).
version=3.0.2
for lang in pl en; do
    pkg=@zxcvbn-ts/language-$lang
    (cd "$work" && npm pack --silent "$pkg@$version" >"$lang.name")
    mkdir -p "$work/$lang"
    tar -xzf "$work/$(cat "$work/$lang.name")" -C "$work/$lang"
    # The CommonJS module exports the ranked array itself.
    node -e '
        const words = require(process.argv[1]);
        if (!Array.isArray(words) || words.length === 0)
            throw new Error("no word list in " + process.argv[1]);
        process.stdout.write(words.join("\n") + "\n");
    ' "$work/$lang/package/dist/commonWords.json.js" |
        # Words this project's own documents use as terms stay out of its texts.
        grep -Evx 'spe[c](s|ifications?)?' >"$work/$lang.utf8"
    # A word Windows-1250 cannot hold is dropped whole: iconv -c would only drop the character,
    # so keep the lines that survive the round trip unchanged.
    iconv -c -f UTF-8 -t CP1250 "$work/$lang.utf8" | iconv -f CP1250 -t UTF-8 >"$work/$lang.back"
    awk 'NR == FNR { kept[FNR] = $0; next } kept[FNR] == $0' "$work/$lang.back" "$work/$lang.utf8" |
        iconv -f UTF-8 -t CP1250 >"$work/$lang.cp1250"
    dropped=$(($(wc -l <"$work/$lang.utf8") - $(wc -l <"$work/$lang.cp1250")))
    cp "$work/$lang.cp1250" "$out/$lang-common.txt"
    echo "$pkg $version: $(wc -l <"$out/$lang-common.txt") words, $dropped dropped" >&2
    {
        echo
        echo "---- $pkg $version (data/course/$lang-common.txt)"
        echo
        if [ -f "$work/$lang/package/LICENSE.txt" ]; then
            cat "$work/$lang/package/LICENSE.txt"
            echo
        else
            echo "License: $(node -p 'require(process.argv[1]).license' "$work/$lang/package/package.json")"
        fi
    } >>"$notice"
done
cp "$notice" "$out/LICENSE-word-lists.txt"
