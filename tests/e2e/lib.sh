# The shell side of the end-to-end harness, for the scripts that stay in bash:
# the install test of the installed tree and the benchmarks. (The end-to-end
# cases themselves are pytest files beside this one.)
#
# A run gets a private X display (Xvfb on a free display number), a
# notification area (trayer), a temporary folder with its own HOME and a working
# folder for the program, where Duedatekeeper.ini lives. The program runs under
# libfaketime with the clock starting at a given moment and running on; it is
# driven with xdotool. A failing run leaves a screenshot, the program's output
# and the settings file in the artifacts folder.
#
#   e2e_begin CASE ARTIFACTS_DIR        set up folders, display and window manager
#   e2e_begin_case CASE PROGRAM ARTIFACTS_DIR
#                                       the same, with the program to run
#   e2e_start CLOCK [ARGS...]           start the program (CLOCK e.g. "@2024-03-05 09:30:00")
#   e2e_fail MESSAGE                    keep the evidence and end the case as failed
#   e2e_pass                            end the case as passed
#   e2e_end                             end a run that judges nothing (a benchmark)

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
E2E_CLOCKED_PIDS=()  # the programs started under libfaketime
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

# The opening and the end of a script of cases, run as SCRIPT CASE PROGRAM
# ARTIFACTS_DIR, whose case CASE is the function case_CASE. (e2e_begin_case
# also suits a script that runs the program otherwise, a benchmark.)
e2e_begin_case() {
    E2E_PROGRAM=$2
    e2e_begin "$1" "$3"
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

e2e_cleanup() {
    local status=$?
    if [ "$E2E_DONE" -eq 0 ] && [ "$status" -ne 0 ]; then e2e_keep_evidence "failure"; fi
    [ -n "$E2E_PID" ] && kill -KILL "$E2E_PID" 2>/dev/null
    [ -n "$E2E_TRAY_PID" ] && kill "$E2E_TRAY_PID" 2>/dev/null
    display_stop
    wait 2>/dev/null
    local pid
    for pid in "${E2E_CLOCKED_PIDS[@]}"; do e2e_remove_clock_files "$pid"; done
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

e2e_pass() {
    E2E_DONE=1
    e2e_log "passed"
    exit 0
}

# e2e_end: ends a run that uses the harness but judges nothing (a benchmark):
# no verdict, the display and helpers stopped, exit code 0.
e2e_end() {
    E2E_DONE=1
    exit 0
}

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

# libfaketime shares the program's clock with its children through files in
# /dev/shm named after the pid it first ran in, and removes them only when
# that process ends normally without having replaced its image: the program
# replaces its image at start, and a killed one never ends normally. A later
# process under libfaketime given the same pid would not start ("shm_open
# failed: File exists"), so they go once the program is reaped.
e2e_remove_clock_files() { rm -f "/dev/shm/faketime_shm_$1" "/dev/shm/sem.faketime_sem_$1"; }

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
        exec env TZ=UTC LD_PRELOAD="$E2E_FAKETIME_LIBRARY" NO_FAKE_STAT=1 FAKETIME="$clock" FAKETIME_DONT_RESET=1 \
            "$E2E_PROGRAM" "$@") >"$E2E_TMP/program.out" 2>"$E2E_TMP/program.err" &
    E2E_PID=$!
    E2E_CLOCKED_PIDS+=("$E2E_PID")
    E2E_EXIT_CODE=""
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
    e2e_remove_clock_files "$E2E_PID"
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

# The main window once it is up (E2E_FOUND); a program that ended before is
# reported with its exit code.
e2e_main_window() {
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

# e2e_click WINDOW X Y: a left click at a point of the window's client area.
# (On the screen: xdotool's --window counts a reparented window's offset twice.)
e2e_click() {
    e2e_geometry "$1"
    xdotool mousemove --sync $((W_X + $2)) $((W_Y + $3)) click 1
}

# ---------------------------------------------------------------- window pictures

# Colour difference of a pixel from the window's background, over the lines of
# ImageMagick's txt: output ("x,y: (r,g,b) ..."); the first pixel is background.
AWK_DIFFERENCE='
    function difference() {
        if (!have_background) { r0 = $3; g0 = $4; b0 = $5; have_background = 1 }
        return ($3 > r0 ? $3 - r0 : r0 - $3) + ($4 > g0 ? $4 - g0 : g0 - $4) + ($5 > b0 ? $5 - b0 : b0 - $5)
    }'

capture_window() { import -window "$1" "$E2E_TMP/window.png"; }

# button_row_bottom WINDOW: takes a picture of the window and sets
# PICTURE_WIDTH, PICTURE_HEIGHT and BUTTONS_BOTTOM, the lowest drawn line in
# its middle column: the bottom edge of the dialog's bottom row of buttons
# (empty when nothing is drawn there).
button_row_bottom() {
    capture_window "$1"
    read -r PICTURE_WIDTH PICTURE_HEIGHT < <(identify -format '%w %h' "$E2E_TMP/window.png")
    BUTTONS_BOTTOM=$(convert "$E2E_TMP/window.png" -crop "1x${PICTURE_HEIGHT}+$((PICTURE_WIDTH / 2))+0" \
        -depth 8 txt:- | awk -F'[(,)]' "$AWK_DIFFERENCE"'
            NR > 1 && difference() > 60 { last = $2 + 0 }
            END { print last }')
}

# The centres of the buttons in a dialog's bottom row, left to right, as "x y"
# lines in client coordinates: along the bottom edge of a button the buttons'
# edges are drawn.
button_centres() {
    button_row_bottom "$1"
    [ -n "$BUTTONS_BOTTOM" ] || return 0
    convert "$E2E_TMP/window.png" -crop "${PICTURE_WIDTH}x1+0+$BUTTONS_BOTTOM" -depth 8 txt:- |
        awk -F'[(,)]' -v y="$BUTTONS_BOTTOM" "$AWK_DIFFERENCE"'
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

# ---------------------------------------------------------------- buttons and questions

# e2e_wait_settled WINDOW: waits until two pictures of the window and its
# place a moment apart are the same: it is drawn, and neither moves nor
# changes size any more.
e2e_wait_settled() {
    local deadline=$((SECONDS + E2E_TIMEOUT)) before="" now
    while :; do
        now="$(xwininfo -id "$1" 2>/dev/null | grep -E 'Absolute|Width|Height') $(import -window "$1" rgb:- 2>/dev/null | md5sum)"
        [ "$now" = "$before" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "window $1 was not drawn and still within ${E2E_TIMEOUT} s"
        before=$now
        sleep 0.2
    done
}

click_button() {  # click_button WINDOW INDEX COUNT: the INDEX-th (from 1) of COUNT buttons
    local centres
    e2e_wait_settled "$1"
    centres=$(button_centres "$1")
    [ "$(wc -l <<<"$centres")" -eq "$3" ] || e2e_fail "found buttons at $(tr '\n' ' ' <<<"$centres"), not $3"
    # A button's top edge stands as far above its centre as its bottom edge
    # below: a row cut by the client area's bottom shows only its top part.
    button_row_bottom "$1"  # the same picture: the window is still
    awk -v bottom="$BUTTONS_BOTTOM" '2 * $2 - bottom < 3 { exit 1 }' <<<"$centres" ||
        e2e_fail "the button row is cut: centres at $(tr '\n' ' ' <<<"$centres"), bottom edge at $BUTTONS_BOTTOM"
    e2e_click "$1" $(sed -n "$2p" <<<"$centres")
}

# main_button WINDOW INDEX: clicks the INDEX-th (from 1) of the main window's
# five buttons: Add / Edit, Exit, Cancel, Options, Help.
main_button() { click_button "$1" "$2" 5; }
