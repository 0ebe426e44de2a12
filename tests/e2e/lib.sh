# Shared steps of the real-display tests: a private Xvfb with the Polish layout, the real
# binary started in a copy of build/Files, screenshots read back with ImageMagick.
# Usage: source lib.sh; e2e_start <build dir> [--splash]; ...; (cleanup runs on exit)

set -euo pipefail

E2E_PIDS=()
e2e_cleanup() {
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -n "${E2E_DIR:-}" ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb with the Polish layout and kalvo in a scratch copy of the build's Files, under the
# Polish locale of its users (QApplication hands it to the C library).
e2e_start() {
    local build=$1
    locale -a | grep -qx 'pl_PL.utf8' || fail "locale pl_PL.UTF-8 is missing: run scripts/install-deps.sh"
    E2E_DIR=$(mktemp -d)
    # Screenshots are kept in $E2E_SHOTS when it is set.
    shots=${E2E_SHOTS:-$E2E_DIR}
    mkdir -p "$shots"
    mkdir -p "$E2E_DIR/run" "$E2E_DIR/home" "$E2E_DIR/xdg"
    chmod 700 "$E2E_DIR/xdg"
    cp -r "$build/Files" "$E2E_DIR/run/Files"
    # Xvfb picks a free display itself and names it when it is ready, so that real-display
    # tests can run side by side.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$E2E_DIR/display" \
        >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    local n=""
    for _ in $(seq 200); do
        n=$(cat "$E2E_DIR/display")
        [ -n "$n" ] && break
        sleep 0.05
    done
    [ -n "$n" ] || fail "Xvfb did not start"
    export DISPLAY=":$n"
    setxkbmap -display "$DISPLAY" pl
    (
        cd "$E2E_DIR/run"
        for v in $(compgen -e | grep '^LC_'); do unset "$v"; done
        HOME="$E2E_DIR/home" XDG_DATA_HOME="$E2E_DIR/home/.local/share" \
            XDG_RUNTIME_DIR="$E2E_DIR/xdg" LANG=pl_PL.UTF-8 \
            QT_QPA_PLATFORM=xcb exec "$build/kalvo" >"$E2E_DIR/kalvo.log" 2>&1
    ) &
    E2E_KALVO=$!
    E2E_PIDS+=($E2E_KALVO)
    # The splash comes first, for two seconds; "--splash" leaves it to the test to watch.
    [ "${2:-}" = --splash ] || e2e_wait_main_window
}

# Waits for the main window (after the splash) and gives it the keyboard.
e2e_wait_main_window() {
    # The splash window goes away while xdotool looks at the windows, which makes one search or
    # focus fail with BadWindow now and then: try again until the deadline.
    local deadline=$((SECONDS + 20))
    E2E_WINDOW=""
    while [ $SECONDS -lt $deadline ]; do
        E2E_WINDOW=$(xdotool search --onlyvisible --name '^Kalvo 1.3$' 2>/dev/null | head -n 1) || true
        if [ -n "$E2E_WINDOW" ] && xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null; then
            sleep 0.5
            return 0
        fi
        sleep 0.2
    done
    fail "the main window did not appear"
}

# Opens $1 (a file in the program's folder) through "&Zaawansowany" > "&Dowolny plik", the
# name typed into the dialog, and gives the main window the keyboard back.
e2e_open_file() {
    xdotool key --delay 150 alt+z d
    timeout 10 xdotool search --sync --onlyvisible --name '^Otw' >/dev/null || fail "no file dialog"
    sleep 0.5
    xdotool type --delay 30 "$1"
    xdotool key Return
    sleep 1
    xdotool windowfocus --sync "$E2E_WINDOW"
}

# Screenshot of the whole screen into $1.
e2e_shot() { import -display "$DISPLAY" -window root "$1"; }

# "r,g,b" of pixel (x, y) of an image.
e2e_pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# Window geometry: sets WX WY WW WH (client area on screen).
e2e_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}

