#!/usr/bin/env bash
# Prints, for the CTest log $1, the gist of each failed case's own output (the
# lines that report a failure or an error, then its last 15 lines, each cut to
# 300 characters; the first ten cases only) and then CTest's list of failed cases, so that the end of a
# long run says what failed without scrolling back:
#   tools/failure-summary.sh BUILD/ctest-output.log
set -uo pipefail
log=$1
[ -f "$log" ] || { echo "  (no CTest log at $log: the run stopped before its tests)"; exit 0; }
# CTest prints a failed case's output right after its result line, up to the
# next case's start or result line.
awk '
    function flush(  i, first, shown) {
        first = n > 15 ? n - 15 : 0
        for (i = 0; i < first && shown < 30; i++)
            if (kept[i] ~ /Failure|[Ee]rror|ERROR|FAIL|Expected|Which is|Actual|Value of|never|timed out|Timeout/) {
                print substr(kept[i], 1, 300); shown++
            }
        if (first > 0) print "    [...]"
        for (i = first; i < n; i++) print substr(kept[i], 1, 300)
        n = 0
    }
    /Test +#[0-9]+: .*(\*\*\*Failed|\*\*\*Timeout|\*\*\*Exception|Not Run)/ {
        flush(); print "---- " substr($0, 1, 300)
        # The first ten failed cases in detail, the rest by name.
        in_case = ++cases <= 10; next
    }
    in_case && (/^ *[0-9]+\/[0-9]+ Test +#/ || /^ +Start +[0-9]+:/ || /^[0-9]+% tests passed/) {
        flush(); in_case = 0
    }
    in_case { kept[n++] = $0 }
    END { flush() }
' "$log"
sed -n '/^The following tests FAILED:/,/^Errors while running CTest/p' "$log"
