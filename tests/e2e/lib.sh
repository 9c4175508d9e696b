# End-to-end test harness, sourced by the case scripts.
#
# Each case gets a private X display (Xvfb on a free display number), a
# notification area (trayer), a temporary folder with its own HOME and a working
# folder for the program, where Duedatekeeper.ini lives. The program runs under
# libfaketime with the clock starting at a given moment and running on; it is
# driven with xdotool and judged by its windows, its exit code and its settings
# file. A failing case leaves a screenshot, the program's output and the settings
# file in the artifacts folder.
#
#   e2e_begin CASE ARTIFACTS_DIR        set up folders, display and window manager
#   e2e_start CLOCK [ARGS...]           start the program (CLOCK e.g. "@2024-03-05 09:30:00")
#   e2e_fail MESSAGE                    keep the evidence and end the case as failed
#   e2e_pass                            end the case as passed

set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../display.sh"

E2E_TIMEOUT=${E2E_TIMEOUT:-30}  # seconds to wait for any one thing to happen
E2E_CASE=""
E2E_TMP=""
E2E_APP_DIR=""
E2E_ARTIFACTS=""
E2E_PROGRAM=""
E2E_PID=""
E2E_EXIT_CODE=""
E2E_TRAY_PID=""
E2E_EXTRA_PIDS=()  # helpers of a case (buses, servers) that end with it
E2E_DONE=0

e2e_log() { echo "[$E2E_CASE] $*" >&2; }

e2e_begin() {
    E2E_CASE=$1
    E2E_ARTIFACTS=$2
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/dk-e2e-$E2E_CASE.XXXXXX")
    E2E_APP_DIR=$E2E_TMP/app
    mkdir -p "$E2E_APP_DIR" "$E2E_TMP/home" "$E2E_TMP/runtime" "$E2E_ARTIFACTS"
    chmod 700 "$E2E_TMP/runtime"
    rm -f "$E2E_ARTIFACTS/$E2E_CASE"-*
    export HOME=$E2E_TMP/home XDG_RUNTIME_DIR=$E2E_TMP/runtime
    export XDG_CONFIG_HOME=$E2E_TMP/home/.config XDG_CACHE_HOME=$E2E_TMP/home/.cache
    export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory GDK_BACKEND=x11 LC_ALL=C.UTF-8
    # No session bus unless a case starts its own: the desktop's tray must not
    # take the icon of a case that wants an XEmbed tray or none, and no
    # notification of a case reaches the desktop the tests run on.
    export DBUS_SESSION_BUS_ADDRESS="unix:abstract=dk-e2e-no-session-bus-$$"
    trap e2e_cleanup EXIT
    e2e_start_display
}

# A private display under a window manager (E2E_WM: openbox, the default,
# xfwm4 or none), as on a user's desktop.
e2e_start_display() {
    display_start "$E2E_TMP" "${E2E_SCREEN:-1600x1200}" || e2e_fail "Xvfb did not start"
    display_start_wm "${E2E_WM:-openbox}" || e2e_fail "the window manager did not start"
}

# trayer owns the notification-area selection once its panel window exists.
# It is started again if it dies before that (seen once under heavy load).
e2e_start_tray() {
    local attempt
    for attempt in 1 2 3; do
        trayer --edge top --align right --widthtype request --height 24 --transparent false \
            >"$E2E_TMP/trayer.log" 2>&1 &
        E2E_TRAY_PID=$!
        local deadline=$((SECONDS + E2E_TIMEOUT))
        while kill -0 "$E2E_TRAY_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
            [ -n "$(e2e_tray_panel)" ] && return 0
            sleep 0.1
        done
        e2e_log "trayer did not come up (attempt $attempt): $(cat "$E2E_TMP/trayer.log")"
        kill "$E2E_TRAY_PID" 2>/dev/null
        wait "$E2E_TRAY_PID" 2>/dev/null
    done
    e2e_fail "no notification area: trayer would not start"
}

e2e_tray_panel() {
    local window
    for window in $(xdotool search --class '^trayer$' 2>/dev/null); do
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" = panel ] && { echo "$window"; return 0; }
    done
}

# The icons docked in the notification area: the windows trayer made to hold
# them (its panel's children larger than a pixel).
e2e_tray_icons() {
    local panel
    panel=$(e2e_tray_panel)
    [ -n "$panel" ] || return 0
    xwininfo -children -id "$panel" 2>/dev/null |
        awk '/^ +0x[0-9a-f]+/ && $0 !~ / 1x1\+/ { print $1 }'
}

