#!/usr/bin/env bash
# The shipped layout on the real screen under the Polish locale: keys as wide as the layout file
# says ("w:1,5" is a key and a half, whatever the C library's locale), every label inside its key.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

e2e_geometry
pane_top=$((WY + WH - 19 - 194)) # the keyboard pane sits on the status bar
shot="$E2E_DIR/keyboard.png"
e2e_shot "$shot"

# The text and keyboard panes take all but the 200 pixels of the statistics on the right.
mapfile -t rows < <(e2e_key_rows "$shot" "$((WW - 210))x194+$WX+$pane_top")
for row in "${!rows[@]}"; do echo "row $row: ${rows[row]}"; done
[ "${#rows[@]}" -eq 5 ] || fail "${#rows[@]} rows of keys, expected 5"
read -ra digits <<<"${rows[0]}"
read -ra letters <<<"${rows[1]}"
read -ra home <<<"${rows[2]}"
[ "${#digits[@]}" -eq 14 ] || fail "${#digits[@]} keys in the row of digits, expected 14"
[ "${digits[13]%:*}" = 65 ] || fail "BackSpace is ${digits[13]%:*} pixels wide, expected 65"
[ "${letters[0]%:*}" = 48 ] || fail "Tab is ${letters[0]%:*} pixels wide, expected 48"
[ "${home[0]%:*}" = 61 ] || fail "Caps Lock is ${home[0]%:*} pixels wide, expected 61"
for row in 0 1 2 3 4; do
    for k in ${rows[row]}; do
        [ "${k#*:}" = 1 ] || fail "a label runs into the right frame of its key in row $row (${rows[row]})"
    done
done
echo "keyboard: ok"
