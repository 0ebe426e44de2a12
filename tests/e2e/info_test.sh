#!/usr/bin/env bash
# The splash and the "Informacje" menu on the real program under Xvfb: the splash greets for two
# seconds before the main window (a Backspace meanwhile shows its message first), then the
# instruction, the keyboard map beside a running exercise, and the about box.
# Screenshots are kept in $E2E_SHOTS when it is set.
source "$(dirname "$0")/lib.sh"
e2e_start "$1" --splash

now_ms() { echo $(($(date +%s%N) / 1000000)); }
main_window_shown() { xdotool search --onlyvisible --name '^Kalvo 1.3$' >/dev/null 2>&1; }
# Pixels of a hue in a crop "WxH+X+Y", whatever their shade.
count_hue() {
    local expr
    case $3 in
    blue) expr='b>r+0.25 && b>g+0.25' ;;
    red) expr='r>g+0.25 && r>b+0.25' ;;
    green) expr='g>r+0.25 && g>b+0.25' ;;
    magenta) expr='r>g+0.25 && b>g+0.25 && abs(r-b)<0.25' ;;
    yellow) expr='r>b+0.25 && g>b+0.25 && abs(r-g)<0.25' ;;
    esac
    convert "$1" -crop "$2" +repage -channel R -fx "$expr" -separate -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The visible window of a size, by its geometry.
window_of_size() {
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && { echo "$w"; return 0; }
    done
    return 1
}

# The splash: a borderless 272 x 168 box, before the main window.
splash=
for _ in $(seq 100); do
    splash=$(window_of_size 272 168) && break
    sleep 0.05
done
[ -n "$splash" ] || fail "no splash window"
shown_at=$(now_ms)
main_window_shown && fail "the main window shows together with the splash"
eval "$(xdotool getwindowgeometry --shell "$splash")"
s=$(shot splash)

# A Backspace pressed now is answered when the two seconds are over, before the main window.
# Pressed before the screenshot is read: on a busy machine reading it may take two seconds.
xdotool windowfocus --sync "$splash"
xdotool key a BackSpace

teal=$(e2e_count_colour "$s" "272x20+$X+$Y" 0,128,128)
[ "$teal" -gt 30 ] || fail "no teal title on the splash ($teal pixels)"
red=$(count_hue "$s" "272x148+$X+$((Y + 20))" red)
[ "$red" -gt 1500 ] || fail "no red picture on the splash ($red pixels)"
white=$(e2e_count_colour "$s" "272x148+$X+$((Y + 20))" 255,255,255)
[ "$white" -gt 20000 ] || fail "the splash is not white ($white pixels)"
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Information$' | head -n 1) ||
    fail "Backspace on the splash showed no message"
held=$(($(now_ms) - shown_at))
[ "$held" -ge 1800 ] || fail "the message came after ${held} ms, before the two seconds were over"
main_window_shown && fail "the main window shows before the message is closed"
shot splash-message >/dev/null
xdotool windowfocus --sync "$box"
xdotool key Return

e2e_wait_main_window
window_of_size 272 168 >/dev/null && fail "the splash is still there"

e2e_geometry
# The upper part of the text pane, above where the map dialog opens.
text_pane="500x100+$((WX + 10))+$((WY + 30))"

# "&Informacje" > "&Instrukcja": a box wide enough for the rule of 94 underscores.
xdotool key --delay 150 alt+i i
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Instrukcja$' | head -n 1) ||
    fail "no instruction box"
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "$WIDTH" -gt 560 ] && [ "$HEIGHT" -gt 300 ] || fail "instruction box is only ${WIDTH}x${HEIGHT}"
sleep 0.3
shot instruction >/dev/null
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 0.5

# A running exercise, typed as a learner does.
printf 'asdf jkl' >"$E2E_DIR/run/krotki.txt"
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_open_file krotki.txt
xdotool type --delay 150 as
sleep 0.5
typed_before=$(count_hue "$(shot typed-2)" "$text_pane" green)
[ "$typed_before" -gt 20 ] || fail "the first keys were not typed ($typed_before green pixels)"

# "&Mapa klawiatury", chosen twice: one dialog with the fingers' colours.
xdotool key --delay 150 alt+i m
map=$(timeout 10 xdotool search --sync --onlyvisible --name '^Mapa klawiatury$' | head -n 1) ||
    fail "no keyboard map"
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key --delay 150 alt+i m
sleep 0.5
maps=$(xdotool search --onlyvisible --name '^Mapa klawiatury$' | wc -l)
[ "$maps" -eq 1 ] || fail "$maps keyboard maps"
eval "$(xdotool getwindowgeometry --shell "$map")"
[ "$WIDTH" -eq 523 ] && [ "$HEIGHT" -eq 265 ] || fail "keyboard map is ${WIDTH}x${HEIGHT}"
MX=$X MY=$Y
s=$(shot map)
for hue in blue red magenta green yellow; do
    n=$(count_hue "$s" "523x216+$MX+$MY" $hue)
    [ "$n" -gt 800 ] || fail "only $n $hue pixels on the keyboard map"
done

# Typing goes on in the main window beside the map...
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool type --delay 150 df
sleep 0.5
typed=$(count_hue "$(shot typed-4)" "$text_pane" green)
[ "$typed" -gt "$typed_before" ] || fail "typing stopped with the map open ($typed green pixels)"
xdotool search --onlyvisible --name '^Mapa klawiatury$' >/dev/null || fail "the map closed while typing"

# ...and after OK has hidden it, with no click back into the main window.
xdotool windowfocus --sync "$map"
xdotool mousemove $((MX + 232 + 37)) $((MY + 232 + 12)) click 1
sleep 0.5
xdotool search --onlyvisible --name '^Mapa klawiatury$' >/dev/null && fail "OK left the map open"
xdotool type --delay 150 jk
sleep 0.5
typed_after=$(count_hue "$(shot typed-6)" "$text_pane" green)
[ "$typed_after" -gt "$typed" ] || fail "typing did not go on after the map ($typed_after green pixels)"

# "&O programie...".
xdotool key --delay 150 alt+i o
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^O Programie\.\.\.$' | head -n 1) ||
    fail "no about box"
sleep 0.3
shot about >/dev/null
xdotool windowfocus --sync "$box"
xdotool key Return
echo "info: ok"