e2e_cleanup() {
    local status=$?
    if [ "$E2E_DONE" -eq 0 ] && [ "$status" -ne 0 ]; then e2e_keep_evidence "failure"; fi
    [ -n "$E2E_PID" ] && kill -KILL "$E2E_PID" 2>/dev/null
    [ -n "$E2E_TRAY_PID" ] && kill "$E2E_TRAY_PID" 2>/dev/null
    local pid
    for pid in "${E2E_EXTRA_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    display_stop
    wait 2>/dev/null
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
    return "$status"
}

e2e_keep_evidence() {
    local label=$1
    [ -n "${DISPLAY:-}" ] && import -window root "$E2E_ARTIFACTS/$E2E_CASE-$label.png" 2>/dev/null
    for file in program.out program.err; do
        [ -s "$E2E_TMP/$file" ] && cp "$E2E_TMP/$file" "$E2E_ARTIFACTS/$E2E_CASE-$file"
    done
    [ -f "$E2E_APP_DIR/Duedatekeeper.ini" ] &&
        cp "$E2E_APP_DIR/Duedatekeeper.ini" "$E2E_ARTIFACTS/$E2E_CASE-Duedatekeeper.ini"
}

e2e_fail() {
    e2e_log "FAILED: $*"
    e2e_keep_evidence "failure"
    [ -s "$E2E_TMP/program.err" ] && { e2e_log "program's error output:"; cat "$E2E_TMP/program.err" >&2; }
    E2E_DONE=1
    exit 1
}

# e2e_skip REASON: the case cannot run here (exit code 77, which CTest counts
# as skipped for the cases that say so).
e2e_skip() {
    e2e_log "SKIPPED: $*"
    E2E_DONE=1
    exit 77
}

e2e_pass() {
    E2E_DONE=1
    e2e_log "passed"
    exit 0
}

e2e_screenshot() { import -window root "$E2E_ARTIFACTS/$E2E_CASE-$1.png"; }

# e2e_wait_for WHAT COMMAND...: runs COMMAND until it prints something and puts
# that into E2E_FOUND; fails the case after E2E_TIMEOUT seconds. (The waiting
# functions return through variables, not output: e2e_fail must run in the
# case's own shell, not in a command substitution.)
E2E_FOUND=""
e2e_wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while :; do
        E2E_FOUND=$("$@" 2>/dev/null)
        [ -n "$E2E_FOUND" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out waiting for $what"
        sleep 0.1
    done
}

# ---------------------------------------------------------------- the program

e2e_faketime_library() {
    local candidate
    for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 \
        /usr/local/lib/faketime/libfaketime.so.1; do
        [ -f "$candidate" ] && { E2E_FAKETIME_LIBRARY=$candidate; return 0; }
    done
    e2e_fail "libfaketime is not installed (package faketime)"
}

# e2e_settings: writes standard input to the settings file.
e2e_settings() { cat >"$E2E_APP_DIR/Duedatekeeper.ini"; }

# e2e_start CLOCK [ARGS...]: starts the program in the working folder with its
# clock starting at CLOCK (libfaketime's "@YYYY-MM-DD HH:MM:SS", optionally
# followed by " xSPEED") and running on, in UTC. The library is preloaded rather
# than run through the faketime command so that E2E_PID is the program itself.
e2e_start() {
    local clock=$1
    shift
    e2e_faketime_library
    (cd "$E2E_APP_DIR" &&
        exec env TZ=UTC LD_PRELOAD="$E2E_FAKETIME_LIBRARY" FAKETIME="$clock" FAKETIME_DONT_RESET=1 \
            "$E2E_PROGRAM" "$@") >"$E2E_TMP/program.out" 2>"$E2E_TMP/program.err" &
    E2E_PID=$!
    E2E_EXIT_CODE=""
    E2E_STARTED_AT=$(date +%s)
}

e2e_running() { [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; }

# e2e_wait_exit: waits for the program to end and sets E2E_EXIT_CODE.
e2e_wait_exit() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while e2e_running && [ "$(ps -o stat= -p "$E2E_PID" 2>/dev/null | cut -c1)" != "Z" ]; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the program did not end"
        sleep 0.05
    done
    wait "$E2E_PID"
    E2E_EXIT_CODE=$?
    E2E_PID=""
}

