# shellcheck shell=bash
# Shared by the benchmarks, which run the program on the end-to-end harness's
# private display and working folder (tests/e2e/lib.sh):
#
#   twenty_paid_cards RUN_TYPE [COMMAND...]   write the settings file: nothing due
#   twenty_due_cards RUN_TYPE                 the same cards, every one due
#   first_map_ms LOG TITLE COMMAND...         time to the first map of a window
#   run_timed LOG COMMAND...                  one timed start, appended to LOG
#   median                                    median of numbers on standard input
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"

# twenty_cards LAST_PAID RUN_TYPE [COMMAND...]: twenty cards last paid at
# LAST_PAID (seconds since 1970; 0: never), then what COMMAND prints, then the
# "Summary" section, so that every read of the list has to get past COMMAND's
# output.
twenty_cards() {
    local paid=$1 run_type=$2 i
    shift 2
    {
        for ((i = 0; i < 20; i++)); do
            printf '[%d]\nDescription=Card number %d\nClosingDay=%d\nDueDay=%d\nLastPaid=%d\n' \
                $((65 + i)) $((i + 1)) $((i % 28 + 1)) $(((i + 10) % 28 + 1)) "$paid"
        done
        [ $# -eq 0 ] || "$@"
        printf '[Summary]\nRunType=%d\nNCards=20\nX=100\nY=50\n' "$run_type"
        for ((i = 0; i < 20; i++)); do printf 'Card%d=%d\n' "$i" $((65 + i)); done
    } | e2e_settings
}

# twenty_paid_cards RUN_TYPE [COMMAND...]: all paid just now (nothing needs
# attention).
twenty_paid_cards() { twenty_cards "$(date +%s)" "$@"; }

# twenty_due_cards RUN_TYPE: none ever paid: every card needs attention, and
# the window shows itself.
twenty_due_cards() { twenty_cards 0 "$@"; }

# run_timed LOG COMMAND...: one start in the working folder; appends
# "seconds KB" (wall time, peak RSS) to LOG.
run_timed() {
    local log=$1
    shift
    (cd "$E2E_APP_DIR" && /usr/bin/time -f '%e %M' -o "$E2E_TMP/time" "$@" >/dev/null 2>&1)
    local status=$?
    [ "$status" -eq 0 ] || e2e_fail "$* ended with exit code $status"
    cat "$E2E_TMP/time" >>"$log"
}

# first_map_ms LOG TITLE COMMAND...: one start in the working folder, ended
# once its window titled TITLE is on the screen; appends the milliseconds from
# the start to the window's first map to LOG.
first_map_ms() {
    local log=$1 title=$2
    shift 2
    (cd "$E2E_APP_DIR" && /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/first_map.py" \
        "$title" "$@" >>"$log") || e2e_fail "$* showed no window \"$title\""
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# wait_main_window_hidden: waits for the main window to be made and hidden
# (into the notification area); puts its id into E2E_FOUND.
main_window_even_hidden() { e2e_all_windows '^Duedatekeeper$' | head -n 1; }
wait_main_window_hidden() {
    e2e_wait_for "the main window" main_window_even_hidden
    e2e_wait_hidden "$E2E_FOUND"
}
