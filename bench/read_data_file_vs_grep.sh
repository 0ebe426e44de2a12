#!/bin/sh
# Times readDataFile on the Polish dictionary against `grep -c ''` on the same file, in the
# same run, and reports the reader's peak memory. Usage: bench/read_data_file_vs_grep.sh [build dir]
set -eu

build=${1:-build}
file=$build/Files/polDict
driver=$build/bench/read_data_file_once
runs=${RUNS:-7}

[ -f "$file" ] || { echo "missing $file: build the 'files' target" >&2; exit 1; }
[ -x "$driver" ] || { echo "missing $driver: build the 'read_data_file_once' target" >&2; exit 1; }

# grep stops at the first match when its output is /dev/null, so it writes to a file.
out_file=$(mktemp)
trap 'rm -f "$out_file"' EXIT

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }

# Warm the page cache so that both read from memory.
cat "$file" > /dev/null

grep_times= read_times= peak=
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(now_ms)
    LC_ALL=C grep -c '' "$file" > "$out_file"
    end=$(now_ms)
    grep_times="$grep_times $(echo "$start $end" | awk '{ printf "%.1f", $2 - $1 }')"

    out=$("$driver" "$file")
    read_times="$read_times $(echo "$out" | awk '$1 == "read_ms" { print $2 }')"
    peak=$(echo "$out" | awk '$1 == "peak_rss_kb" { print $2 }')
    base=$(echo "$out" | awk '$1 == "start_rss_kb" { print $2 }')
    entries=$(echo "$out" | awk '$1 == "entries" { print $2 }')
    i=$((i + 1))
done

median() { echo "$@" | tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
minimum() { echo "$@" | tr ' ' '\n' | sort -n | head -1; }

size=$(stat -c %s "$file")
echo "file:          $file ($size bytes, $entries entries)"
echo "grep -c '':    median $(median $grep_times) ms, best $(minimum $grep_times) ms (whole process)"
echo "readDataFile:  median $(median $read_times) ms, best $(minimum $read_times) ms (the call alone)"
echo "peak RSS:      $peak kB = $(echo "$peak $size" | awk '{ printf "%.2f", $1 * 1024 / $2 }') x file size"
echo "  of which before the call (program and libraries): $base kB;" \
     "the call itself: $(echo "$peak $base $size" | awk '{ printf "%.2f", ($1 - $2) * 1024 / $3 }') x file size"
