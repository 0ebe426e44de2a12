#!/usr/bin/env bash
# The learner's history on the real program under Xvfb: recording turned on in the options, the
# same short text typed three times with "ł" typed as "l", then the history window (its CSV
# export read back with Python's csv module), the heat map on the AltGr layer, where the key of
# "ł" alone takes the top colour of the scale, and the weak-keys drill.
# Screenshots are kept in $E2E_SHOTS when it is set.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

history="$E2E_DIR/home/.local/share/kalvo/progress.sqlite"

# Pixels of the top colour of the scale (viridis yellow) inside window $2 of screenshot $1: the
# legend's end holds a dozen, a key's frame about 120.
yellow_in() {
    eval "$(xdotool getwindowgeometry --shell "$2")"
    convert "$1" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -fill black +opaque 'rgb(253,231,37)' \
        -fill white -opaque 'rgb(253,231,37)' -format '%[fx:int(mean*w*h+0.5)]' info:
}

printf '\xc5\x82\xc4\x85ka \xc5\x82za\n' >"$E2E_DIR/run/laka.txt" # "łąka łza"

[ -e "$history" ] && fail "a history file exists before recording was turned on"
# "&Opcje" > "Z&apisuj postępy"
xdotool key --delay 150 alt+o a
sleep 0.5
[ -f "$history" ] || fail "turning recording on made no history file"

for round in 1 2 3; do
    e2e_open_file laka.txt
    # "l" where "ł" is due, once per exercise, and the rest right.
    xdotool type --delay 160 'l'
    xdotool type --delay 160 'ąka łza'
    e2e_wait_window 'Wyniki' >/dev/null || fail "no results box in round $round"
    xdotool key Return
    sleep 0.5
    xdotool windowfocus --sync "$E2E_WINDOW"
done

# "Po&stępy" > "&Historia wyników", then "Eksportuj CSV…" into the program's folder.
xdotool key --delay 150 alt+s h
history_window=$(e2e_wait_window 'Historia wyników') || fail "no history window"
shot history >/dev/null
xdotool key alt+e
e2e_wait_window 'Eksportuj CSV' >/dev/null ||
    fail "no save dialog"
xdotool type --delay 30 "$E2E_DIR/run/wyniki.csv"
xdotool key Return
sleep 1
python3 - "$E2E_DIR/run/wyniki.csv" <<'PY' || fail "the exported CSV does not hold the three results"
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f))
header, body = rows[0], rows[1:]
assert len(body) == 3, rows
errors = header.index('Błędy')
kind = header.index('Ćwiczenie')
assert all(r[errors] == '1' for r in body), body
assert all(r[kind] == 'laka.txt' for r in body), body
PY
xdotool windowfocus --sync "$history_window"
xdotool key Escape
sleep 0.5

# "Po&stępy" > "&Mapa błędów": nothing at the top of the scale in the plain layer; on the AltGr
# layer the key of "ł", mistyped every time.
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key --delay 150 alt+s m
map=$(e2e_wait_window 'Mapa błędów') || fail "no heat map window"
plain=$(yellow_in "$(shot heatmap_plain)" "$map")
[ "$plain" -lt 40 ] || fail "keys at the top of the scale on the plain layer: $plain pixels"
xdotool key alt+a
sleep 0.5
altgr=$(yellow_in "$(shot heatmap_altgr)" "$map")
[ "$altgr" -gt 100 ] || fail "the key of ł is not at the top of the scale on the AltGr layer: $altgr pixels"
xdotool key Escape
sleep 0.5

# "Po&stępy" > "&Słabe klawisze": an exercise starts, made of words with "ł".
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key --delay 150 alt+s s
sleep 1.5
shot weak_keys >/dev/null
xdotool search --onlyvisible --name '^(Error|Słabe klawisze)$' >/dev/null &&
    fail "the weak-keys drill showed a message instead of an exercise"
echo "progress: ok"
