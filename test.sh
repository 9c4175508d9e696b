#!/usr/bin/env bash
# Installs what is missing, checks the formatting and that the source folders
# depend one way, builds everything into build/ and runs every test:
#   1. the unit tests built with AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
#   2. the settings-file fuzzer for 60 seconds (build-fuzz/, clang + libFuzzer)
#   3. all unit, GUI, end-to-end and install tests under a virtual display with
#      a window manager (build/), as many at a time as there are cores: the GUI
#      tests share that display one at a time, each end-to-end case has its own
# The output ends with CTest's summary of step 3 and the run's wall time.
set -euo pipefail
started=$SECONDS
trap 'echo "== Wall time: $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"' EXIT
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
source tools/packages.sh
jobs=$(nproc)

tools/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

echo "== Formatting"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== Folder order"
tools/check-folder-order.sh

echo "== The test harness's Python"
black --check --quiet --line-length 100 tests/e2e bench
pyflakes3 tests/e2e bench

echo "== Sanitizer build of the unit tests"
cmake -S . -B build-asan -DBUILD_TESTING=ON -DDK_WITH_UI=OFF -DDK_SANITIZE=ON -DDK_WERROR=ON \
    -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$jobs" | tail -n 3)

echo "== Fuzzing the settings-file parser"
# The fuzz target alone: the tests already ran in the sanitizer build.
CXX=clang++ cmake -S . -B build-fuzz -DDK_WITH_UI=OFF -DDK_FUZZ=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets
fuzz/run-fuzzers.sh build-fuzz "${DK_FUZZ_SECONDS:-60}"

echo "== Build"
cmake -S . -B build -DBUILD_TESTING=ON -DDK_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

echo "== Unit, GUI and end-to-end tests"
cd build
# Under a window manager, as on a desktop; the end-to-end cases make their own displays.
# Every case runs once: a failure of the program or of a test is a failure.
# Only the end-to-end cases that drive another project's desktop program
# (label desktop_host: GNOME Shell, lxqt-panel, xfce4-panel, xfwm4) run a
# second time when they fail, as those now and then miss their moment on a
# loaded machine; their first try's artifacts stay as NAME-try1-* in
# build/e2e-artifacts/, its output in ctest-output.log, and they are named
# after the summary.
status=0
../tests/run-on-display.sh --wm openbox ctest --output-on-failure -j"$jobs" \
    2>&1 | tee ctest-output.log || status=$?
failed=$(sed -n '/^The following tests FAILED:/,$p' ctest-output.log |
    sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*$/\1/p' | sort -u)
if [ -n "$failed" ]; then
    may_retry=$(ctest -N -L desktop_host | sed -nE 's/^ *Test +#[0-9]+: ([^ ]+)$/\1/p' | sort -u)
    not_retried=$(comm -23 <(printf '%s\n' "$failed") <(printf '%s\n' "$may_retry") | sed '/^$/d')
    retried=$(comm -12 <(printf '%s\n' "$failed") <(printf '%s\n' "$may_retry") | sed '/^$/d')
    passed_on_retry=""
    if [ -n "$retried" ]; then
        echo "== Second try of the desktop cases that failed"
        names=$(printf '%s\n' $retried | sed 's/[]\[^$.*+?(){}|]/\\&/g' | paste -sd'|')
        retry_status=0
        DK_E2E_TRY=2 ../tests/run-on-display.sh --wm openbox ctest --output-on-failure \
            -j"$jobs" -R "^($names)\$" 2>&1 | tee ctest-retry-output.log || retry_status=$?
        failed_again=$(sed -n '/^The following tests FAILED:/,$p' ctest-retry-output.log |
            sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*$/\1/p' | sort -u)
        passed_on_retry=$(comm -23 <(printf '%s\n' "$retried") <(printf '%s\n' "$failed_again") |
            sed '/^$/d')
        if [ -z "$not_retried" ] && [ "$retry_status" -eq 0 ]; then
            status=0
        fi
    fi
    if [ -n "$passed_on_retry" ]; then
        echo "== Passed only on their second try (their first try's artifacts: NAME-try1-*):"
        printf '  %s\n' $passed_on_retry
    fi
fi
exit "$status"
