# shellcheck shell=bash
# Shared by the benchmarks, which run the program on the end-to-end harness's
# private display and working folder (tests/e2e/lib.sh):
#
#   twenty_paid_cards RUN_TYPE [COMMAND...]   write the settings file
#   run_timed LOG COMMAND...                  one timed start, appended to LOG
#   median                                    median of numbers on standard input
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"

# twenty_paid_cards RUN_TYPE [COMMAND...]: twenty cards, all paid just now
# (nothing needs attention), then what COMMAND prints, then the "Summary"
# section, so that every read of the list has to get past COMMAND's output.
twenty_paid_cards() {
    local run_type=$1 now i
    shift
    now=$(date +%s)
    {
        for ((i = 0; i < 20; i++)); do
            printf '[%d]\nDescription=Card number %d\nClosingDay=%d\nDueDay=%d\nLastPaid=%d\n' \
                $((65 + i)) $((i + 1)) $((i % 28 + 1)) $(((i + 10) % 28 + 1)) "$now"
        done
        [ $# -eq 0 ] || "$@"
        printf '[Summary]\nRunType=%d\nNCards=20\nX=100\nY=50\n' "$run_type"
        for ((i = 0; i < 20; i++)); do printf 'Card%d=%d\n' "$i" $((65 + i)); done
    } | e2e_settings
}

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

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# wait_main_window_hidden: waits for the main window to be made and hidden
# (into the notification area); puts its id into E2E_FOUND.
main_window_even_hidden() { e2e_all_windows '^Duedatekeeper$' | head -n 1; }
wait_main_window_hidden() {
    e2e_wait_for "the main window" main_window_even_hidden
    e2e_wait_hidden "$E2E_FOUND"
}
