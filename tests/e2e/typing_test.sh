#!/usr/bin/env bash
# A learner's exercise on the real program under Xvfb: a text file opened through the menu,
# typed with real keys (AltGr letters, a wrong key, Backspace), the blinking STOP, the charts,
# the auto-pause, the results box and Ctrl+R.
# Screenshots are kept in $E2E_SHOTS when it is set.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

shots=${E2E_SHOTS:-$E2E_DIR}
mkdir -p "$shots"
shot() { e2e_shot "$shots/$1.png"; echo "$shots/$1.png"; }
# Whether a red STOP shows in the status bar within two seconds: it blinks every 300 ms.
stop_blinks() {
    local i s
    for i in $(seq 1 12); do
        s=$(shot "$1-$i")
        [ "$(e2e_count_hue "$s" "$status" red)" -gt 10 ] && return 0
        sleep 0.1
    done
    return 1
}

# "Żółw ma łąkę" in Windows-1250.
printf '\xAF\xF3\xB3w ma \xB3\xB9k\xEA' >"$E2E_DIR/run/krotki.txt"

e2e_geometry
pane_top=$((WY + WH - 19 - 194)) # the keyboard pane sits on the status bar
status="400x17+$((WX + 1))+$((WY + WH - 18))"
text_pane="500x200+$((WX + 10))+$((WY + 30))"

# "&Zaawansowany" > "&Dowolny plik", then the name typed into the dialog.
xdotool key --delay 150 alt+z d
timeout 10 xdotool search --sync --onlyvisible --name '^Otw' >/dev/null || fail "no file dialog"
sleep 0.5
xdotool type --delay 30 krotki.txt
xdotool key Return
sleep 1
xdotool windowfocus --sync "$E2E_WINDOW"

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
sleep 0.3
s=$(shot wrong-key)
[ "$(e2e_count_hue "$s" "$text_pane" red)" -gt 5 ] || fail "the wrong key is not shown red"
[ "$(e2e_count_hue "$s" "$status" red)" -eq 0 ] || fail "STOP still shown while typing"
xdotool key --delay 150 BackSpace w space m a
sleep 0.8
s=$(shot typing)
[ "$(e2e_count_hue "$s" "$text_pane" red)" -eq 0 ] || fail "a red character is left after Backspace"
[ "$(e2e_count_hue "$s" "$text_pane" green)" -gt 30 ] || fail "typed characters are not green"
chart="190x100+$((WX + WW - 195))+$((WY + 40))"
[ "$(e2e_count_hue "$s" "$chart" green)" -gt 10 ] || fail "the speed chart draws nothing"

# Three seconds without a key pause the exercise.
sleep 3.6
stop_blinks idle || fail "no STOP after three seconds without a key"

# The last line, then the results box.
xdotool key --delay 150 ISO_Level3_Shift+l ISO_Level3_Shift+a k ISO_Level3_Shift+e
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Wyniki$' | head -n 1) || fail "no results box"
sleep 0.5
s=$(shot results)
[ "$(e2e_count_hue "$s" "500x60+$((WX + 10))+$((WY + 30))" red)" -eq 0 ] ||
    fail "an error is left in a text put right with Backspace"
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name '^Wyniki$' >/dev/null && fail "the results box did not close"

# Ctrl+R: the same text, nothing typed, paused again.
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key ctrl+r
sleep 0.5
s=$(shot restarted)
[ "$(e2e_count_hue "$s" "$text_pane" green)" -eq 0 ] || fail "typed text left after Ctrl+R"
stop_blinks restarted || fail "no STOP after Ctrl+R"
# The file dialog has been used: it must not have left its history behind.
kill "$E2E_KALVO"
wait "$E2E_KALVO" 2>/dev/null || true
written=$(find "$E2E_DIR/home" -type f | head -n 5)
[ -z "$written" ] || fail "files written to HOME: $written"
echo "typing: ok"
