#!/usr/bin/env bash
# End-to-end cases of the one running copy per settings folder:
#
#   single_instance.sh CASE PROGRAM ARTIFACTS
#
# The program's clock starts at Tuesday 2024-03-05 09:30:00 UTC.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin_case "$@"

# start_again FOLDER: a second start in FOLDER, run to its end; sets
# AGAIN_EXIT_CODE. It must end by itself.
start_again() {
    (cd "$1" && exec timeout "$((E2E_TIMEOUT * 2))" "$E2E_PROGRAM") \
        >"$E2E_TMP/again.out" 2>"$E2E_TMP/again.err"
    AGAIN_EXIT_CODE=$?
    [ "$AGAIN_EXIT_CODE" -ne 124 ] || e2e_fail "the second start did not end"
}

snapshot() {  # snapshot FOLDER NAME: the folder's files and their contents
    (cd "$1" && ls -A && cat ./*) >"$E2E_TMP/$2" 2>&1
}

# ---------------------------------------------------------------- the cases

# A second start in the folder of a hidden copy brings that copy's window up,
# shows nothing of its own, ends with 0 and writes nothing.
case_same_folder() {
    e2e_start_tray
    settings_daily_nothing_due | e2e_settings
    e2e_start "$CLOCK"
    e2e_wait_for "the icon in the notification area" e2e_tray_icons
    e2e_wait_main_window_hidden
    local main=$E2E_FOUND
    snapshot "$E2E_APP_DIR" before
    local windows_before
    windows_before=$(xdotool search --all --name . 2>/dev/null | sort)

    local started=$EPOCHREALTIME
    start_again "$E2E_APP_DIR"
    e2e_log "the second start took $(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }') s"
    [ "$AGAIN_EXIT_CODE" -eq 0 ] || e2e_fail "the second start ended with $AGAIN_EXIT_CODE"
    e2e_expect_main_window_back "$main"
    snapshot "$E2E_APP_DIR" after
    diff -u "$E2E_TMP/before" "$E2E_TMP/after" >&2 || e2e_fail "the second start changed the folder"
    # Only the running copy may have made windows since (none of the second).
    local window
    for window in $(comm -13 <(echo "$windows_before") <(xdotool search --all --name . 2>/dev/null | sort)); do
        [ "$(xdotool getwindowpid "$window" 2>/dev/null)" = "$E2E_PID" ] ||
            e2e_fail "window $window ($(xdotool getwindowname "$window")) is not the running copy's"
    done
    [ -s "$E2E_TMP/again.err" ] && { e2e_log "second start said:"; cat "$E2E_TMP/again.err" >&2; }
    e2e_screenshot "brought-up"
    e2e_key "$main" Escape
    e2e_wait_exit
}

# Copies in different folders run side by side.
case_other_folder() {
    settings_once_one_due | e2e_settings
    e2e_start "$CLOCK"
    e2e_main_window
    local first=$E2E_FOUND first_pid=$E2E_PID
    local other=$E2E_TMP/other folder
    mkdir -p "$other"
    settings_once_one_due >"$other/Duedatekeeper.ini"
    (cd "$other" && exec "$E2E_PROGRAM") >"$E2E_TMP/other.out" 2>&1 &
    local second_pid=$!
    E2E_PID=$second_pid
    e2e_main_window
    [ "$E2E_FOUND" != "$first" ] || e2e_fail "the second copy showed no window of its own"
    kill -0 "$first_pid" || e2e_fail "the first copy ended"
    kill "$second_pid"
    wait "$second_pid"
    E2E_PID=$first_pid
    e2e_key "$first" Escape
    e2e_wait_exit
}

# A copy killed with SIGKILL leaves nothing behind that stops the next start.
case_after_sigkill() {
    settings_once_one_due | e2e_settings
    e2e_start "$CLOCK"
    e2e_main_window
    kill -KILL "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null
    E2E_PID=""
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    # And this copy is the folder's copy now: a further start brings it up.
    start_again "$E2E_APP_DIR"
    [ "$AGAIN_EXIT_CODE" -eq 0 ] || e2e_fail "the further start ended with $AGAIN_EXIT_CODE"
    e2e_running || e2e_fail "the copy started after the kill ended"
    e2e_key "$main" Escape
    e2e_wait_exit
}

e2e_run_case
