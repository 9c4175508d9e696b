#!/usr/bin/env bash
# Start-up time and peak memory of duedatekeeper with large settings files, on
# a private virtual display: 20 cards, all paid, run type 1 (start, check,
# quiet end), in a small file and in files padded before the "Summary"
# section with 1 MiB and 10 MB of blank lines and a 10 MB line. Prints the median wall time
# and peak RSS of each and the difference to the small file. Nothing is
# asserted.
#
#   bench/large_settings.sh [BUILD_DIR]       (default: build; needs a built tree)
# BENCH_RUNS (default 5) sets the runs per median.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build=$(cd "${1:-$here/../build}" && pwd) || exit 1
runs=${BENCH_RUNS:-5}
program=$build/duedatekeeper
[ -x "$program" ] || { echo "large_settings.sh: $program is missing; build the project first" >&2; exit 1; }

source "$here/lib.sh"
e2e_begin_case large_settings "$program" "$build/bench-artifacts"

# padding KIND: what stands between the cards and the "Summary" section.
padding() {
    case $1 in
        none) ;;
        blank1MiB) head -c 1048576 /dev/zero | tr '\0' '\n' ;;
        blank10MB) head -c 10000000 /dev/zero | tr '\0' '\n' ;;
        line10MB) head -c 10000000 /dev/zero | tr '\0' 'x'; printf '\n' ;;
    esac
}
settings() { twenty_paid_cards 1 padding "$1"; }  # settings KIND: run type 1

# A first start builds caches (fontconfig) that the others reuse; not counted.
settings none
run_timed /dev/null "$program"
kinds=(none blank1MiB blank10MB line10MB)
for kind in "${kinds[@]}"; do : >"$E2E_TMP/$kind.times"; done
# The kinds take turns, so that a change in the machine's load falls on all.
for ((i = 0; i < runs; i++)); do
    for kind in "${kinds[@]}"; do
        settings "$kind"
        run_timed "$E2E_TMP/$kind.times" "$program"
    done
done
small=$(cut -d' ' -f1 "$E2E_TMP/none.times" | median)
echo "Start-up with large settings files, 20 cards, run type 1, median of $runs runs"
printf '  %-34s %9s %9s %11s\n' "settings file" "wall" "peak RSS" "vs small"
for kind in "${kinds[@]}"; do
    settings "$kind"
    size=$(stat -c %s "$E2E_APP_DIR/Duedatekeeper.ini")
    time=$(cut -d' ' -f1 "$E2E_TMP/$kind.times" | median)
    rss=$(cut -d' ' -f2 "$E2E_TMP/$kind.times" | median)
    awk -v k="$kind" -v s="$size" -v t="$time" -v r="$rss" -v b="$small" 'BEGIN {
        printf "  %-20s %10d B %7.3f s %7.1f MB %+9.3f s\n", k, s, t, r / 1024, t - b }'
done
echo "(goals: up to 1 MiB at most 0.100 s more than the small file; 10 MB under 1 s)"
e2e_end
