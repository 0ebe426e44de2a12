#!/usr/bin/env bash
# Times the real program from the last key of an exercise to its results box, with the history
# file free and with another program (the sqlite3 tool) holding it in BEGIN EXCLUSIVE, under Xvfb
# with the Polish layout and recording on. Prints the median and the slowest of RUNS (5) of each.
# Usage: bench/locked_store_finish.sh [build dir]      (BEFORE_BUILD=dir times an earlier build
# first; the build dir needs kalvo and Files)
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
if [ -n "${BEFORE_BUILD:-}" ]; then
    echo "before ($BEFORE_BUILD):"
    BEFORE_BUILD= "$0" "$BEFORE_BUILD"
    echo "after ($build):"
fi
runs=${RUNS:-5}
source "$(dirname "$0")/../tests/e2e/lib.sh"
command -v sqlite3 >/dev/null || fail "sqlite3 is missing: run scripts/install-deps.sh"
e2e_start "$build"
history="$E2E_DIR/home/.local/share/kalvo/progress.sqlite"
results() { sqlite3 -cmd '.timeout 10000' "$history" "SELECT COUNT(*) FROM exercises"; }

# Milliseconds from the last key to the results box, polled every 10 ms or so.
last_key_to_results() {
    xdotool key ctrl+r
    sleep 0.3
    xdotool type --delay 160 'ab'
    local start now
    start=$(date +%s%N)
    xdotool key c
    for _ in $(seq 3000); do
        if xdotool search --onlyvisible --name '^Wyniki$' >/dev/null 2>&1; then
            now=$(date +%s%N)
            echo $(((now - start) / 1000000))
            return 0
        fi
        sleep 0.005
    done
    fail "no results box"
}

# Closes the results box and anything shown after it (an earlier build's "database is locked").
close_boxes() {
    sleep 0.3
    local w
    for _ in 1 2 3; do
        for w in $(xdotool search --onlyvisible --name '^(Wyniki|Kalvo 1.3)$' 2>/dev/null); do
            [ "$w" = "$E2E_WINDOW" ] && continue
            xdotool windowfocus --sync "$w" 2>/dev/null || continue
            xdotool key Return
            sleep 0.3
        done
    done
    xdotool windowfocus --sync "$E2E_WINDOW"
}

stats() { tr ' ' '\n' | sort -n | awk 'NF { v[++n] = $1 } END { printf "median %d ms, slowest %d ms", v[int((n + 1) / 2)], v[n] }'; }

printf 'abc\n' >"$E2E_DIR/run/abc.txt"
xdotool key --delay 150 alt+o a
sleep 0.5
[ -f "$history" ] || fail "turning recording on made no history file"
e2e_open_file abc.txt

free=""
for _ in $(seq "$runs"); do
    free="$free $(last_key_to_results)"
    close_boxes
done

locked=""
mkfifo "$E2E_DIR/sql"
for _ in $(seq "$runs"); do
    before=$(results)
    sqlite3 "$history" <"$E2E_DIR/sql" >"$E2E_DIR/sql.out" 2>&1 &
    sqlite_pid=$!
    exec 4>"$E2E_DIR/sql"
    echo "BEGIN EXCLUSIVE; SELECT 'held';" >&4
    for _ in $(seq 100); do grep -q held "$E2E_DIR/sql.out" && break; sleep 0.05; done
    locked="$locked $(last_key_to_results)"
    close_boxes
    echo "COMMIT;" >&4
    exec 4>&-
    wait "$sqlite_pid"
    # The result of this run reaches the history before the next run locks it again.
    for _ in $(seq 100); do [ "$(results)" -gt "$before" ] && break; sleep 0.1; done
done
echo "last key → results box, history free:   $(echo "$free" | stats)   (${free# })"
echo "last key → results box, history locked: $(echo "$locked" | stats)   (${locked# })"
echo "results in the history: $(results) of $((2 * runs))"