# The program's visible top-level windows whose title matches a regular
# expression (xdotool matches names ignoring case; this does not).
e2e_windows() { e2e_all_windows "$1" --onlyvisible; }
e2e_all_windows() {
    [ -n "$E2E_PID" ] || return 0
    local window
    for window in $(xdotool search --all ${2:-} --pid "$E2E_PID" --name "$1" 2>/dev/null); do
        [[ "$(xdotool getwindowname "$window" 2>/dev/null)" =~ $1 ]] && echo "$window"
    done
}

# e2e_wait_window TITLE_REGEX [EXCEPT_ID]: waits for a visible window of the
# program with that title (other than EXCEPT_ID) and puts its id into E2E_FOUND.
e2e_wait_window() {
    local except=${2:-none}
    e2e_wait_for "a window titled $1" e2e_window_other_than "$1" "$except"
}
e2e_window_other_than() { e2e_windows "$1" | grep -v -x -- "$2" | head -n 1; }
# The same among all the program's windows, shown, minimised or hidden.
e2e_window_other_than_all() { e2e_all_windows "$1" | grep -v -x -- "$2" | head -n 1; }

e2e_main_window() { e2e_wait_window '^Duedatekeeper$'; }

# Whether a window is mapped, asked of the window itself: a search over all
# windows can come back empty while some other window is being destroyed.
e2e_visible() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

e2e_wait_hidden() {
    local id=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    while e2e_visible "$id"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "window $id did not go away"
        sleep 0.1
    done
}

# Sets W_X, W_Y (the client area's position on the screen) and W_WIDTH,
# W_HEIGHT (its size) of a window, and F_X, F_Y: the top-left corner of the
# frame the window manager draws around it, the position the program stores.
# (xdotool's own geometry counts a reparented window's offset twice.)
e2e_geometry() {
    eval "$(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { printf "W_X=%d\n", $2 }
        /Absolute upper-left Y/ { printf "W_Y=%d\n", $2 }
        /^ *Width/ { printf "W_WIDTH=%d\n", $2 }
        /^ *Height/ { printf "W_HEIGHT=%d\n", $2 }')"
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    local left=${extents%%,*} top
    top=$(cut -d, -f3 <<<"$extents")
    F_X=$((W_X - ${left:-0}))
    F_Y=$((W_Y - ${top:-0}))
}

# e2e_activate WINDOW: brings a window to the front with the keyboard focus,
# as a user who clicks on its title. Without a window manager nobody does
# that: a click on its empty top-left corner makes GTK take the keys, and
# windowfocus makes X send them there.
e2e_activate() {
    if [ "${E2E_WM:-openbox}" = none ]; then
        e2e_click "$1" 1 1
        xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    else
        xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowactivate "$1"
    fi
    sleep 0.2
}

# e2e_key WINDOW KEY...: types keys into a window after activating it.
e2e_key() {
    local window=$1
    shift
    e2e_activate "$window"
    xdotool key --clearmodifiers "$@"
}

# e2e_type_keys KEY...: types keys into whatever has the focus now, as a user
# who goes on typing after a window closed.
e2e_type_keys() { xdotool key --clearmodifiers "$@"; }

# e2e_click WINDOW X Y: a left click at a point of the window's client area.
# (On the screen: xdotool's --window counts a reparented window's offset twice.)
e2e_click() {
    e2e_geometry "$1"
    xdotool mousemove --sync $((W_X + $2)) $((W_Y + $3)) click 1
}

# ---------------------------------------------------------------- the settings file

e2e_ini() { echo "$E2E_APP_DIR/Duedatekeeper.ini"; }

