#!/usr/bin/env bash
# End-to-end cases of the desktop notification, each run on its own display
# with a private session bus where a real notification server (dunst) runs,
# or none:
#
#   notification.sh CASE PROGRAM ARTIFACTS
#
# Every Notify request on the bus is recorded by dbus-monitor; dunstctl
# presses a notification as a user would.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin_case "$@"

# Run type 2 with three cards: the store card is overdue (its name holds an
# "&", which a server that reads markup must get as "&amp;"); the fuel card is
# paid until it closes on the 6th ("DUE in 19 days" then); the home card is paid.
write_cards() {
    { printf '[Summary]\nRunType=2\nNCards=3\nCard0=67\nCard1=68\nCard2=69\n'
      printf '[67]\nDescription=Fuel card\nClosingDay=6\nDueDay=25\nLastPaid=1709294400\n'
      printf '[68]\nDescription=Store & more\nClosingDay=17\nDueDay=2\nLastPaid=0\n'
      printf '[69]\nDescription=Home hardware card\nClosingDay=3\nDueDay=28\nLastPaid=1709460000\n'; } |
        e2e_settings
}

# The window manager iconifies windows for the program (a minimised window
# goes to the tray); start one unless the display has one already.
ensure_window_manager() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    openbox >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_EXTRA_PIDS+=($!)
    e2e_wait_for "the window manager" sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o 'window id'"
}

start_notification_server() {
    dunst >"$E2E_TMP/dunst.log" 2>&1 &
    E2E_EXTRA_PIDS+=($!)
    e2e_wait_for "the notification server" e2e_bus_has_owner session org.freedesktop.Notifications
}

record_notify_requests() {
    dbus-monitor --session "interface='org.freedesktop.Notifications'" \
        >"$E2E_TMP/notify.log" 2>&1 &
    E2E_EXTRA_PIDS+=($!)
    e2e_wait_for "the recorder" grep -o 'member=NameAcquired\|became a monitor' "$E2E_TMP/notify.log"
}

# The Notify requests seen so far, one line each: "summary|body" with the
# body's line breaks as "\n".
notify_requests() {
    /usr/bin/python3 - "$E2E_TMP/notify.log" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
for call in text.split("member=Notify\n")[1:]:
    strings = re.findall(r'^   string "(.*?)"$', call, re.S | re.M)
    if len(strings) >= 4:
        print(strings[2] + "|" + strings[3].replace("\n", "\\n"))
PY
}
notify_count() { notify_requests | wc -l; }

displayed() { [ "$(dunstctl count displayed 2>/dev/null)" -gt 0 ] && echo yes; }

minimise() {
    xdotool windowminimize "$1"
    e2e_wait_hidden "$1"
}

# ---------------------------------------------------------------- the cases

# At start the program tells of the card needing attention, once. A press on
# the notification brings the hidden window back. Waking on the 6th, the check
# finds news (the fuel card has closed) and tells it, both cards in one
# notification; a second wake with no check due tells nothing.
case_notified_once() {
    e2e_start_tray
    ensure_window_manager
    e2e_start_logind
    e2e_private_bus session
    start_notification_server
    record_notify_requests
    write_cards
    e2e_start_clock_file "2024-03-05 10:00:00"
    e2e_main_window
    local main=$E2E_FOUND
    e2e_wait_for "the notification" displayed
    [ "$(notify_requests)" = "Duedatekeeper|Store &amp; more: OVERDUE" ] ||
        e2e_fail "expected one notification of the store card, the server was asked for: $(notify_requests)"
    e2e_screenshot "notification"

    minimise "$main"
    dunstctl action 0
    e2e_expect_main_window_back "$main"

    minimise "$main"
    e2e_wait_for "the program to listen for the wake" e2e_wake_listener
    e2e_set_clock "2024-03-06 08:00:00"
    e2e_emit_wake
    e2e_wait_window '^Duedatekeeper$'
    e2e_wait_for "the second notification" displayed
    local expected
    expected=$(printf '%s\n' "Duedatekeeper|Store &amp; more: OVERDUE" \
        'Duedatekeeper|Fuel card: DUE in 19 days\nStore &amp; more: OVERDUE')
    [ "$(notify_requests)" = "$expected" ] ||
        e2e_fail "expected the news of the wake as the second notification, got: $(notify_requests)"
    e2e_screenshot "news-on-waking"

    e2e_emit_wake
    sleep 2
    [ "$(notify_count)" -eq 2 ] || e2e_fail "the same news was sent again: $(notify_requests)"
}

# No notification server on the session bus: the window comes up as ever and
# the program carries on; Exit ends it normally.
case_without_server() {
    e2e_start_tray
    e2e_private_bus session
    record_notify_requests
    write_cards
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    # The program asks the absent server what it can show, and gets an error.
    e2e_wait_for "the program to look for the server" grep -o 'member=GetCapabilities' "$E2E_TMP/notify.log"
    sleep 1
    e2e_running || e2e_fail "the program ended"
    e2e_key "$main" Return
    answer '^Please confirm$' yes "$main"
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the program ended with $E2E_EXIT_CODE"
}

e2e_run_case
