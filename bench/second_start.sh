#!/usr/bin/env bash
# Second-start benchmark of Duedatekeeper, on a private virtual display: the
# median wall time of (a) a bare wxWidgets dialog with five buttons that shows
# itself and ends, and (b) duedatekeeper started again in the folder of a copy
# that runs (run type 2, hidden in the notification area): the starter finds
# the copy's guard, tells it, waits for its answer (given once its window is
# up) and ends, loading no window system. Printed with (b) / (a).
#
#   bench/second_start.sh [BUILD_DIR]       (default: build; needs a built tree)
# BENCH_RUNS (default 11) sets the runs per median.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build=$(cd "${1:-$here/../build}" && pwd) || exit 1
runs=${BENCH_RUNS:-11}
program=$build/duedatekeeper
bare=$build/bench/bare_dialog
for file in "$program" "$bare"; do
    [ -x "$file" ] || { echo "second_start.sh: $file is missing; build the project first" >&2; exit 1; }
done

source "$here/lib.sh"
e2e_begin_case bench "$program" "$build/bench-artifacts"
e2e_start_tray

# run_timed_ms LOG COMMAND...: one start in the working folder; appends its
# wall time in milliseconds to LOG (finer than /usr/bin/time's 10 ms).
run_timed_ms() {
    local log=$1 started status
    shift
    started=$EPOCHREALTIME
    (cd "$E2E_APP_DIR" && "$@" >/dev/null 2>&1)
    status=$?
    [ "$status" -eq 0 ] || e2e_fail "$* ended with exit code $status"
    awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }' >>"$log"
}

twenty_paid_cards 2
e2e_start "@$(date -u '+%Y-%m-%d %H:%M:%S')"
wait_main_window_hidden
# A first start of the bare dialog in a fresh HOME builds caches (fontconfig)
# that the others reuse, and is not counted.
(cd "$E2E_APP_DIR" && "$bare" >/dev/null 2>&1)
: >"$E2E_TMP/bare.ms"
: >"$E2E_TMP/again.ms"
for ((i = 0; i < runs; i++)); do
    run_timed_ms "$E2E_TMP/bare.ms" "$bare"
    run_timed_ms "$E2E_TMP/again.ms" "$program"
    e2e_running || e2e_fail "the running copy ended"
done
bare_ms=$(median <"$E2E_TMP/bare.ms")
again_ms=$(median <"$E2E_TMP/again.ms")
kill -TERM "$E2E_PID"
e2e_wait_exit

awk -v b="$bare_ms" -v a="$again_ms" -v n="$runs" 'BEGIN {
    printf "Second start, median of %d runs                         wall time\n", n
    printf "  %-50s%8.1f ms\n", "(a) bare wxWidgets dialog with 5 buttons", b
    printf "  %-50s%8.1f ms\n", "(b) duedatekeeper again beside a running copy", a
    printf "      %-46s%8.3f x\n", "(b) / (a)", (b > 0 ? a / b : 0)
}'
e2e_end