# e2e_ini_value SECTION KEY: a value of the settings file (empty when absent).
e2e_ini_value() {
    awk -v section="$1" -v key="$2" '
        /^\[/ { current = substr($0, 2, index($0, "]") - 2); next }
        current == section && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$(e2e_ini)"
}

# e2e_expect_settings EXPECTED_FILE: the settings file must read exactly so.
e2e_expect_settings() {
    if ! diff -u "$1" "$(e2e_ini)" >"$E2E_TMP/settings.diff"; then
        e2e_log "settings file differs from what was expected:"
        cat "$E2E_TMP/settings.diff" >&2
        e2e_fail "unexpected settings file"
    fi
}

# The fake time the program started at, in seconds since 1970.
e2e_epoch() { TZ=UTC date -d "$1" +%s; }

# ---------------------------------------------------------------- window pictures

# Colour difference of a pixel from the window's background, over the lines of
# ImageMagick's txt: output ("x,y: (r,g,b) ..."); the first pixel is background.
AWK_DIFFERENCE='
    function difference() {
        if (!have_background) { r0 = $3; g0 = $4; b0 = $5; have_background = 1 }
        return ($3 > r0 ? $3 - r0 : r0 - $3) + ($4 > g0 ? $4 - g0 : g0 - $4) + ($5 > b0 ? $5 - b0 : b0 - $5)
    }'

capture_window() { import -window "$1" "$E2E_TMP/window.png"; }

# The centres of the buttons in a dialog's bottom row, left to right, as "x y"
# lines in client coordinates: the lowest drawn line in the middle column is the
# bottom edge of a button, and along it the buttons' edges are drawn.
button_centres() {
    capture_window "$1"
    local width height bottom
    read -r width height < <(identify -format '%w %h' "$E2E_TMP/window.png")
    bottom=$(convert "$E2E_TMP/window.png" -crop "1x${height}+$((width / 2))+0" -depth 8 txt:- |
        awk -F'[(,)]' "$AWK_DIFFERENCE"'
            NR > 1 && difference() > 60 { last = $2 + 0 }
            END { print last }')
    [ -n "$bottom" ] || return 0
    convert "$E2E_TMP/window.png" -crop "${width}x1+0+$bottom" -depth 8 txt:- |
        awk -F'[(,)]' -v y="$bottom" "$AWK_DIFFERENCE"'
            function emit() {  # buttons are 50 x 14 dialog units
                if (stop - start > 10) printf "%d %d\n", (start + stop) / 2, y - (stop - start) * 7 / 50
            }
            BEGIN { start = -1 }
            NR > 1 {
                x = $1 + 0
                if (difference() > 60) { if (start < 0) start = x; stop = x }
                else if (start >= 0 && x > stop + 2) { emit(); start = -1 }
            }
            END { if (start >= 0) emit() }'
}

# ---------------------------------------------------------------- card panels

# Card panels stand on a grid in the client area: panel i at column i % c,
# row i / c has its top-left corner at (m + 210 col, m + 160 row) and its Mark
# Paid button at +63..+130, +110..+135.

# The panel grid's margin m: the left edge of panel 0's frame, the first drawn
# pixel from the left on the window's 80th line. Sets MARGIN.
grid_of() {
    capture_window "$1"
    MARGIN=$(convert "$E2E_TMP/window.png" -crop 100x1+0+80 -depth 8 txt:- | awk -F'[(,)]' "$AWK_DIFFERENCE"'
        NR > 1 && difference() > 60 { print $1; exit }')
    [ -n "$MARGIN" ] || e2e_fail "no card panel at the left of the window"
}

# Top-left corner of panel i in client coordinates: sets PANEL_X, PANEL_Y.
panel_origin() {
    local index=$1 columns=$2
    PANEL_X=$((MARGIN + 210 * (index % columns)))
    PANEL_Y=$((MARGIN + 160 * (index / columns)))
}

mark_paid() {  # mark_paid WINDOW INDEX COLUMNS
    panel_origin "$2" "$3"
    e2e_click "$1" $((PANEL_X + 96)) $((PANEL_Y + 122))
}

# The colour inside the badge of panel i, as "r,g,b".
badge_colour() {  # badge_colour WINDOW INDEX COLUMNS
    panel_origin "$2" "$3"
    e2e_geometry "$1"
    import -window root -crop "1x1+$((W_X + PANEL_X + 40 + 3))+$((W_Y + PANEL_Y + 80 + 3))" \
        -depth 8 txt:- 2>/dev/null | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1
}
GREEN=0,255,0
YELLOW=255,255,0
RED=255,0,0

expect_badge() {  # expect_badge WINDOW INDEX COLUMNS COLOUR WHAT
    local deadline=$((SECONDS + E2E_TIMEOUT)) colour
    while colour=$(badge_colour "$1" "$2" "$3"); [ "$colour" != "$4" ]; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "panel $2 shows the colour $colour, not $5 ($4)"
        sleep 0.1
    done
}

# Cards by their state on 2024-03-05.
card_paid() {  # closed on 03/03, paid on 03/03 at 10:00
    printf '[%s]\nDescription=Home hardware card\nClosingDay=3\nDueDay=28\nLastPaid=1709460000\n' "$1"
}
card_due() {  # card_due ID [DESCRIPTION]: closed on 03/01, last paid 02/01, due on 03/20: "DUE in 15 days"
    printf '[%s]\nDescription=%s\nClosingDay=1\nDueDay=20\nLastPaid=1706745600\n' "$1" "${2:-Travel rewards}"
}
card_overdue() {  # closed on 02/17, due on 03/02, never paid
    printf '[%s]\nDescription=Store card\nClosingDay=17\nDueDay=2\nLastPaid=0\n' "$1"
}

# ---------------------------------------------------------------- buttons and questions

click_button() {  # click_button WINDOW INDEX COUNT: the INDEX-th (from 1) of COUNT buttons
    local centres
    centres=$(button_centres "$1")
    [ "$(wc -l <<<"$centres")" -eq "$3" ] || e2e_fail "found buttons at $(tr '\n' ' ' <<<"$centres"), not $3"
    e2e_click "$1" $(sed -n "$2p" <<<"$centres")
}

# main_button WINDOW INDEX: clicks the INDEX-th (from 1) of the main window's
# five buttons: Add / Edit, Exit, Cancel, Options, Help.
main_button() { click_button "$1" "$2" 5; }

# The main window once it is up (E2E_FOUND); a program that ended before is
# reported with its exit code.
main_window() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until E2E_FOUND=$(e2e_window_other_than '^Duedatekeeper$' none); [ -n "$E2E_FOUND" ]; do
        if ! e2e_running; then
            e2e_wait_exit
            local display="the display answers"
            xdotool getdisplaygeometry >/dev/null 2>&1 || display="the display does not answer"
            e2e_fail "the program ended with exit code $E2E_EXIT_CODE before showing its window ($display)"
        fi
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out waiting for the main window"
        sleep 0.1
    done
}

# Message boxes are windows of the program with their caption as title. Enter
# presses the default button (Yes in a question), Alt+N the No button.
answer() {  # answer TITLE_REGEX yes|no [EXCEPT_ID]
    e2e_wait_window "$1" "${3:-none}"
    local box=$E2E_FOUND
    case $2 in
        yes) e2e_key "$box" Return ;;
        no) e2e_key "$box" alt+n ;;
    esac
    e2e_wait_hidden "$box"
}

