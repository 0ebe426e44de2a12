#!/usr/bin/env bash
# The learner aids on the real program under Xvfb: the finger chart and the end-of-line marks
# turned on in the options, a wrong space shown on a red cell, then with the cursor stopping at
# errors a skipped letter ("zlali" for "zalali") typed with real keys: the results box, read
# back through the clipboard, counts one error and gives a grade for the speed instead of the
# cascade of errors a shifted text would bring.
# Screenshots are kept in $E2E_SHOTS when it is set.
source "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || fail "xclip is missing: run scripts/install-deps.sh"
e2e_start "$1"


# "&Opcje", then the item $1 places below the first one, the way a learner goes with the arrows
# (the accelerators of the aids are taken by older items).
option() {
    local downs=()
    for _ in $(seq "$1"); do downs+=(Down); done
    xdotool key --delay 150 alt+o "${downs[@]}" Return
    sleep 0.3
    xdotool windowfocus --sync "$E2E_WINDOW"
}
stops_cursor=7 distinct_errors=8 fingers=9

# Three lines: the 58 characters of the first and a space fill the 60 of the wrap, and the last
# window is cut after its last space too, so the last word stands alone; the spaces at the cuts
# are dropped.
line1="ptaki zalali wode w stawie, a potem poszly spac do gniazd."
line2="Rano znowu spiewaly na galeziach wysokich"
line3="drzew."
printf '%s %s %s' "$line1" "$line2" "$line3" >"$E2E_DIR/run/ptaki.txt"
chars=$((${#line1} + ${#line2} + ${#line3}))

e2e_geometry
keyboard="560x180+$WX+$((WY + WH - 19 - 194))"
text_pane="540x200+$((WX + 10))+$((WY + 30))"
pixels_of() { e2e_count_colour "$s" "$1" "$2"; }

option "$fingers"
# The top frames of the left index finger's keys (r t f g v b 4 5) in its colour.
shot_until fingers '[ "$(pixels_of "$keyboard" 196,214,130)" -gt 150 ]' ||
    fail "no finger colours on the keyboard"
option "$distinct_errors"
e2e_open_file ptaki.txt
# The end-of-line marks of the three model lines, 15 grey pixels each.
shot_until aids-on '[ "$(pixels_of "$text_pane" 128,128,128)" -ge 45 ]' ||
    fail "no end-of-line marks after the model lines"

# A space typed for the "a" of "ptaki" shows as a red cell.
xdotool type --delay 160 'pt '
shot_until wrong-space '[ "$(pixels_of "$text_pane" 255,0,0)" -ge 100 ]' ||
    fail "the wrong space is not a red cell"

# Again from the start, now with the cursor stopping at a wrong key.
xdotool key ctrl+r
sleep 0.5
option "$stops_cursor"
xdotool type --delay 160 'ptaki zl'
# The wrong "l" is not kept: no red cell, but the cursor waits in red.
shot_until stopped '[ "$(e2e_count_hue "$s" "$text_pane" red)" -gt 3 ]' ||
    fail "the cursor does not show the wrong key"
[ "$(pixels_of "$text_pane" 255,0,0)" -lt 60 ] || fail "the wrong key was kept in the line"
xdotool type --delay 160 "${line1#ptaki z}"
xdotool type --delay 160 "$line2$line3"

box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Wyniki$' | head -n 1) ||
    fail "no results box"
sleep 0.5
shot results >/dev/null
results=$(e2e_box_text "$box" Ocena)
echo "$results"

errors="" typed=""
read -r errors typed < <(sed -nE 's/^.*: ([0-9]+) w ([0-9]+) znakach napisanych.*$/\1 \2/p' \
    <<<"$results") || true
effective=$(sed -nE 's/^Faktyczna.*: ([0-9]+) znak.* na minut.*$/\1/p' <<<"$results")
grade=$(sed -nE 's/^Ocena: (.*)$/\1/p' <<<"$results")
[ -n "$errors" ] && [ -n "$typed" ] && [ -n "$effective" ] && [ -n "$grade" ] ||
    fail "the results box text is not as expected"
[ "$errors" -eq 1 ] || fail "$errors errors for one skipped letter"
[ "$typed" -eq "$chars" ] || fail "$typed characters typed of the $chars of the text"
[ "$effective" -gt 0 ] || fail "effective speed 0 with one error"
[ "$grade" != niedostateczny ] || fail "grade '$grade' for one error"

xdotool key Return
echo "learner aids: ok"
