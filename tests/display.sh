# A private virtual display with a window manager, for the tests. Sourced.
#
#   display_start TMPDIR [WIDTHxHEIGHT]   Xvfb on a free display number; sets DISPLAY
#   display_start_wm NAME                 openbox (the default), xfwm4 or none
#   display_stop                          ends every window manager and Xvfb started
#
# Users meet the program under a window manager, which draws frames, places
# windows and hands the keyboard focus around; a bare Xvfb does none of that.

DISPLAY_XVFB_PID=""
DISPLAY_WM_PID=""
# Every process started, for display_stop: a run may start several displays.
DISPLAY_ALL_PIDS=()

display_start() {
    local tmp=$1 size=${2:-1600x1200}
    local number_file="$tmp/display-number"
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >"$tmp/xvfb.log" 2>&1 &
    DISPLAY_XVFB_PID=$!
    DISPLAY_ALL_PIDS+=("$DISPLAY_XVFB_PID")
    local deadline=$((SECONDS + 30))
    until grep -q '^[0-9][0-9]*$' "$number_file" 2>/dev/null; do
        if ! kill -0 "$DISPLAY_XVFB_PID" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            echo "Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2
            return 1
        fi
        sleep 0.05
    done
    export DISPLAY=:$(head -n 1 "$number_file")
    unset WAYLAND_DISPLAY
}

# The window manager is ready once it has claimed the screen (the EWMH check
# window on the root window).
display_start_wm() {
    local name=${1:-openbox} log
    log=$(mktemp "${TMPDIR:-/tmp}/dk-wm.XXXXXX")
    case "$name" in
        none) return 0 ;;
        openbox) openbox --sm-disable >"$log" 2>&1 & ;;
        # xfwm4 reads its settings over D-Bus (xfconf): a bus of its own.
        xfwm4) NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable \
            >"$log" 2>&1 & ;;
        *) echo "unknown window manager: $name" >&2; return 1 ;;
    esac
    DISPLAY_WM_PID=$!
    DISPLAY_ALL_PIDS=("$DISPLAY_WM_PID" "${DISPLAY_ALL_PIDS[@]}")
    local deadline=$((SECONDS + 30))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$DISPLAY_WM_PID" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            echo "$name did not start: $(cat "$log")" >&2
            rm -f "$log"
            return 1
        fi
        sleep 0.1
    done
    rm -f "$log"
}

# Window managers first (newest first), then their displays.
display_stop() {
    local pid
    for pid in "${DISPLAY_ALL_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    DISPLAY_ALL_PIDS=()
    DISPLAY_WM_PID=""
    DISPLAY_XVFB_PID=""
}
