#!/usr/bin/env bash
# End-to-end cases of the daily check on a machine that sleeps, each run on its
# own display with a private system bus where a logind stand-in (python3-dbusmock)
# reports the wake:
#
#   sleep_wake.sh CASE PROGRAM ARTIFACTS
#
# The program's clock is real time plus an offset read from a file, so that a
# case can move it while the program runs, as a machine waking from sleep
# finds it moved. Its timers keep real time.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

case_name=$1
E2E_PROGRAM=$2
e2e_begin "$case_name" "$3"

BUS_PID=""
LOGIND_PID=""
stop_system_bus() {
    local status=$?
    [ -n "$LOGIND_PID" ] && kill "$LOGIND_PID" 2>/dev/null
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
    (exit "$status")
    e2e_cleanup
}
trap stop_system_bus EXIT

# A system bus of the case's own, with logind on it.
start_system_bus() {
    mkdir -p "$E2E_TMP/bus"
    cat >"$E2E_TMP/bus/system.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir=$E2E_TMP/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    : >"$E2E_TMP/bus/address"
    dbus-daemon --config-file="$E2E_TMP/bus/system.conf" --nofork --print-address=3 \
        3>"$E2E_TMP/bus/address" 2>"$E2E_TMP/bus/daemon.log" &
    BUS_PID=$!
    e2e_wait_for "the system bus" head -n 1 "$E2E_TMP/bus/address"
    export DBUS_SYSTEM_BUS_ADDRESS=$E2E_FOUND
    # dbusmock belongs to the system's Python, whatever python3 comes first.
    /usr/bin/python3 -m dbusmock --system --template logind >"$E2E_TMP/bus/logind.log" 2>&1 &
    LOGIND_PID=$!
    e2e_wait_for "logind on the system bus" logind_present
}
system_bus() { gdbus call --system --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus "$@"; }
logind_present() {
    system_bus --method org.freedesktop.DBus.NameHasOwner org.freedesktop.login1 | grep -o true
}
# Someone listens for PrepareForSleep: the program is ready to hear the wake.
wake_listener() {
    system_bus --method org.freedesktop.DBus.Debug.Stats.GetAllMatchRules | grep -o "member='PrepareForSleep'"
}
emit_wake() {
    gdbus call --system --dest org.freedesktop.login1 --object-path /org/freedesktop/login1 \
        --method org.freedesktop.DBus.Mock.EmitSignal org.freedesktop.login1.Manager \
        PrepareForSleep b '[<false>]' >/dev/null || e2e_fail "logind could not report the wake"
}

# set_clock "YYYY-MM-DD HH:MM:SS": from now on the program's clock reads that
# (to the second) and runs on.
set_clock() {
    printf '%+d\n' $(($(e2e_epoch "$1") - $(date +%s))) >"$E2E_TMP/clock.tmp"
    mv "$E2E_TMP/clock.tmp" "$E2E_TMP/clock"
}
# The program's clock now, in seconds since 1970.
program_clock() { echo $(($(date +%s) + $(cat "$E2E_TMP/clock"))); }

# start_with_clock_file "YYYY-MM-DD HH:MM:SS": starts the program in UTC with
# its clock read from the file set_clock writes.
start_with_clock_file() {
    set_clock "$1"
    e2e_faketime_library
    (cd "$E2E_APP_DIR" &&
        exec env TZ=UTC LD_PRELOAD="$E2E_FAKETIME_LIBRARY" FAKETIME_TIMESTAMP_FILE="$E2E_TMP/clock" \
            FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 "$E2E_PROGRAM") \
        >"$E2E_TMP/program.out" 2>"$E2E_TMP/program.err" &
    E2E_PID=$!
}

hidden_main_window() { e2e_all_windows '^Duedatekeeper$' | head -n 1; }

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
    start_system_bus
    { printf '[Summary]\nRunType=2\nNCards=1\nCard0=67\n'
      printf '[67]\nDescription=Fuel card\nClosingDay=6\nDueDay=25\nLastPaid=1709294400\n'; } | e2e_settings
    start_with_clock_file "2024-03-05 10:00:00"
    e2e_wait_for "the icon in the notification area" e2e_tray_icons
    e2e_wait_for "the main window" hidden_main_window
    MAIN=$E2E_FOUND
    e2e_wait_hidden "$MAIN"
    e2e_wait_for "the program to listen for the wake" wake_listener
}

# ---------------------------------------------------------------- the cases

# The machine sleeps through 02:00 and wakes at 08:00 on the 6th: nothing
# happens until logind reports the wake, then the check runs at once.
case_slept_through_2am() {
    start_hidden_at_ten
    set_clock "2024-03-06 08:00:00"
    expect_hidden_for 3 "$MAIN" "before the wake was reported"
    local woke=$EPOCHREALTIME
    emit_wake
    e2e_wait_window '^Duedatekeeper$'
    [ "$E2E_FOUND" = "$MAIN" ] || e2e_fail "a new window $E2E_FOUND appeared, not the main window"
    e2e_log "the window came up $(awk -v a="$woke" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s after the wake"
    e2e_screenshot "after-wake"
}

# The machine wakes at 01:59:50 on the 6th: the wake shows nothing, and the
# check still comes at 02:00 by the moved clock.
case_woke_before_2am() {
    start_hidden_at_ten
    set_clock "2024-03-06 01:59:50"
    emit_wake
    local two=$(e2e_epoch "2024-03-06 02:00:00")
    while [ "$(program_clock)" -lt $((two - 1)) ]; do
        e2e_visible "$MAIN" && e2e_fail "the window came up before 02:00, at $(program_clock)"
        sleep 0.1
    done
    e2e_wait_window '^Duedatekeeper$'
    e2e_log "the window came up $(($(program_clock) - two)) s after 02:00 on the program's clock"
}

"case_$case_name"
e2e_pass
