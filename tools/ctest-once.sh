#!/usr/bin/env bash
# Runs CTest in the build folder BUILD under a window manager, as on a
# desktop (the end-to-end cases make their own displays):
#   tools/ctest-once.sh BUILD [CTEST ARGUMENTS...]
# Every case runs once: a failure of the program or of a test is a failure.
# Only the end-to-end cases that drive another project's desktop program
# (label desktop_host: GNOME Shell, lxqt-panel, xfce4-panel, xfwm4, mate-panel) run a
# second time when they fail, as those now and then miss their moment on a
# loaded machine: their first try's output stays in BUILD/ctest-output.log,
# its artifacts as NAME-try1-* in BUILD/e2e-artifacts/, and they are named
# after CTest's summary. The output is kept in BUILD/ctest-output.log (the
# second try's in BUILD/ctest-retry-output.log).
# The GUI cases share DK_GUI_DISPLAYS displays (3 unless set), one case on
# each at a time; the end-to-end cases make displays of their own.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -z "${DK_CTEST_RESOURCES:-}" ]; then
    exec "$here/tests/run-on-display.sh" --wm openbox --displays "${DK_GUI_DISPLAYS:-3}" "$0" "$@"
fi
cd "$1" || exit 1
shift
run_ctest() {
    ctest --output-on-failure --resource-spec-file "$DK_CTEST_RESOURCES" "$@"
}

# The names in CTest's list of failed tests in the log $1.
failed_in() {
    sed -n '/^The following tests FAILED:/,$p' "$1" |
        sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*$/\1/p' | sort -u
}
# The lines of $1 that are not in $2 (both sorted).
lines_not_in() {
    comm -23 <(printf '%s\n' "$1") <(printf '%s\n' "$2") | sed '/^$/d'
}

run_ctest "$@" 2>&1 |
    tee ctest-output.log
status=${PIPESTATUS[0]}
failed=$(failed_in ctest-output.log)
[ -n "$failed" ] || exit "$status"

may_retry=$(ctest -N -L desktop_host | sed -nE 's/^ *Test +#[0-9]+: ([^ ]+)$/\1/p' | sort -u)
not_retried=$(lines_not_in "$failed" "$may_retry")
retried=$(lines_not_in "$failed" "$not_retried")
[ -n "$retried" ] || exit "$status"

echo "== Second try of the desktop cases that failed"
names=$(printf '%s\n' $retried | sed 's/[]\[^$.*+?(){}|]/\\&/g' | paste -sd'|')
DK_E2E_TRY=2 run_ctest "$@" -R "^($names)\$" 2>&1 | tee ctest-retry-output.log
retry_status=${PIPESTATUS[0]}
passed_on_retry=$(lines_not_in "$retried" "$(failed_in ctest-retry-output.log)")
if [ -n "$passed_on_retry" ]; then
    echo "== Passed only on their second try (their first try's artifacts: NAME-try1-*):"
    printf '  %s\n' $passed_on_retry
fi
if [ -n "$not_retried" ]; then
    echo "== Failed (run once):"
    printf '  %s\n' $not_retried
fi
[ -z "$not_retried" ] && [ "$retry_status" -eq 0 ]
