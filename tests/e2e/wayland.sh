#!/usr/bin/env bash
# The program in a Wayland session, under a headless Weston with XWayland:
#
#   wayland.sh PROGRAM EXIT_DRIVER ARTIFACTS
#
# EXIT_DRIVER is the program's window side pressing Exit by itself once its
# window has been up for a second, printing "backend=... position=X,Y
# client=WxH" first: no tool can type into a window here (native Wayland has no
# XTEST, and XWayland crashes on XTEST pointer events without an input device).
#
#   - WAYLAND_DISPLAY and DISPLAY set, GDK_BACKEND unset: the program runs on
#     XWayland (its window is on the X display); Exit stores the window's
#     position, which X11 reports.
#   - GDK_BACKEND=wayland, and a session without XWayland: the program shows
#     its window on Wayland itself; Exit leaves X and Y as they were, since
#     there no window knows its position.
# Weston places X11 windows itself, wherever it likes: the stored position is
# honoured by window managers that let a window place itself (Mutter, KWin,
# openbox), which the other end-to-end cases cover.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

E2E_PROGRAM=$1
EXIT_DRIVER=$2
e2e_begin wayland "$3"

# Weston on a socket of its own in this case's private runtime folder; its
# XWayland picks a free X display and Weston names it in its log.
start_weston() {
    local socket=dk-e2e-wayland
    weston --backend=headless-backend.so --xwayland --socket="$socket" --idle-time=0 \
        --width=1600 --height=1200 --log="$E2E_TMP/weston.log" >/dev/null 2>&1 &
    E2E_EXTRA_PIDS+=($!)
    e2e_wait_for "Weston's socket" find "$XDG_RUNTIME_DIR" -maxdepth 1 -name "$socket"
    e2e_wait_for "XWayland's display" sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
        "$E2E_TMP/weston.log"
    WAYLAND_SOCKET_NAME=$socket
    XWAYLAND_DISPLAY=$E2E_FOUND
}

# A card due on 2024-03-20 keeps the window up in run type 1; the stored
# position is 120,80.
settings() {
    printf '[Summary]\nRunType=1\nNCards=1\nCard0=65\nX=120\nY=80\n[65]\nDescription=Travel rewards\nClosingDay=1\nDueDay=20\n' |
        e2e_settings
    cp "$(e2e_ini)" "$E2E_TMP/stored.ini"
}

# session KIND: the environment of a Wayland session, with XWayland ("xwayland")
# or without it ("wayland only").
session() {
    export WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME
    unset GDK_BACKEND
    if [ "$1" = xwayland ]; then export DISPLAY=$XWAYLAND_DISPLAY; else unset DISPLAY; fi
}

# run_exit_driver: runs the driver on the present settings; sets BACKEND,
# POSITION ("X,Y") and CLIENT ("WxH") from its report.
run_exit_driver() {
    (cd "$E2E_APP_DIR" && exec env TZ=UTC LD_PRELOAD="$E2E_FAKETIME_LIBRARY" FAKETIME="$CLOCK" \
        FAKETIME_DONT_RESET=1 timeout $((E2E_TIMEOUT * 2)) "$EXIT_DRIVER") \
        >"$E2E_TMP/program.out" 2>"$E2E_TMP/program.err"
    local status=$?
    [ "$status" -eq 0 ] || e2e_fail "the program ended with $status after Exit"
    read -r BACKEND POSITION CLIENT < <(sed -n 's/^backend=\([a-z0-9]*\) position=\([-0-9,]*\) client=\([0-9x]*\)$/\1 \2 \3/p' \
        "$E2E_TMP/program.out")
    [ -n "${CLIENT:-}" ] || e2e_fail "the program never reported its window: $(cat "$E2E_TMP/program.out")"
}

expect_backend() {
    [ "$BACKEND" = "$1" ] || e2e_fail "GTK ran on $BACKEND, not on $1"
}

e2e_faketime_library
start_weston

# ---- XWayland chosen by the program.
E2E_CASE="wayland: XWayland"
session xwayland
settings
e2e_start "$CLOCK"
e2e_main_window  # searched for on XWayland's X display: it is an X11 window
e2e_visible "$E2E_FOUND" || e2e_fail "the window is not mapped on XWayland"
import -window "$E2E_FOUND" "$E2E_ARTIFACTS/wayland-xwayland-window.png" 2>/dev/null
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after SIGTERM"

run_exit_driver
expect_backend x11
x11_client=$CLIENT
[ "$(e2e_ini_value Summary X),$(e2e_ini_value Summary Y)" = "$POSITION" ] ||
    e2e_fail "Exit stored $(e2e_ini_value Summary X),$(e2e_ini_value Summary Y), the window was at $POSITION"
e2e_log "passed (window at $POSITION, client area $CLIENT)"

# ---- Wayland chosen by the user.
E2E_CASE="wayland: GDK_BACKEND=wayland"
session xwayland
export GDK_BACKEND=wayland
settings
# The client's side of the protocol shows its window: a top-level surface
# titled "Duedatekeeper" that gets a buffer.
WAYLAND_DEBUG=client e2e_start "$CLOCK"
shown_on_wayland() {
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Duedatekeeper")' "$E2E_TMP/program.err" &&
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$E2E_TMP/program.err" && echo yes
}
e2e_wait_for "a window on Wayland" shown_on_wayland
[ -z "$(DISPLAY=$XWAYLAND_DISPLAY e2e_all_windows '^Duedatekeeper$')" ] ||
    e2e_fail "the window is on XWayland although GDK_BACKEND=wayland"
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after SIGTERM"

run_exit_driver
expect_backend wayland
e2e_expect_settings "$E2E_TMP/stored.ini"
[ "$CLIENT" = "$x11_client" ] ||
    e2e_fail "the window's client area is $CLIENT on Wayland, $x11_client on XWayland"
e2e_log "passed"

# ---- A Wayland session without XWayland.
E2E_CASE="wayland: no XWayland"
session "wayland only"
settings
run_exit_driver
expect_backend wayland
e2e_expect_settings "$E2E_TMP/stored.ini"
e2e_log "passed"

E2E_CASE=wayland
e2e_pass
