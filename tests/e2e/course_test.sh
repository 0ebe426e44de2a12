#!/usr/bin/env bash
# The course on the real program under Xvfb, as a learner with a fresh home folder meets it:
# Kurs → Następna lekcja (Enter on the open menu) asks the learner's name once, the first lesson
# of at most six letters typed, its result in the store under that learner with the course's
# state, the course view; then a second learner prepared up to "ł", chosen in the learners
# dialog, types a lesson of the AltGr stage. The lessons' words come from course_tool, which
# makes them from the same store, files and seed as the program.
# Screenshots are kept in $E2E_SHOTS when it is set.
export KALVO_RANDOM_SEED=4242
export USER=kursant
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
build=$1
tool="$build/tests/e2e/course_tool"
[ -x "$tool" ] || fail "course_tool is missing: build the tests first"
command -v sqlite3 >/dev/null || fail "sqlite3 is missing: run scripts/install-deps.sh"

store="$E2E_DIR/home/.local/share/kalvo/progress.sqlite"
files="$E2E_DIR/run/Files"
sql() { sqlite3 -batch "$store" "$1"; }

# The results box's text.
results_text() {
    local box
    box=$(e2e_wait_window 'Wyniki') || fail "no results box"
    e2e_box_text "$box" Ocena
}

# Types the lesson the program shows now, line after line.
type_lesson() {
    local lines
    lines=$("$tool" lesson "$store" "$files" "$KALVO_RANDOM_SEED") || fail "course_tool gave no lesson"
    [ -n "$lines" ] || fail "an empty lesson"
    echo "$lines" >"$E2E_DIR/lesson-$1.txt"
    while IFS= read -r line; do
        xdotool type --delay 160 "$line"
    done <<<"$lines"
}

[ -e "$store" ] && fail "a store exists before the course began"
# "&Kurs", Enter on its first item: the dialog asks the name, the account's as the guess.
xdotool key alt+k
sleep 0.5
xdotool key Return
dialog=$(e2e_wait_window 'Kurs') || fail "the first course start asked no name"
shot first-start >/dev/null
xdotool key Return
sleep 1
xdotool windowfocus --sync "$E2E_WINDOW"
[ "$(sql "SELECT name FROM learners")" = kursant ] || fail "the learner was not made with the account's name"
[ "$(sql "SELECT value FROM settings WHERE name = 'recording'")" = on ] || fail "the first course start did not turn recording on"
shot lesson-1 >/dev/null

type_lesson 1
letters=$(tr -d ' \n' <"$E2E_DIR/lesson-1.txt" | grep -o . | sort -u | wc -l)
[ "$letters" -le 6 ] || fail "the first lesson holds $letters different letters"
first=$(results_text)
echo "$first"
[[ $first == *" CPM"* ]] || fail "the results box says nothing of the focused key"
xdotool key Return
sleep 0.5

# Written behind the window: wait for it.
for _ in $(seq 50); do
    [ "$(sql "SELECT count(*) FROM exercises WHERE course = 'pl'")" = 1 ] && break
    sleep 0.2
done
[ "$(sql "SELECT count(*) FROM exercises e JOIN learners l ON l.id = e.learner_id
          WHERE e.course = 'pl' AND l.name = 'kursant' AND e.kind = 'Kurs: lekcja 1'")" = 1 ] ||
    fail "the lesson is not in the store under its learner"
sql "SELECT value FROM learner_settings WHERE name = 'course.state.pl'" | grep -q '"lessonsDone":1' ||
    fail "the course's state was not saved with the lesson"

# "&Kurs" → "&Postęp kursu": the keys of the lesson in colour.
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key --delay 150 alt+k p
view=$(e2e_wait_window 'Postęp kursu') || fail "no course view"
picture=$(shot course-view)
eval "$(xdotool getwindowgeometry --shell "$view")"
coloured=$(convert "$picture" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -fuzz 12% -fill white \
    -opaque 'rgb(224,224,224)' -colorspace HSL -channel G -separate +channel \
    -threshold 35% -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$coloured" -gt 500 ] || fail "the course view shows no key in colour ($coloured pixels)"
xdotool key Escape
sleep 0.5

# A second learner with the course prepared up to "ł", chosen in "&Uczeń…".
"$tool" prepare "$store" "$files" "Ela" "ł" || fail "could not prepare the second learner"
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key --delay 150 alt+k u
e2e_wait_window 'Uczeń' >/dev/null || fail "no learners dialog"
shot learners >/dev/null
xdotool key alt+w
sleep 0.5
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key alt+k
sleep 0.5
xdotool key Return
sleep 1
shot lesson-altgr >/dev/null
type_lesson 2
grep -q 'ł' "$E2E_DIR/lesson-2.txt" || fail "the AltGr lesson holds no ł"
second=$(results_text)
echo "$second"
[[ $second == *"ł: "*" CPM"* ]] || fail "the results box does not show ł's change"
xdotool key Return
for _ in $(seq 50); do
    [ "$(sql "SELECT count(*) FROM exercises e JOIN learners l ON l.id = e.learner_id
              WHERE l.name = 'Ela' AND e.course = 'pl'")" = 1 ] && break
    sleep 0.2
done
[ "$(sql "SELECT count(*) FROM exercises e JOIN learners l ON l.id = e.learner_id
          WHERE l.name = 'Ela' AND e.kind = 'Kurs: lekcja 41'")" = 1 ] ||
    fail "the AltGr lesson is not Ela's 41st"
echo "course: ok"
