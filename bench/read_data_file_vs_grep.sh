#!/bin/sh
# Times the dictionary's readers and the exercise starts that read it against grep on the same
# file, in the same run, and reports their peak memory:
#   readDataFile                  against  grep -c ''
#   lesson 1 (read, filter, six lines)      against  grep -cxE '[dferjkui]+'   (goal: 0.6 x)
#   random Polish words (read, 12 lines)    against  grep -c ''                (goal: 1.0 x)
# Memory goals, added by the start: 1.1 x the file for lesson 1, 1.35 x for random words.
# Usage: bench/read_data_file_vs_grep.sh [build dir]     (RUNS=n, default 11)
set -eu

build=${1:-build}
file=$build/Files/polDict
reader=$build/bench/read_data_file_once
starter=$build/bench/generation_start_once
runs=${RUNS:-11}

[ -f "$file" ] || { echo "missing $file: build the 'files' target" >&2; exit 1; }
for driver in "$reader" "$starter"; do
    [ -x "$driver" ] || { echo "missing $driver: build the '$(basename "$driver")' target" >&2; exit 1; }
done

# grep stops at the first match when its output is /dev/null, so it writes to a file.
out_file=$(mktemp)
trap 'rm -f "$out_file"' EXIT

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }
field() { echo "$2" | awk -v f="$1" '$1 == f { print $2 }'; }
# Wall time of a whole grep process, in ms.
time_grep() {
    start=$(now_ms)
    LC_ALL=C grep "$@" "$file" > "$out_file"
    end=$(now_ms)
    echo "$start $end" | awk '{ printf "%.1f", $2 - $1 }'
}

# Warm the page cache so that everything reads from memory.
cat "$file" > /dev/null

grep_all= grep_lesson= read_times= lesson_times= random_times=
i=0
while [ "$i" -lt "$runs" ]; do
    grep_all="$grep_all $(time_grep -c '')"
    out=$("$reader" "$file")
    read_times="$read_times $(field read_ms "$out")"
    read_added=$(( $(field peak_rss_kb "$out") - $(field start_rss_kb "$out") ))
    entries=$(field entries "$out")

    grep_lesson="$grep_lesson $(time_grep -cxE '[dferjkui]+')"
    out=$("$starter" lesson1 "$file")
    lesson_times="$lesson_times $(field start_ms "$out")"
    lesson_added=$(( $(field peak_rss_kb "$out") - $(field start_rss_kb "$out") ))

    out=$("$starter" random "$file")
    random_times="$random_times $(field start_ms "$out")"
    random_added=$(( $(field peak_rss_kb "$out") - $(field start_rss_kb "$out") ))
    i=$((i + 1))
done

median() { echo "$@" | tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
minimum() { echo "$@" | tr ' ' '\n' | sort -n | head -1; }
ratio() { echo "$1 $2" | awk '{ printf "%.2f", $1 / $2 }'; }
of_file() { echo "$1 $size" | awk '{ printf "%.2f", $1 * 1024 / $2 }'; }

size=$(stat -c %s "$file")
ga=$(median $grep_all) gl=$(median $grep_lesson)
rd=$(median $read_times) ls=$(median $lesson_times) rw=$(median $random_times)
echo "file:          $file ($size bytes, $entries entries), medians of $runs runs"
echo "grep -c '':                 median $ga ms, best $(minimum $grep_all) ms (whole process)"
echo "grep -cxE '[dferjkui]+':    median $gl ms, best $(minimum $grep_lesson) ms (whole process)"
echo "readDataFile:               median $rd ms = $(ratio "$rd" "$ga") x grep -c ''; adds $read_added kB = $(of_file $read_added) x file size"
echo "lesson 1 start:             median $ls ms = $(ratio "$ls" "$gl") x grep -cxE (goal 0.6); adds $lesson_added kB = $(of_file $lesson_added) x file size (goal 1.1)"
echo "random Polish words start:  median $rw ms = $(ratio "$rw" "$ga") x grep -c '' (goal 1.0); adds $random_added kB = $(of_file $random_added) x file size (goal 1.35)"
