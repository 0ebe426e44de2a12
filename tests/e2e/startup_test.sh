#!/usr/bin/env bash
# The real program under Xvfb: the main window with the keyboard drawn, its minimum size,
# and nothing written to the home folder.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

e2e_geometry
[ "$WW" -ge 760 ] && [ "$WH" -ge 555 ] || fail "window is ${WW}x${WH}, expected at least 760x555"

shot="$E2E_DIR/start.png"
e2e_shot "$shot"
# The keyboard's key frames are silver; the lower left of the window holds dozens of keys.
silver=$(e2e_count_colour "$shot" "560x200+$WX+$((WY + WH - 230))" 192,192,192)
[ "$silver" -gt 2000 ] || fail "only $silver silver pixels where the keyboard should be"

xdotool windowsize --sync "$E2E_WINDOW" 500 300 || true
# The window resizes itself back; a busy machine may take a moment.
for _ in $(seq 30); do
    sleep 0.1
    e2e_geometry
    [ "$WW" -eq 760 ] && [ "$WH" -eq 555 ] && break
done
[ "$WW" -eq 760 ] && [ "$WH" -eq 555 ] || fail "window shrank to ${WW}x${WH}"

kill "$E2E_KALVO"
wait "$E2E_KALVO" 2>/dev/null || true
written=$(find "$E2E_DIR/home" -type f | head -n 5)
[ -z "$written" ] || fail "files written to HOME: $written"
echo "startup: ok"
