#!/usr/bin/env bash
# Start-up benchmark of Duedatekeeper, on a private virtual display:
#   - median wall time and peak RSS (/usr/bin/time) of (a) a bare wxWidgets dialog
#     with five buttons that shows itself and ends; (b) duedatekeeper with 20
#     stored cards in run type 1 with nothing due (the quiet check: start, check,
#     end, no window system), (c) the same with no display at all, and (d) its
#     window side alone on the same settings (window system started, same check,
#     same quiet end), each as a ratio to (a) from the same run;
#   - the time from the start to the first map of the window (bench/first_map.py)
#     of the bare dialog, of duedatekeeper with 20 cards due and of its window
#     side alone, as ratios to the bare dialog's from the same run, and of the
#     bare dialog holding 20 card panels of the same native controls as the
#     main window's, which is what those controls cost by themselves;
#   - the program's CPU time while it sits idle in run type 2 (from
#     /proc/PID/stat, utime + stime in clock ticks);
#   - how often the settings file is opened at a start with 20 cards (strace),
#     next to the number of keys the start reads.
#
#   bench/startup.sh [BUILD_DIR]       (default: build; needs a built tree)
# BENCH_RUNS (default 11) sets the runs per median, BENCH_IDLE_SECONDS (default
# 60) the idle time.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build=$(cd "${1:-$here/../build}" && pwd) || exit 1
runs=${BENCH_RUNS:-11}
idle_seconds=${BENCH_IDLE_SECONDS:-60}
program=$build/duedatekeeper
window_side=$build/duedatekeeper-window
bare=$build/bench/bare_dialog
for file in "$program" "$window_side" "$bare"; do
    [ -x "$file" ] || { echo "startup.sh: $file is missing; build the project first" >&2; exit 1; }
done

source "$here/lib.sh"
e2e_begin_case bench "$program" "$build/bench-artifacts"
# Run type 2 needs a notification area; every figure is taken with it running
# (without one GTK loads the GL libraries here, some 55 MB more).
e2e_start_tray

keys_read_at_start=$((4 + 20 + 20 * 4))  # RunType, NCards, X, Y; Card%d; four per card

# All are started in turns, so that a change in the machine's load falls on
# each. A first start of each in a fresh HOME builds caches (fontconfig) that
# the others reuse, and is not counted.
twenty_paid_cards 1
(cd "$E2E_APP_DIR" && "$bare" >/dev/null 2>&1 && "$program" >/dev/null 2>&1 &&
    "$window_side" >/dev/null 2>&1)
: >"$E2E_TMP/bare.times"
: >"$E2E_TMP/program.times"
: >"$E2E_TMP/headless.times"
: >"$E2E_TMP/window.times"
for ((i = 0; i < runs; i++)); do
    run_timed "$E2E_TMP/bare.times" "$bare"
    run_timed "$E2E_TMP/program.times" "$program"
    # env replaces itself with the program: the figures are the program's.
    run_timed "$E2E_TMP/headless.times" env -u DISPLAY -u WAYLAND_DISPLAY "$program"
    run_timed "$E2E_TMP/window.times" "$window_side"
done
bare_time=$(cut -d' ' -f1 "$E2E_TMP/bare.times" | median)
bare_rss=$(cut -d' ' -f2 "$E2E_TMP/bare.times" | median)
program_time=$(cut -d' ' -f1 "$E2E_TMP/program.times" | median)
program_rss=$(cut -d' ' -f2 "$E2E_TMP/program.times" | median)
headless_time=$(cut -d' ' -f1 "$E2E_TMP/headless.times" | median)
headless_rss=$(cut -d' ' -f2 "$E2E_TMP/headless.times" | median)
window_time=$(cut -d' ' -f1 "$E2E_TMP/window.times" | median)
window_rss=$(cut -d' ' -f2 "$E2E_TMP/window.times" | median)

# Time from the start to the first map of the window, with 20 cards that all
# need attention in run type 2 (the window shows itself, the icon goes into
# the notification area): (e) the bare dialog, (f) duedatekeeper, (g) its
# window side alone; in turns as above. Each is ended once its window is up.
twenty_due_cards 2
first_map_ms /dev/null "Bare dialog" "$bare" --stay
first_map_ms /dev/null "Bare dialog" "$bare" --stay --panels 20
first_map_ms /dev/null Duedatekeeper "$program"
: >"$E2E_TMP/bare.map"
: >"$E2E_TMP/panels.map"
: >"$E2E_TMP/program.map"
: >"$E2E_TMP/window.map"
for ((i = 0; i < runs; i++)); do
    first_map_ms "$E2E_TMP/bare.map" "Bare dialog" "$bare" --stay
    first_map_ms "$E2E_TMP/program.map" Duedatekeeper "$program"
    first_map_ms "$E2E_TMP/window.map" Duedatekeeper "$window_side"
    first_map_ms "$E2E_TMP/panels.map" "Bare dialog" "$bare" --stay --panels 20
