#!/usr/bin/env bash
# Finishing exercises while another program (the sqlite3 tool) holds the history file in
# BEGIN EXCLUSIVE: the results box comes without the lock's wait, the window goes on taking keys
# (a second exercise, restarted with Ctrl+R), the status bar says the results wait, and once the
# lock is gone both results are in the file, once each, and the status bar says nothing more.
# Screenshots are kept in $E2E_SHOTS when it is set.
source "$(dirname "$0")/lib.sh"
command -v sqlite3 >/dev/null || fail "sqlite3 is missing: run scripts/install-deps.sh"
e2e_start "$1"

history="$E2E_DIR/home/.local/share/kalvo/progress.sqlite"
count() { sqlite3 -cmd '.timeout 5000' "$history" "SELECT COUNT(*), COUNT(DISTINCT uid) FROM exercises"; }

# Dark pixels of the status bar's note, right of its 400-pixel panel on the bar's 19 rows at the
# bottom of the window.
note_ink() {
    e2e_geometry
    convert "$1" -crop "300x15+$((WX + 406))+$((WY + WH - 17))" +repage -colorspace gray \
        -threshold 40% -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Types the exercise's text and waits for its results box; prints how long the box took after
# the last key, in milliseconds.
type_until_results() {
    xdotool type --delay 160 'ab'
    local start now
    start=$(date +%s%N)
    xdotool key c
    for _ in $(seq 1000); do
        if xdotool search --onlyvisible --name '^Wyniki$' >/dev/null 2>&1; then
            now=$(date +%s%N)
            echo $(((now - start) / 1000000))
            return 0
        fi
        sleep 0.01
    done
    return 1
}

# Closes the results box and gives the main window the keyboard back.
close_results() {
    local box
    box=$(xdotool search --onlyvisible --name '^Wyniki$' | head -n 1)
    xdotool windowfocus --sync "$box"
    xdotool key Return
    sleep 0.5
    xdotool search --onlyvisible --name '^Wyniki$' >/dev/null 2>&1 && fail "the results box stayed open"
    xdotool windowfocus --sync "$E2E_WINDOW"
}

printf 'abc\n' >"$E2E_DIR/run/abc.txt"
# "&Opcje" > "Z&apisuj postępy"
xdotool key --delay 150 alt+o a
sleep 0.5
[ -f "$history" ] || fail "turning recording on made no history file"
e2e_open_file abc.txt
[ "$(note_ink "$(shot before)")" -eq 0 ] || fail "the status bar has a note before anything waits"

# sqlite3 holds the file until it is told to commit.
mkfifo "$E2E_DIR/sql"
sqlite3 "$history" <"$E2E_DIR/sql" >"$E2E_DIR/sql.out" 2>&1 &
E2E_PIDS+=($!)
sqlite_pid=$!
exec 4>"$E2E_DIR/sql"
echo "BEGIN EXCLUSIVE; SELECT 'held';" >&4
for _ in $(seq 100); do grep -q held "$E2E_DIR/sql.out" && break; sleep 0.05; done
grep -q held "$E2E_DIR/sql.out" || fail "sqlite3 did not take the lock: $(cat "$E2E_DIR/sql.out")"

ms=$(type_until_results) || fail "no results box while the history was locked"
echo "results box ${ms} ms after the last key, history locked"
# The busy wait it replaces took five seconds.
[ "$ms" -lt 4000 ] || fail "the results box waited $ms ms for the locked history"
close_results
xdotool search --onlyvisible --name '^Kalvo 1.3$' | grep -vx "$E2E_WINDOW" >/dev/null &&
    fail "a second box followed the results"

# The window goes on: the same text again, typed to its end, while the lock lasts.
xdotool key ctrl+r
sleep 0.5
type_until_results >/dev/null || fail "no results box for the second exercise"
close_results
sleep 0.5
ink=$(note_ink "$(shot waiting)")
[ "$ink" -gt 40 ] || fail "the status bar does not say that the results wait ($ink dark pixels)"
[ -s "$history.pending" ] || fail "no journal of the waiting results beside the history"
kill -0 "$sqlite_pid" 2>/dev/null || fail "sqlite3 let go of the lock too early"

echo "COMMIT;" >&4
exec 4>&-
for _ in $(seq 100); do
    [ "$(count)" = "2|2" ] && [ ! -e "$history.pending" ] && break
    sleep 0.1
done
[ "$(count)" = "2|2" ] || fail "the history holds $(count) results (count|distinct ids), not 2|2"
[ -e "$history.pending" ] && fail "the journal stayed after the results were written"
sleep 0.5
ink=$(note_ink "$(shot written)")
[ "$ink" -eq 0 ] || fail "the status bar still has a note once the results are written ($ink)"
echo "locked store: ok"
