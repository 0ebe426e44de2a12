#!/usr/bin/env bash
# The whole-program benchmark report: builds Release with the benchmarks, runs every benchmark
# of bench/ briefly, and measures the real binary under Xvfb with the Polish layout, as a
# learner starts and uses it (medians of RUNS runs, default 5). Prints one Markdown table.
# Usage: bench/report.sh [build dir]        (default: build-bench in the repository)
#   BASELINE=file       a table this script printed before: its values become a "before" column.
#   BEFORE_BUILD=dir    a build of an earlier tree (targets kalvo and files): its kalvo is run
#                       too, run for run in turn with this one, for the "before" column of the
#                       real binary's rows, so that both meet the same load of the machine.
#   RUNS=n              runs of the real binary (5).
#   BINARY_ONLY=1       only the real binary's rows: no benchmark is built or run.
# Needs what scripts/install-deps.sh installs (xev comes with x11-utils) and perl.
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$src/build-bench}")
runs=${RUNS:-5}
baseline=${BASELINE:-}
before_build=${BEFORE_BUILD:+$(realpath -m "$BEFORE_BUILD")}
say() { echo "report: $*" >&2; }
die() {
    echo "report: $*" >&2
    exit 1
}

for tool in Xvfb xdotool setxkbmap xev perl stdbuf iconv; do
    command -v "$tool" >/dev/null || die "missing $tool: run scripts/install-deps.sh"
done
locale -a | grep -qx 'pl_PL.utf8' || die "locale pl_PL.UTF-8 is missing: run scripts/install-deps.sh"
[ -z "$before_build" ] || [ -x "$before_build/kalvo" ] || die "no kalvo in $before_build"

work=$(mktemp -d)
# Processes of ours still running: Xvfb and those of the run under way.
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# ---- Build: the program, its data and every benchmark target of bench/CMakeLists.txt.
benchmarks=$(sed -n 's/^add_executable(\([A-Za-z0-9_]*\) .*/\1/p' "$src/bench/CMakeLists.txt")
[ -z "${BINARY_ONLY:-}" ] || benchmarks=""
say "building in $build"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVO_BENCH=ON \
    >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; die "configure failed"; }
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target kalvo files $benchmarks >>"$work/build.log" 2>&1 ||
    { tail -50 "$work/build.log" >&2; die "build failed"; }

# ---- The table: rows of measure, value, target, printed at the end.
rows=()
# measure, value, target and, for the real binary's rows with BEFORE_BUILD, the value before.
row() { rows+=("$1|$2|$3|${4:-}"); }
median() { tr ' ' '\n' | awk 'NF { v[++n] = $1 } END { if (n) print v[int((n + 1) / 2)] }'; }
sorted_median() { tr ' ' '\n' | awk 'NF' | sort -g | median; }
field() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }

# ---- Google Benchmark programs: each benchmark's time per iteration and its counters.
export XDG_RUNTIME_DIR=$work/xdg
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
if [ -z "${BINARY_ONLY:-}" ]; then
for b in $benchmarks; do
    case $b in *_bench) ;; *) continue ;; esac
    say "running $b"
    # The class server's benchmarks need a server of their own.
    server=()
    case $b in classroom_bench | sync_keystroke_bench) server=("$src/scripts/with-postgres.sh") ;; esac
    (cd "$build/bench" && QT_QPA_PLATFORM=offscreen "${server[@]}" "./$b" --benchmark_min_time=0.05 \
        --benchmark_color=false 2>/dev/null) >"$work/$b.txt" || die "$b failed"
    # "BM_Name  time unit  cpu unit  iterations  counter=value ..."; of repetitions, their mean
    # and standard deviation ("BM_Name/iterations:n/repeats:m_mean"), with the processor time
    # of the benchmark's thread beside the time, which other threads may stretch.
    while read -r name time unit cpu cpu_unit _ counters; do
        case $name in *_median | *_cv) continue ;; esac
        if [[ $name =~ ^(.*)/iterations:[0-9]+/repeats:[0-9]+(_[a-z]+)$ ]]; then
            name=${BASH_REMATCH[1]}${BASH_REMATCH[2]}
            counters="cpu $cpu $cpu_unit${counters:+ $counters}"
        fi
        goal="—"
        case "$b $name" in
        "course_bench BM_CourseLesson/"*) goal="≤ 30 ms" ;;
        "classroom_bench BM_ClassWindowOpens"*) goal="≤ 300 ms" ;;
        "key_tally_bench BM_TallyKey/"*) goal="≤ 5 µs, allocations=0" ;;
        "course_view_bench BM_PaintCourseKeyboard/"*) goal="≤ 5 ms" ;;
        "course_view_bench BM_OpenCourseView"*) goal="≤ 100 ms" ;;
        esac
        row "$b ${name%/iterations:*}" "$time $unit${counters:+ ($counters)}" "$goal"
    done < <(grep '^BM_' "$work/$b.txt")
