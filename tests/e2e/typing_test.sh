#!/usr/bin/env bash
# A learner's exercise on the real program under Xvfb: a text file opened through the menu,
# typed with real keys (AltGr letters, a wrong key, Backspace), the blinking STOP, the charts,
# the auto-pause, the results box and Ctrl+R.
# Screenshots are kept in $E2E_SHOTS when it is set.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

red_in() { e2e_count_hue "$s" "$1" red; }
green_in() { e2e_count_hue "$s" "$1" green; }
# A red STOP shows in the status bar: it blinks every 300 ms.
stop_blinks() { shot_until "$1" '[ "$(red_in "$status")" -gt 10 ]'; }

# "Żółw ma łąkę" in Windows-1250.
printf '\xAF\xF3\xB3w ma \xB3\xB9k\xEA' >"$E2E_DIR/run/krotki.txt"

e2e_geometry
pane_top=$((WY + WH - 19 - 194)) # the keyboard pane sits on the status bar
status="400x17+$((WX + 1))+$((WY + WH - 18))"
text_pane="500x200+$((WX + 10))+$((WY + 30))"

# "&Zaawansowany" > "&Dowolny plik", then the name typed into the dialog.
e2e_open_file krotki.txt

# Paused at the start: STOP blinks red in the status bar.
stop_blinks paused || fail "no red STOP while the exercise waits for its first key"

# The next key for "Ż": z with AltGr and the right Shift lit green.
s=$(shot start)
for row in 3 4; do # the Shift row and the row of AltGr
    lit=$(e2e_count_hue "$s" "560x30+$WX+$((pane_top + 10 + row * 33))" green)
    [ "$lit" -gt 500 ] || fail "nothing lit in keyboard row $row ($lit pixels)"
done
# ...and nothing else.
for row in 0 1 2; do
    lit=$(e2e_count_hue "$s" "560x30+$WX+$((pane_top + 10 + row * 33))" green)
    [ "$lit" -eq 0 ] || fail "keyboard row $row is lit ($lit pixels)"
done

# Typed as a learner: AltGr letters, a wrong key put right with Backspace.
xdotool key --delay 150 shift+ISO_Level3_Shift+z ISO_Level3_Shift+o ISO_Level3_Shift+l x
shot_until wrong-key '[ "$(red_in "$text_pane")" -gt 5 ]' || fail "the wrong key is not shown red"
[ "$(red_in "$status")" -eq 0 ] || fail "STOP still shown while typing"
xdotool key --delay 150 BackSpace w space m a
chart="190x100+$((WX + WW - 195))+$((WY + 40))"
shot_until typing '[ "$(green_in "$text_pane")" -gt 30 ] && [ "$(green_in "$chart")" -gt 10 ]' ||
    fail "typed characters are not green, or the speed chart draws nothing"
[ "$(red_in "$text_pane")" -eq 0 ] || fail "a red character is left after Backspace"

# Three seconds without a key pause the exercise.
sleep 3.6
stop_blinks idle || fail "no STOP after three seconds without a key"

# The last line, then the results box.
xdotool key --delay 150 ISO_Level3_Shift+l ISO_Level3_Shift+a k ISO_Level3_Shift+e
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Wyniki$' | head -n 1) || fail "no results box"
sleep 0.5
s=$(shot results)
[ "$(red_in "500x60+$((WX + 10))+$((WY + 30))")" -eq 0 ] ||
    fail "an error is left in a text put right with Backspace"
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name '^Wyniki$' >/dev/null && fail "the results box did not close"

# Ctrl+R: the same text, nothing typed, paused again.
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key ctrl+r
shot_until restarted '[ "$(green_in "$text_pane")" -eq 0 ]' || fail "typed text left after Ctrl+R"
stop_blinks restarted || fail "no STOP after Ctrl+R"

# The file dialog has been used: it must not have left its history behind.
kill "$E2E_KALVO"
wait "$E2E_KALVO" 2>/dev/null || true
written=$(find "$E2E_DIR/home" -type f | head -n 5)
[ -z "$written" ] || fail "files written to HOME: $written"
echo "typing: ok"