# With no notification area, run type 2 with nothing due says so and keeps its
# window where the user can get it back (minimised) rather than hiding it;
# Escape then ends the program.
expect_no_tray_path() {
    { printf '[Summary]\nRunType=2\nNCards=1\nCard0=65\n'; card_paid 65; } | e2e_settings
    e2e_start "${CLOCK:?}"
    e2e_wait_window '^Duedatekeeper$'
    local box=$E2E_FOUND
    e2e_screenshot "no-tray-message"
    e2e_key "$box" Return
    e2e_wait_hidden "$box"
    e2e_wait_for "the main window" e2e_window_other_than_all '^Duedatekeeper$' "$box"
    local main=$E2E_FOUND
    sleep 2
    # Minimised, not hidden: the window manager shows it as an icon.
    e2e_iconic "$main" || e2e_visible "$main" || e2e_fail "without a notification area the window was hidden"
    e2e_key "$main" Escape
    e2e_wait_exit
}

# Whether the window manager shows a window as an icon (minimised).
e2e_iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }

# ---------------------------------------------------------------- dialogs by template

# Sizes of the templates in dialog units.
LIST_EDITOR_SIZE="213 155"
CARD_EDITOR_SIZE="179 122"
OPTIONS_SIZE="201 83"

# du_point WINDOW "WIDTH HEIGHT" X Y: sets PX, PY to the pixel point of the
# window at dialog units X, Y.
du_point() {
    local size=($2)
    e2e_geometry "$1"
    PX=$(($3 * W_WIDTH / size[0]))
    PY=$(($4 * W_HEIGHT / size[1]))
}

# du_click WINDOW SIZE X Y: a click at dialog units X, Y.
du_click() {
    du_point "$@"
    e2e_click "$1" "$PX" "$PY"
}

# A push button of 50 x 14 dialog units whose top-left corner is at X, Y.
du_button() { du_click "$1" "$2" $(($3 + 25)) $(($4 + 7)); }

# type_into WINDOW SIZE X Y WIDTH TEXT: clicks into the middle of the edit at
# X, Y and replaces its text by TEXT, as a user would. (A label's text may
# reach over the left end of the edit beside it.)
type_into() {
    e2e_activate "$1"
    du_click "$1" "$2" $(($3 + $5 / 2)) $(($4 + 7))
    sleep 0.2
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 30 "$6"
}