done

# ---- The drivers that print their own figures, and the scripts around them.
say "running read_data_file_vs_grep.sh"
RUNS=$runs sh "$src/bench/read_data_file_vs_grep.sh" "$build" >"$work/vsgrep.txt" 2>&1 ||
    { cat "$work/vsgrep.txt" >&2; die "read_data_file_vs_grep.sh failed"; }
# "label:   figures (goal x) ..." lines; the goals go to the target column.
while IFS= read -r line; do
    label=${line%%:*}
    value=$(echo "${line#*:}" | sed 's/ *(goal [^)]*)//g; s/^ *//')
    # "... = 0.25 x grep -cxE (goal 0.6); adds ... = 0.01 x file size (goal 1.1)"
    goals=$(echo "$line" | { grep -o 'x [^=;]* (goal [^)]*)' || true; } |
        sed 's/^x \(.*\) (goal \(.*\))$/≤ \2 x \1/' | paste -sd ';' - | sed 's/;/; /g')
    case $label in
    readDataFile* | "lesson 1 start" | "random Polish words start")
        row "Polish dictionary: $label" "$value" "${goals:-—}"
        ;;
    esac
done <"$work/vsgrep.txt"

say "running text_file_exercise.sh"
RUNS=1 sh "$src/bench/text_file_exercise.sh" "$build" >"$work/textfile.txt" 2>&1 ||
    { cat "$work/textfile.txt" >&2; die "text_file_exercise.sh failed"; }
while IFS= read -r line; do
    label=${line%%:*}
    case $label in open | restart | "peak RSS" | "line advance")
        value=${line#*:}
        row "100 MB text file: $label" "${value#"${value%%[! ]*}"}" "—"
        ;;
    esac
done <"$work/textfile.txt"

say "running long_session_once (100,000 keystrokes)"
(cd "$build/bench" && ./long_session_once 2>/dev/null) >"$work/session.txt" || die "long_session_once failed"
row "100,000 keystrokes offscreen: RSS after 10k / 50k / 100k" \
    "$(mib "$(field rss_kb_after_10000 "$work/session.txt")") / $(mib "$(field rss_kb_after_50000 "$work/session.txt")") / $(mib "$(field rss_kb_after_100000 "$work/session.txt")") ($(field exercises "$work/session.txt") exercises)" \
    "flat"

# A driver added to bench/ without a step here would go unmeasured: the table says so.
for b in $benchmarks; do
    case $b in
    *_bench | read_data_file_once | generation_start_once | text_file_exercise_once | long_session_once) ;;
    *) row "$b" "not run: no step of this report runs it" "—" ;;
    esac
done
fi

# ---- The real binary under Xvfb.
say "starting Xvfb"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || die "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
setxkbmap -display "$DISPLAY" pl

# Processor time of a process so far, in ms: the run time of its threads in ns. utime + stime of
# /proc/PID/stat count the same time, but in 10 ms ticks: too coarse for 1 ms a second.
cpu_ms() { cat "/proc/$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.3f\n", ns / 1e6 }'; }
# Its part in user space (utime, in 10 ms ticks), in ms. On a virtual machine the kernel's part
# of each system call and switch of threads grows with the load of the host; this part less so.
tck=$(getconf CLK_TCK)
user_ms() { awk -v t="$tck" '{ sub(/^.*\) /, ""); print $12 * 1000 / t }' "/proc/$1/stat"; }
now() { perl -MTime::HiRes=time -e 'printf "%.6f\n", time'; }
# Processor time of process $1 a second over the next $2 seconds, in ms: all of it, then its
# part in user space.
cpu_rates() {
    local c0 c1 u0 u1 w0 w1
    c0=$(cpu_ms "$1") u0=$(user_ms "$1") w0=$(now)
    sleep "$2"
    c1=$(cpu_ms "$1") u1=$(user_ms "$1") w1=$(now)
    awk -v c0="$c0" -v c1="$c1" -v u0="$u0" -v u1="$u1" -v a="$w0" -v b="$w1" \
        'BEGIN { printf "%.3f %.3f\n", (c1 - c0) / (b - a), (u1 - u0) / (b - a) }'
}
elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }

