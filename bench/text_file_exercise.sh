#!/bin/sh
# Times opening a large text file as an exercise (the "&Texty" command on the real main window)
# and reports the peak memory, the restart and the line advances while typing in it.
# The file is generated: UTF-8 Polish words in paragraphs with CR LF, SIZE_MB mebibytes (100).
# Usage: bench/text_file_exercise.sh [build dir]
set -eu

build=${1:-build}
driver=$build/bench/text_file_exercise_once
runs=${RUNS:-3}
size_mb=${SIZE_MB:-100}

[ -x "$driver" ] || { echo "missing $driver: build the 'text_file_exercise_once' target" >&2; exit 1; }
[ -f "$build/Files/myKeyboard" ] || { echo "missing $build/Files: build the 'files' target" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file=$dir/text.txt

# One mebibyte of text, repeated: the work does not depend on the words.
LC_ALL=C awk 'BEGIN {
    n = split("zażółć gęślą jaźń ćma źdźbło łąka Świętokrzyskie miód kot i w pszczoła Łódź " \
              "wąż, żółw. 123 x = y + 2; {} Pan Tadeusz, czyli ostatni zajazd na Litwie.", w, " ")
    srand(7)
    line = ""; size = 0
    while (size < 1048576) {
        word = w[int(rand() * n) + 1]
        if (length(line) + length(word) > 70) {
            # an empty line between paragraphs now and then
            end = rand() < 0.1 ? "\r\n\r\n" : "\r\n"
            printf "%s%s", line, end
            size += length(line) + length(end)
            line = ""
        }
        line = line == "" ? word : line " " word
    }
}' > "$dir/block"
i=0
while [ "$i" -lt "$size_mb" ]; do cat "$dir/block"; i=$((i + 1)); done | head -c $((size_mb * 1048576)) > "$file"

# Warm the page cache.
cat "$file" > /dev/null

open_times= advance_p99s= restart_times= peak=
i=0
while [ "$i" -lt "$runs" ]; do
    out=$("$driver" "$file")
    field() { echo "$out" | awk -v k="$1" '$1 == k { print $2 }'; }
    open_times="$open_times $(field open_ms)"
    advance_p99s="$advance_p99s $(field advance_p99_us)"
    restart_times="$restart_times $(field restart_ms)"
    peak=$(field peak_rss_kb)
    base=$(field start_rss_kb)
    lines=$(field lines)
    typed=$(field typed_lines)
    advance_median=$(field advance_median_us)
    i=$((i + 1))
done

median() { echo "$@" | tr ' ' '\n' | sort -n | awk 'NF { v[++n] = $1 } END { print v[int((n + 1) / 2)] }'; }
minimum() { echo "$@" | tr ' ' '\n' | awk 'NF' | sort -n | head -1; }

size=$(stat -c %s "$file")
echo "file:            generated UTF-8 text, $size bytes, $lines exercise lines"
echo "open:            median $(median $open_times) ms, best $(minimum $open_times) ms" \
     "(read, convert, wrap, start and paint)"
echo "restart:         median $(median $restart_times) ms"
echo "peak RSS:        $peak kB = $(echo "$peak $size" | awk '{ printf "%.2f", $1 * 1024 / $2 }') x file size"
echo "  of which before the command (program, libraries, window): $base kB;" \
     "the command itself: $(echo "$peak $base $size" | awk '{ printf "%.2f", ($1 - $2) * 1024 / $3 }') x file size"
echo "line advance:    p99 $(median $advance_p99s) us (median of runs), median $advance_median us," \
     "over the first $typed lines typed"