# Number of pixels of one colour ("r,g,b") inside a crop "WxH+X+Y" of an image.
e2e_count_colour() {
    local img=$1 crop=$2 colour=$3
    convert "$img" -crop "$crop" +repage -fill black +opaque "rgb($colour)" -fill white -opaque "rgb($colour)" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Number of pixels inside a crop "WxH+X+Y" that are clearly red or clearly green ($3), whatever
# their shade: antialiased text holds few pixels of its exact colour.
e2e_count_hue() {
    local img=$1 crop=$2 hue=$3 expr
    case $hue in
    red) expr='r>g+0.25 && r>b+0.25' ;;
    green) expr='g>r+0.25 && g>b+0.25' ;;
    *) fail "unknown hue $hue" ;;
    esac
    convert "$img" -crop "$crop" +repage -channel R -fx "$expr" -separate \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The keys of the keyboard in the screenshot $1, inside the crop $2 ("WxH+X+Y"), read from their
# silver frames: one line per row of keys, top to bottom, with one "width:whole" per key, left to
# right, where whole is 1 when the key's right frame column is unbroken (no label runs into it).
# Keys one row unit high, none lit.
e2e_key_rows() {
    convert "$1" -crop "$2" +repage -fill black +opaque 'rgb(192,192,192)' \
        -fill white -opaque 'rgb(192,192,192)' -colorspace gray -compress none pgm:- |
        tr -s ' \n' '\n\n' | awk '
            NR == 2 { w = $1 } NR == 3 { h = $1 } NR <= 4 { next }
            { i = NR - 5; silver[int(i / w), i % w] = $1 > 127 }
            # The side frames of a key are 29 pixels high, between its top and bottom frames.
            function frameAt(x, y,    k) {
                for (k = 0; k < 29; ++k)
                    if (!silver[y + k, x])
                        return 0
                return 1
            }
            END {
                # The left frame of the first key of each row, no label ever crosses it.
                for (x = 0; x < w && !rows; ++x)
                    for (y = 1; y + 29 <= h; ++y)
                        if (silver[y, x] && !silver[y - 1, x] && frameAt(x, y))
                            start[rows++] = y
                for (r = 0; r < rows; ++r) {
                    # Two rows above the bottom frame only the side frames are silver.
                    y = start[r] + 27
                    n = 0
                    for (x = 0; x < w; ++x)
                        if (silver[y, x])
                            edge[n++] = x
                    line = ""
                    for (k = 0; k + 1 < n; k += 2)
                        line = line sprintf("%s%d:%d", (k ? " " : ""), edge[k + 1] - edge[k] + 1,
                                            frameAt(edge[k + 1], start[r]))
                    print line
                }
            }'
}

# Waits for a window titled exactly $1, gives it the keyboard and prints its id.
e2e_wait_window() {
    local w
    w=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || return 1
    xdotool windowfocus --sync "$w"
    sleep 0.5
    echo "$w"
}

# The text of the message box $1, copied as a learner would: a click gives it the focus, then
# Ctrl+A and Ctrl+C; tried until the text holds $2.
e2e_box_text() {
    local X Y results=""
    eval "$(xdotool getwindowgeometry --shell "$1")"
    for _ in $(seq 30); do
        xdotool mousemove $((X + 100)) $((Y + 30)) click 1 key ctrl+a ctrl+c
        results=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
        [[ $results == *"$2"* ]] && break
        sleep 0.2
    done
    [[ $results == *"$2"* ]] || fail "the box's text could not be copied: '$results'"
    echo "$results"
}

# A screenshot into $shots/$1.png; prints its path.
shot() {
    e2e_shot "$shots/$1.png"
    echo "$shots/$1.png"
}

# Takes screenshots into $shots/$1.png until the test $2 holds of the newest one ($s), for at
# most three seconds: a busy machine may take its time with the keys.
shot_until() {
    local i
    for i in $(seq 1 15); do
        s=$(shot "$1")
        eval "$2" && return 0
        sleep 0.2
    done
    return 1
}