# The list editor's buttons (template 103).
list_add() { du_button "$1" "$LIST_EDITOR_SIZE" 154 28; }
list_delete() { du_button "$1" "$LIST_EDITOR_SIZE" 154 47; }
list_edit() { du_button "$1" "$LIST_EDITOR_SIZE" 154 66; }
list_ok() { du_button "$1" "$LIST_EDITOR_SIZE" 52 134; }
# A click on the first entry of the list (its top at 28 dialog units).
list_first_entry() { du_click "$1" "$LIST_EDITOR_SIZE" 40 31; }

# ---------------------------------------------------------------- a clock that jumps

# e2e_start_clock_file "YYYY-MM-DD HH:MM:SS" [ARGS...]: starts the program in UTC
# with its clock read from a file (real time plus an offset), so that
# e2e_set_clock can move it while the program runs, as a machine waking from
# sleep finds it moved. Its timers keep real time.
e2e_start_clock_file() {
    local clock=$1
    shift
    e2e_set_clock "$clock"
    e2e_faketime_library
    (cd "$E2E_APP_DIR" &&
        exec env TZ=UTC LD_PRELOAD="$E2E_FAKETIME_LIBRARY" FAKETIME_TIMESTAMP_FILE="$E2E_TMP/clock" \
            FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 "$E2E_PROGRAM" "$@") \
        >"$E2E_TMP/program.out" 2>"$E2E_TMP/program.err" &
    E2E_PID=$!
    E2E_EXIT_CODE=""
    E2E_STARTED_AT=$(date +%s)
}

# e2e_set_clock "YYYY-MM-DD HH:MM:SS": from now on the program's clock reads
# that (to the second) and runs on.
e2e_set_clock() {
    printf '%+d\n' $(($(e2e_epoch "$1") - $(date +%s))) >"$E2E_TMP/clock.tmp"
    mv "$E2E_TMP/clock.tmp" "$E2E_TMP/clock"
}

# The program's clock now, in seconds since 1970.
e2e_program_clock() { echo $(($(date +%s) + $(cat "$E2E_TMP/clock"))); }

# ---------------------------------------------------------------- private D-Bus buses

# e2e_private_bus system|session: starts a bus of that kind for the case alone
# and points DBUS_SYSTEM_BUS_ADDRESS or DBUS_SESSION_BUS_ADDRESS at it. Nothing
# is started on demand there: a service is present only if the case starts it.
e2e_private_bus() {
    local kind=$1 folder=$E2E_TMP/$1-bus
    mkdir -p "$folder"
    cat >"$folder/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$kind</type>
  <listen>unix:dir=$folder</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    : >"$folder/address"
    dbus-daemon --config-file="$folder/bus.conf" --nofork --print-address=3 \
        3>"$folder/address" 2>"$folder/daemon.log" &
    E2E_EXTRA_PIDS+=($!)
    e2e_wait_for "the $kind bus" head -n 1 "$folder/address"
    case $kind in
        system) export DBUS_SYSTEM_BUS_ADDRESS=$E2E_FOUND ;;
        session) export DBUS_SESSION_BUS_ADDRESS=$E2E_FOUND ;;
    esac
}

# e2e_bus_has_owner system|session NAME: prints "true" once NAME is on that bus.
e2e_bus_has_owner() {
    gdbus call "--$1" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$2" | grep -o true
}

# e2e_start_logind: a private system bus with a logind stand-in on it.
e2e_start_logind() {
    e2e_private_bus system
    # dbusmock belongs to the system's Python, whatever python3 comes first.
    /usr/bin/python3 -m dbusmock --system --template logind >"$E2E_TMP/logind.log" 2>&1 &
    E2E_EXTRA_PIDS+=($!)
    e2e_wait_for "logind on the system bus" e2e_bus_has_owner system org.freedesktop.login1
}

# Prints something once a program on the system bus listens for the wake.
e2e_wake_listener() {
    gdbus call --system --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.Debug.Stats.GetAllMatchRules | grep -o "member='PrepareForSleep'"
}

# e2e_emit_wake: logind reports that the machine has woken from sleep.
e2e_emit_wake() {
    gdbus call --system --dest org.freedesktop.login1 --object-path /org/freedesktop/login1 \
        --method org.freedesktop.DBus.Mock.EmitSignal org.freedesktop.login1.Manager \
        PrepareForSleep b '[<false>]' >/dev/null || e2e_fail "logind could not report the wake"
}
