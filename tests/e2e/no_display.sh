#!/usr/bin/env bash
# The program started with no display at all (DISPLAY and WAYLAND_DISPLAY
# unset), as at log-in before the desktop is up, from a timer or over SSH:
#
#   no_display.sh PROGRAM ARTIFACTS
#
# "Check once" with nothing due must end with 0, print nothing and leave the
# settings folder exactly as it was. Every start that needs a window says in
# one line on standard error that there is no display and ends with 1, also
# leaving the folder as it was.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

E2E_PROGRAM=$1
e2e_begin no_display "$2"
unset DISPLAY WAYLAND_DISPLAY

PAID_AT=$(e2e_epoch "2024-03-04 12:00:00")

# settings RUN_TYPE CARD_STATE...: a settings file with one card per state,
# "paid" (closed on 03/01, paid since) or "unpaid" (never paid: due 03/20).
settings() {
    local run_type=$1 i=0 state
    shift
    {
        printf '[Summary]\nRunType=%s\nNCards=%d\nX=120\nY=80\n' "$run_type" $#
        for state in "$@"; do printf 'Card%d=%d\n' "$i" $((65 + i)); i=$((i + 1)); done
        i=0
        for state in "$@"; do
            printf '[%d]\nDescription=Card %d\nClosingDay=1\nDueDay=20\n' $((65 + i)) "$i"
            [ "$state" = paid ] && printf 'LastPaid=%d\n' "$PAID_AT"
            i=$((i + 1))
        done
    } | e2e_settings
}

# The working folder as a listing of names, sizes, modes and modification
# times, and the settings file's bytes.
folder_state() {
    (cd "$E2E_APP_DIR" && find . -printf '%p %s %m %T@\n' | sort && cat Duedatekeeper.ini 2>/dev/null)
}

# run_case WHAT EXPECTATION [ARGS...]: starts the program on the present
# settings and checks the exit code, the output and the folder. EXPECTATION
# is "quiet" (exit 0, nothing printed) or "no display" (exit 1, one line).
run_case() {
    local what=$1 expectation=$2
    shift 2
    E2E_CASE="no_display: $what"
    local before
    before=$(folder_state)
    sleep 0.01  # a write would show in the modification time
    e2e_start "$CLOCK" "$@"
    e2e_wait_exit
    [ "$(folder_state)" = "$before" ] || e2e_fail "the settings folder changed"
    [ -s "$E2E_TMP/program.out" ] && e2e_fail "printed on standard output: $(cat "$E2E_TMP/program.out")"
    case $expectation in
        quiet)
            [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE, not 0"
            [ -s "$E2E_TMP/program.err" ] && e2e_fail "printed: $(cat "$E2E_TMP/program.err")"
            ;;
        "no display")
            [ "$E2E_EXIT_CODE" -eq 1 ] || e2e_fail "exit code $E2E_EXIT_CODE, not 1"
            [ "$(wc -l <"$E2E_TMP/program.err")" -eq 1 ] && grep -q 'no display' "$E2E_TMP/program.err" ||
                e2e_fail "standard error is not the one line about the display: $(cat "$E2E_TMP/program.err")"
            ;;
    esac
    e2e_log "passed"
}

settings 1 paid paid
run_case "check once, nothing due" quiet
settings 1 paid paid
run_case "check once, stayopen" "no display" stayopen
settings 1 paid unpaid
run_case "check once, a card due" "no display"
settings 1
run_case "check once, no cards" "no display"
settings 2 paid
run_case "daily check, nothing due" "no display"
# Without a settings file nothing is due, but there are no cards to check
# either: the program asks to add some, so it needs a display.
rm "$E2E_APP_DIR/Duedatekeeper.ini"
run_case "no settings file" "no display"
E2E_CASE=no_display
e2e_pass