# The first 200 characters of the exercise a text file gives: the text flattened (CR, LF and
# TAB become spaces) and cut into lines of at most 60 as the program cuts it, in UTF-8.
exercise_text() {
    tr '\r\n\t' '   ' <"$1" | LC_ALL=C awk '{
        text = $0; out = ""
        while (length(text) > 0) {
            take = length(text) < 60 ? length(text) : 60
            window = substr(text, 1, take); space = 0
            for (i = take; i >= 1; --i) if (substr(window, i, 1) == " ") { space = i; break }
            if (space) take = space
            len = take
            if (len > 1 && substr(text, len, 1) == " ") --len
            out = out substr(text, 1, len)
            text = substr(text, take + 1)
        }
        printf "%s", substr(out, 1, 200)
    }' | iconv -f CP1250 -t UTF-8
}
typed=$(exercise_text "$src/Files/jesien.txt")
[ "$(printf '%s' "$typed" | iconv -f UTF-8 -t CP1250 | wc -c)" -eq 200 ] || die "jesien.txt is too short"

# Size of the mappings in a smaps file, by kind, in kB: "kind kB" lines.
smaps_kinds() {
    awk -v exe="$2" '
        /^[0-9a-f]+-[0-9a-f]+ / {
            path = ""
            for (i = 6; i <= NF; ++i) path = path (i > 6 ? " " : "") $i
            if (path == "") kind = "anonymous (malloc arenas, images)"
            else if (path == "[heap]") kind = "heap"
            else if (path ~ /^\[/) kind = "stacks and kernel pages"
            else if (path ~ /libQt6/) kind = "Qt libraries"
            else if (path ~ /libicu/) kind = "ICU libraries"
            else if (path ~ /\.(ttf|otf|pfb|pcf)/ || path ~ /fontconfig/) kind = "fonts and font caches"
            else if (path ~ /memfd:|SYSV|\/dev\/shm/) kind = "X shared memory"
            else if (path ~ /locale/) kind = "locale data"
            else if (path ~ /\.so/) kind = "other shared libraries"
            else if (index(path, exe) == 1) kind = "the program"
            else kind = "other files"
            next
        }
        /^Rss:/ { rss[kind] += $2 }
        END { for (k in rss) print rss[k] "\t" k }' "$1"
}
# The biggest single files mapped: "kB name" lines.
smaps_files() {
    awk '
        /^[0-9a-f]+-[0-9a-f]+ / { path = $6; next }
        /^Rss:/ && path != "" { rss[path] += $2 }
        END { for (p in rss) print rss[p] "\t" p }' "$1" | sort -rn | head -"$2" |
        awk -F'\t' '{ n = split($2, p, "/"); printf "%s%s %.1f", (NR > 1 ? ", " : ""), p[n], $1 / 1024 }'
}

# One run of the real binary of the build $2: times of the start, memory, processor time
# paused, running and per keystroke. Writes "name value" lines to $1.
run_once() {
    local out=$1 from=$2 dir i
    dir=$(mktemp -d -p "$work")
    mkdir -p "$dir/run" "$dir/home" "$dir/xdg"
    chmod 700 "$dir/xdg"
    cp -r "$from/Files" "$dir/run/Files"
    # Map and unmap of top-level windows, time-stamped as they arrive.
    stdbuf -oL xev -display "$DISPLAY" -root -event substructure 2>/dev/null \
        > >(perl -MTime::HiRes=time -ne 'BEGIN { $| = 1 } printf "%.6f %s", time, $_' >"$dir/xev.log") &
    local logger=$!
    pids=("${pids[0]}" "$logger")
    sleep 0.3
    (
        cd "$dir/run"
        for v in $(compgen -e | grep '^LC_'); do unset "$v"; done
        HOME="$dir/home" XDG_DATA_HOME="$dir/home/.local/share" XDG_RUNTIME_DIR="$dir/xdg" \
            LANG=pl_PL.UTF-8 QT_QPA_PLATFORM=xcb \
            exec perl -MTime::HiRes=time -e 'open(my $f, ">", shift) or die; printf $f "%.6f\n", time;
                close $f; exec @ARGV or die' "$dir/t0" "$from/kalvo" >"$dir/kalvo.log" 2>&1
    ) &
    local kalvo=$!
    pids+=("$kalvo")

    # Splash mapped, splash unmapped, main window mapped: the first map, its unmap, the next map.
    local events=""
    for _ in $(seq 300); do
        events=$(awk '
            # "time MapNotify event, serial n, synthetic NO, window root," then
            # "time     event root, window id, override NO"
            $2 == "MapNotify" { t = $1; getline; sub(/,$/, "", $5)
                                if (!splash) { splash = $5; mapped = t }
                                else if (unmapped && !main) { main = $5; shown = t } }
            $2 == "UnmapNotify" && $7 == "NO," { t = $1; getline; sub(/,$/, "", $5)
                                                 if ($5 == splash && !unmapped) unmapped = t }
            END { if (shown) print mapped, unmapped, shown, main }' "$dir/xev.log")
        [ -n "$events" ] && break
        sleep 0.05
    done
    [ -n "$events" ] || die "the main window did not appear"
    local t_map t_unmap t_main main_id t0
    read -r t_map t_unmap t_main main_id <<<"$events"
    t0=$(cat "$dir/t0")
    local window
    for _ in $(seq 40); do
        window=$(xdotool search --onlyvisible --name '^Kalvo 1.3$' | head -n 1)
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ "$((window))" -eq "$((main_id))" ] ||
        die "the window mapped after the splash ($main_id) is not 'Kalvo 1.3' ($window): $(grep Notify -A1 "$dir/xev.log")"
    {
        echo "start_to_splash_ms $(elapsed_ms "$t0" "$t_map")"
        echo "splash_shown_ms $(elapsed_ms "$t_map" "$t_unmap")"
        echo "splash_to_window_ms $(elapsed_ms "$t_unmap" "$t_main")"
        echo "start_to_window_ms $(elapsed_ms "$t0" "$t_main")"
    } >"$out"

    # Idle main window, no exercise: from 1 s to 5 s after it appeared; then the memory.
    sleep 1
    local idle paused paused_user running running_user
    read -r idle _ <<<"$(cpu_rates "$kalvo" 4)"
    echo "idle_ms_per_s $idle" >>"$out"
    echo "rss_kb $(awk '/^VmRSS:/ { print $2 }' "/proc/$kalvo/status")" >>"$out"
    cp "/proc/$kalvo/smaps" "$dir/smaps"
    smaps_kinds "$dir/smaps" "$from/kalvo" | awk -F'\t' '{ k = $2; gsub(/ /, "_", k); print "kind_" k, $1 }' >>"$out"
    echo "files $(smaps_files "$dir/smaps" 6)" >>"$out"

    # A text file opened through "&Zaawansowany" > "&Dowolny plik": paused, STOP blinking.
    xdotool windowfocus --sync "$window"
    xdotool key --delay 150 alt+z d
    timeout 10 xdotool search --sync --onlyvisible --name '^Otw' >/dev/null || die "no file dialog"
    sleep 0.5
    xdotool type --delay 30 Files/jesien.txt
    xdotool key Return
    sleep 1.5
    xdotool windowfocus --sync "$window"
    sleep 0.5
    read -r paused paused_user <<<"$(cpu_rates "$kalvo" 10)"
    echo "paused_ms_per_s $paused" >>"$out"
    echo "paused_user_ms_per_s $paused_user" >>"$out"

    # "&Opcje" > auto-stop off: the paused exercise runs on with nobody typing.
    xdotool key --delay 150 alt+o p
    sleep 0.5
    xdotool windowfocus --sync "$window"
    sleep 1
    read -r running running_user <<<"$(cpu_rates "$kalvo" 10)"
    echo "running_ms_per_s $running" >>"$out"

    # 200 characters of the text at a human pace (about 85 ms a key), less what running costs
    # without keys over the same time.
    local c0 c1 u0 u1 w0 w1
    c0=$(cpu_ms "$kalvo") u0=$(user_ms "$kalvo") w0=$(now)
    xdotool type --delay 160 "$typed"
    sleep 0.5
    c1=$(cpu_ms "$kalvo") u1=$(user_ms "$kalvo") w1=$(now)
    {
        echo "key_ms $(awk -v c0="$c0" -v c1="$c1" -v a="$w0" -v b="$w1" -v r="$running" 'BEGIN { printf "%.3f", ((c1 - c0) - r * (b - a)) / 200 }')"
        echo "key_user_ms $(awk -v c0="$u0" -v c1="$u1" -v a="$w0" -v b="$w1" -v r="$running_user" 'BEGIN { printf "%.3f", ((c1 - c0) - r * (b - a)) / 200 }')"
        echo "typing_s $(awk -v a="$w0" -v b="$w1" 'BEGIN { printf "%.1f", b - a }')"
    } >>"$out"
    kill "$kalvo" "$logger" 2>/dev/null || true
    wait "$kalvo" 2>/dev/null || true
    wait "$logger" 2>/dev/null || true
    pids=("${pids[0]}")
}

for i in $(seq "$runs"); do
    say "real binary, run $i of $runs"
    if [ -z "$before_build" ]; then
        run_once "$work/run$i.txt" "$build"
    elif [ $((i % 2)) -eq 1 ]; then
        run_once "$work/before$i.txt" "$before_build"
        run_once "$work/run$i.txt" "$build"
    else
        run_once "$work/run$i.txt" "$build"
        run_once "$work/before$i.txt" "$before_build"
    fi
done
# Median of one figure over the runs named $runs_of, and the median with the lowest and highest.
runs_of=run
med() { for i in $(seq "$runs"); do field "$1" "$work/$runs_of$i.txt"; done | sorted_median; }
spread() {
    local v
    v=$(for i in $(seq "$runs"); do field "$1" "$work/$runs_of$i.txt"; done | sort -g | tr '\n' ' ')
    awk -v v="$v" -v d="$2" -v u="$3" 'BEGIN {
        n = split(v, a, " ")
        printf "%.*f %s (runs %.*f–%.*f)", d, a[int((n + 1) / 2)], u, d, a[1], d, a[n] }'
}
# The real binary's rows, "measure|value|target", from the runs named $runs_of.
kalvo_rows() {
    echo "kalvo: start → splash mapped|$(spread start_to_splash_ms 1 ms)|—"
    echo "kalvo: splash shown (mapped → unmapped)|$(med splash_shown_ms) ms|—"
    echo "kalvo: splash unmapped → main window mapped|$(spread splash_to_window_ms 1 ms)|≤ 100 ms"
    echo "kalvo: start → main window mapped (the splash cannot be skipped)|$(spread start_to_window_ms 1 ms)|—"
    echo "kalvo: RSS 5 s after the main window|$(mib "$(med rss_kb)")|≤ 32 MiB"
    awk '/^kind_/ { print $1 }' "$work/$runs_of"*.txt | sort -u | while read -r kind; do
        kb=$(med "$kind")
        label=${kind#kind_}
        echo "$kb ${label//_/ }"
    done | sort -rn | while read -r kb label; do echo "kalvo: RSS of $label|$(mib "$kb")|—"; done
    echo "kalvo: RSS of the biggest files, MiB (run 1)|$(cut -d' ' -f2- <<<"$(grep '^files ' "$work/${runs_of}1.txt")")|—"
    echo "kalvo: processor time, main window idle|$(med idle_ms_per_s) ms/s|—"
    echo "kalvo: processor time, exercise paused (STOP blinking)|$(spread paused_ms_per_s 2 ms/s)|≤ 1.0 ms/s"
    echo "kalvo: processor time, exercise running, nobody typing (auto-stop off)|$(spread running_ms_per_s 2 ms/s)|—"
    echo "kalvo: processor time per keystroke (200 keys, ~85 ms apart, less running cost)|$(spread key_ms 3 ms)|≤ 0.8 ms"
    echo "kalvo: of which in user space, exercise paused|$(spread paused_user_ms_per_s 2 ms/s)|—"
    echo "kalvo: of which in user space, per keystroke|$(spread key_user_ms 3 ms)|—"
}
runs_of=run kalvo_rows >"$work/after.rows"
[ -z "$before_build" ] || runs_of=before kalvo_rows >"$work/before.rows"
while IFS='|' read -r measure value target; do
    b=""
    [ -z "$before_build" ] || b=$(awk -F'|' -v m="$measure" '$1 == m { print $2; exit }' "$work/before.rows")
    row "$measure" "$value" "$target" "${b:-—}"
done <"$work/after.rows"

# ---- The table.
before() {
    [ -n "$baseline" ] || return 0
    awk -F' \\| ' -v m="$1" '{ sub(/^\| /, "", $1) } $1 == m { print $2; exit }' "$baseline"
}
echo
if [ -n "$baseline" ] || [ -n "$before_build" ]; then
    echo "| measure | before | after | target |"
    echo "|---|---|---|---|"
else
    echo "| measure | value | target |"
    echo "|---|---|---|"
fi
for r in "${rows[@]}"; do
    IFS='|' read -r measure value target b <<<"$r"
    if [ -n "$baseline" ] || [ -n "$before_build" ]; then
        [ -n "$b" ] || b=$(before "$measure")
        echo "| $measure | ${b:-—} | $value | $target |"
    else
        echo "| $measure | $value | $target |"
    fi
done