done
bare_map=$(median <"$E2E_TMP/bare.map")
program_map=$(median <"$E2E_TMP/program.map")
window_map=$(median <"$E2E_TMP/window.map")
panels_map=$(median <"$E2E_TMP/panels.map")
# The median of each round's own ratio to the bare dialog: the two starts of a
# round are a moment apart, so a drift of the machine's speed over the run
# falls on both.
round_ratio() { paste "$E2E_TMP/$1.map" "$E2E_TMP/bare.map" | awk '$2 > 0 { print $1 / $2 }' | median; }
program_round=$(round_ratio program)
window_round=$(round_ratio window)
panels_round=$(round_ratio panels)

# Settings-file opens during one start (the file and nothing else: not its lock
# file, not a temporary file).
twenty_paid_cards 1
(cd "$E2E_APP_DIR" && strace -f -qq -e trace=open,openat -o "$E2E_TMP/trace" "$program" >/dev/null 2>&1)
opens=$(grep -c -E '"(\./)?Duedatekeeper\.ini"|/Duedatekeeper\.ini"' "$E2E_TMP/trace")

# Idle CPU time in run type 2, once the window has hidden itself.
twenty_paid_cards 2
e2e_start "@$(date -u '+%Y-%m-%d %H:%M:%S')"
sleep 3
e2e_running || e2e_fail "run type 2 ended instead of staying in the notification area"
ticks() { awk '{ print $14 + $15 }' "/proc/$E2E_PID/stat"; }
before=$(ticks)
sleep "$idle_seconds"
after=$(ticks)
idle_ticks=$((after - before))
kill -TERM "$E2E_PID"
e2e_wait_exit

awk -v bt="$bare_time" -v br="$bare_rss" -v pt="$program_time" -v pr="$program_rss" \
    -v ht="$headless_time" -v hr="$headless_rss" -v wt="$window_time" -v wr="$window_rss" -v n="$runs" \
    -v bm="$bare_map" -v pm="$program_map" -v wm="$window_map" -v nm="$panels_map" \
    -v pq="$program_round" -v wq="$window_round" -v nq="$panels_round" '
function ratio(x, y) { return y > 0 ? x / y : 0 }
function row(label, t, r) { printf "  %-50s%7.3f s  %7.1f MB\n", label, t, r / 1024 }
function ratios(label, t, r, goal) {
    printf "      %-46s%7.2f x  %7.2f x   (goal %s)\n", label, ratio(t, bt), ratio(r, br), goal
}
BEGIN {
    printf "Start-up, median of %d runs                            wall time   peak RSS\n", n
    row("(a) bare wxWidgets dialog with 5 buttons", bt, br)
    row("(b) duedatekeeper, 20 cards, run type 1, none due", pt, pr)
    ratios("(b) / (a), the quiet check", pt, pr, "<= 0.30 x, <= 0.50 x")
    row("(c) the same, no display", ht, hr)
    ratios("(c) / (a)", ht, hr, "<= 0.30 x, <= 0.50 x")
    row("(d) the window side alone, same settings", wt, wr)
    ratios("(d) / (a), the start with the window system", wt, wr, "1.30 x, 1.15 x")
    printf "To the first map of the window, median of %d runs          wall time\n", n
    printf "  %-50s%7.1f ms\n", "(e) bare wxWidgets dialog with 5 buttons", bm
    printf "  %-50s%7.1f ms\n", "(f) duedatekeeper, 20 cards due, run type 2", pm
    printf "      %-46s%7.2f x   (goal <= 1.20 x; of each round: %.2f x)\n", "(f) / (e)", ratio(pm, bm), pq
    printf "  %-50s%7.1f ms\n", "(g) its window side alone, same settings", wm
    printf "      %-46s%7.2f x   (goal <= 1.20 x; of each round: %.2f x)\n", "(g) / (e)", ratio(wm, bm), wq
    printf "  %-50s%7.1f ms\n", "(h) the bare dialog with 20 panels\47 controls", nm
    printf "      %-46s%7.2f x   (what the controls cost; of each round: %.2f x)\n", "(h) / (e)", ratio(nm, bm), nq
}'
echo "Idle in run type 2 for $idle_seconds s: $idle_ticks ticks of CPU time (utime + stime, $(getconf CLK_TCK) ticks per second; goal 0)"
echo "Settings-file opens at a start with 20 cards: $opens, for $keys_read_at_start keys read (goal: one per key)"
e2e_end
