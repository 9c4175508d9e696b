#!/usr/bin/env bash
# End-to-end cases of the daily check on a machine that sleeps, each run on its
# own display with a private system bus where a logind stand-in (python3-dbusmock)
# reports the wake:
#
#   sleep_wake.sh CASE PROGRAM ARTIFACTS
#
# The program's clock is moved while it runs, as a machine waking from sleep
# finds it moved; its timers keep real time, so nothing but the wake tells the
# program that 02:00 has passed.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin_case "$@"

# expect_hidden_for SECONDS WINDOW WHAT: the window stays hidden that long.
expect_hidden_for() {
    local until=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$until" ]; do
        e2e_visible "$2" && e2e_fail "the window came up $3"
        sleep 0.1
    done
}

# Run type 2 at 10:00 on Tuesday 2024-03-05 with one card that is paid until it
# closes on the 6th: the window goes to the tray, and the program listens for
# the wake. Sets MAIN to the hidden main window.
start_hidden_at_ten() {
    e2e_start_tray
    e2e_start_logind
    { printf '[Summary]\nRunType=2\nNCards=1\nCard0=67\n'
      printf '[67]\nDescription=Fuel card\nClosingDay=6\nDueDay=25\nLastPaid=1709294400\n'; } | e2e_settings
    e2e_start_clock_file "2024-03-05 10:00:00"
    e2e_wait_for "the icon in the notification area" e2e_tray_icons
    e2e_wait_main_window_hidden
    MAIN=$E2E_FOUND
    e2e_wait_for "the program to listen for the wake" e2e_wake_listener
}

# ---------------------------------------------------------------- the cases

# The machine sleeps through 02:00 and wakes at 08:00 on the 6th: nothing
# happens until logind reports the wake, then the check runs at once.
case_slept_through_2am() {
    start_hidden_at_ten
    e2e_set_clock "2024-03-06 08:00:00"
    expect_hidden_for 3 "$MAIN" "before the wake was reported"
    local woke=$EPOCHREALTIME
    e2e_emit_wake
    e2e_expect_main_window_back "$MAIN"
    e2e_log "the window came up $(awk -v a="$woke" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s after the wake"
    e2e_screenshot "after-wake"
}

# The machine wakes at 01:59:50 on the 6th: the wake shows nothing, and the
# check still comes at 02:00 by the moved clock.
case_woke_before_2am() {
    start_hidden_at_ten
    e2e_set_clock "2024-03-06 01:59:50"
    e2e_emit_wake
    local two
    two=$(e2e_epoch "2024-03-06 02:00:00")
    while [ "$(e2e_program_clock)" -lt $((two - 1)) ]; do
        e2e_visible "$MAIN" && e2e_fail "the window came up before 02:00, at $(e2e_program_clock)"
        sleep 0.1
    done
    e2e_wait_window '^Duedatekeeper$'
    e2e_log "the window came up $(($(e2e_program_clock) - two)) s after 02:00 on the program's clock"
}

e2e_run_case
