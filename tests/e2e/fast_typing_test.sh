#!/usr/bin/env bash
# Typing faster than the 50 ms key flash allows: the keys queue up behind their flashes, and the
# exercise clock must still count the time that really passed. A text file of about 300
# characters is typed at over 40 keys a second; the time counted, read back from the results
# box, must match the wall clock from the first key to the box within one clock step.
# A screenshot of the results is kept in $E2E_SHOTS when it is set.
source "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null && command -v xset >/dev/null ||
    fail "xclip or xset is missing: run scripts/install-deps.sh"
e2e_start "$1"
# A key whose release a busy machine holds back past the repeat delay would be typed twice.
xset r off

step_ms=400 # one step of the exercise clock
slack_ms=350 # a busy machine: starting xdotool, noticing the box, late timers

# Lines of ten five-letter words are 59 characters: the text wraps at 60 after each of them
# and drops the space there. The last word stands alone, so nothing else is dropped.
words=(kotek domek ramka lasek mleko rybka sowka skarb kwiat jajko
    wiatr zorza rzeka morze pszen ogien)
lines=()
for l in 0 1 2 3 4; do
    line=""
    for w in 0 1 2 3 4 5 6 7 8 9; do
        word=${words[$(((l * 7 + w * 3) % 16))]}
        line+="${line:+ }${word:0:5}"
    done
    lines+=("$line")
done
last=koniec
text="$(printf '%s ' "${lines[@]}")$last"
typed="$(printf '%s' "${lines[@]}")$last"
printf '%s' "$text" >"$E2E_DIR/run/szybki.txt"
keys=${#typed}

# "&Zaawansowany" > "&Dowolny plik", then the name typed into the dialog.
xdotool key --delay 150 alt+z d
timeout 10 xdotool search --sync --onlyvisible --name '^Otw' >/dev/null || fail "no file dialog"
sleep 0.5
xdotool type --delay 30 szybki.txt
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Otw' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Otw' >/dev/null && fail "the file dialog did not close"
xdotool windowfocus --sync "$E2E_WINDOW"
sleep 0.5

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The exercise clock starts at the first key; the results box shows as the last key is taken.
start=$(now_ms)
xdotool type --delay 40 "$typed" &
typist=$!
E2E_PIDS+=("$typist")
box=""
# At 20 keys a second the keys alone take $keys * 50 ms; allow as much again for a busy machine.
deadline=$((start + keys * 100 + 5000))
while [ "$(now_ms)" -lt "$deadline" ]; do
    box=$(xdotool search --onlyvisible --name '^Wyniki$' 2>/dev/null | head -n 1) && [ -n "$box" ] && break
    sleep 0.02
done
end=$(now_ms)
[ -n "$box" ] || fail "no results box $(((end - start) / 1000)) s after the first of $keys keys"
wait "$typist" || fail "xdotool type failed"
wall=$((end - start))
sleep 0.3
e2e_shot "$shots/fast-typing-results.png"

# The box's text can be selected.
results=$(e2e_box_text "$box" "na minut")
echo "$results"

# "Błędy: E w N znakach napisanych - P %", "Prędkość: S znaków na minutę.", "WPM: W słów ..."
errors="" typed_count=""
read -r errors typed_count < <(sed -nE 's/^.*: ([0-9]+) w ([0-9]+) znakach napisanych.*$/\1 \2/p' \
    <<<"$results") || true
speed=$(sed -nE 's/^Pr.*: ([0-9]+) znak.* na minut.*$/\1/p' <<<"$results" | head -n 1)
wpm=$(sed -nE 's/^WPM: ([0-9]+) .*$/\1/p' <<<"$results")
effective=$(sed -nE 's/^Faktyczna.*: ([0-9]+) znak.* na minut.*$/\1/p' <<<"$results")
[ -n "$errors" ] && [ -n "$typed_count" ] && [ -n "$speed" ] && [ -n "$wpm" ] && [ -n "$effective" ] ||
    fail "the results box text is not as expected"
[ "$typed_count" -eq "$keys" ] || fail "$typed_count characters typed of $keys sent"
[ "$errors" -eq 0 ] || fail "$errors errors in a text typed without one"
[ "$speed" -gt 0 ] || fail "speed 0 after $wall ms of typing"

# The speed is characters * 60000 / time counted, rounded down. The clock counts steps of
# 400 ms, the first of them as a whole second: its time is a multiple of 200 ms, at least 1000.
counted=""
for ((ms = 1000; ms <= 2 * wall + 5000; ms += 200)); do
    [ $((keys * 60000 / ms)) -eq "$speed" ] && counted=$ms && break
done
echo "keys $keys, wall clock $wall ms, speed $speed per minute, counted ${counted:-?} ms"
[ -n "$counted" ] || fail "speed $speed matches no time of the exercise clock for $keys characters"
[ "$wpm" -eq $((speed / 5)) ] || fail "WPM $wpm is not speed $speed / 5"
[ "$effective" -eq "$speed" ] || fail "effective speed $effective differs from $speed without errors"

# The clock may lag the wall by the step not counted yet, and run ahead of it by the 600 ms the
# first step gains.
[ "$counted" -ge $((wall - step_ms - slack_ms)) ] ||
    fail "the exercise clock counted $counted ms of $wall ms typing" \
        "(speed $speed, should be about $((keys * 60000 / wall)))"
[ "$counted" -le $((wall + 600 + slack_ms)) ] ||
    fail "the exercise clock counted $counted ms, more than the $wall ms of typing"

xdotool key Return
echo "fast typing: ok"
