#!/usr/bin/env bash
# Generated exercises on the real program under Xvfb, chosen with the menus' keyboard
# accelerators as a learner without a mouse would: lesson 1, the top-row drill, and the drill of
# the learner's own characters, where a choice that makes no word leaves the running exercise
# alone.
# Each exercise is checked by the keys lit for its first character.
# Screenshots are kept in $E2E_SHOTS when it is set.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"


e2e_geometry
pane_top=$((WY + WH - 19 - 194)) # the keyboard pane sits on the status bar
text_pane="500x100+$((WX + 10))+$((WY + 30))"
# Green pixels in keyboard row $2 (0 digits ... 4 space bar) of screenshot $1.
lit_in_row() { e2e_count_hue "$1" "560x30+$WX+$((pane_top + 10 + $2 * 33))" green; }
# The rows, 0 to 4, in which keys are lit.
lit_rows() {
    local row rows=
    for row in 0 1 2 3 4; do
        [ "$(lit_in_row "$1" "$row")" -gt 300 ] && rows="$rows$row"
    done
    echo "$rows"
}
# Dark pixels of text in the text pane.
text_ink() {
    convert "$1" -crop "$text_pane" +repage -channel R -fx 'r<0.4 && g<0.4 && b<0.4' -separate \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Waits up to three seconds for a new exercise: text on the pane, keys lit in rows $2 only.
wait_exercise() {
    local i
    for i in $(seq 1 15); do
        s=$(shot "$1")
        [ "$(text_ink "$s")" -gt 1000 ] && [ "$(lit_rows "$s")" = "$2" ] && return 0
        sleep 0.2
    done
    return 1
}

# "&Początkujący" > "Lekcja &1: dferjkui": d, f, j and k on the home row, e, r, u and i above.
xdotool key --delay 150 alt+p 1
for _ in $(seq 1 15); do
    s=$(shot lesson1)
    rows=$(lit_rows "$s")
    [ "$(text_ink "$s")" -gt 1000 ] && { [ "$rows" = 1 ] || [ "$rows" = 2 ]; } && break
    sleep 0.2
done
[ "$rows" = 1 ] || [ "$rows" = 2 ] || fail "lesson 1 lights keys in rows '$rows'"
lesson1=$s

# "&Wprawki" > "&Górny rząd": every word starts on the top letter row.
xdotool key --delay 150 alt+w g
wait_exercise toprow 1 || fail "the top-row drill lights keys in rows '$(lit_rows "$s")'"
[ "$(compare -metric AE -crop "$text_pane" "$lesson1" "$s" null: 2>&1 || true)" != 0 ] ||
    fail "the drill shows the text of lesson 1"

# "&Wprawki" > "&Wybrane litery": the middle-row letters typed into the input box.
xdotool key --delay 150 alt+w w
e2e_wait_window 'Selected letters' >/dev/null || fail "no input box for the characters"
xdotool type --delay 60 asdfghjkl
xdotool key Return
xdotool windowfocus --sync "$E2E_WINDOW"
wait_exercise selected 2 || fail "the drill of typed characters lights keys in rows '$(lit_rows "$s")'"
selected=$s

# No Polish word is made of capital Y alone: the message, and the drill goes on as it was.
xdotool key --delay 150 alt+w w
e2e_wait_window 'Selected letters' >/dev/null || fail "no input box the second time"
xdotool type --delay 60 Y
xdotool key Return
box=$(e2e_wait_window Error) || fail "no message for characters that make no word"
s=$(shot no-text)
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name '^Error$' >/dev/null && fail "the message did not close"
xdotool windowfocus --sync "$E2E_WINDOW"
s=$(shot after-no-text)
[ "$(compare -metric AE -crop "$text_pane" "$selected" "$s" null: 2>&1 || true)" = 0 ] ||
    fail "the running exercise's text changed"
[ "$(lit_rows "$s")" = 2 ] || fail "the running exercise's key went dark"
kill -0 "$E2E_KALVO" || fail "the program ended"
echo "generation: ok"
