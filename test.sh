#!/usr/bin/env bash
# Installs what is missing, checks the formatting and that the source folders
# depend one way, builds everything into build/ and runs every test:
#   1. the settings-file fuzzer for 60 seconds (build-fuzz/, clang + libFuzzer),
#      beside the build of step 2
#   2. all unit, GUI, end-to-end and install tests (build/), three times as
#      many at a time as there are cores, as most of them wait on windows and
#      clocks: the GUI tests on three shared virtual displays with a window
#      manager, one case on each at a time; each end-to-end case has its own
# The unit, store and GUI tests under AddressSanitizer and
# UndefinedBehaviorSanitizer are tools/sanitizers.sh (CI runs it after this).
# The output ends with CTest's summary of step 2 and the run's wall time.
set -euo pipefail
started=$SECONDS
step_started=$SECONDS
# Each step's heading ends the step before with its wall time: where the minutes go.
step() {
    echo "   (took $((SECONDS - step_started)) s)"
    step_started=$SECONDS
    echo "== $1"
}
trap 'echo "   (took $((SECONDS - step_started)) s)"
echo "== Wall time: $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"' EXIT
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
source tools/packages.sh
jobs=$(nproc)

echo "== Packages"
tools/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

step "Formatting"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

step "Folder order"
tools/check-folder-order.sh

step "The test harness's Python"
black --check --quiet --line-length 100 tests/e2e bench
pyflakes3 tests/e2e bench

step "Build, and fuzzing the settings-file parser beside it"
# The fuzz target alone: the tests already ran in the sanitizer build. Its
# minute runs while the program builds, and its report follows the build's.
CXX=clang++ cmake -S . -B build-fuzz -DDK_WITH_UI=OFF -DDK_FUZZ=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets
fuzz/run-fuzzers.sh build-fuzz "${DK_FUZZ_SECONDS:-60}" >build-fuzz/run-fuzzers.log 2>&1 &
fuzzing=$!
trap 'kill "$fuzzing" 2>/dev/null || true' ERR
cmake -S . -B build -DBUILD_TESTING=ON -DDK_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
fuzz_status=0
wait "$fuzzing" || fuzz_status=$?
trap - ERR
cat build-fuzz/run-fuzzers.log
[ "$fuzz_status" -eq 0 ] || exit "$fuzz_status"

step "Unit, GUI and end-to-end tests"
# Each case once; only a failed end-to-end case on another project's desktop
# program runs a second time, named after the summary (tools/ctest-once.sh).
tools/ctest-once.sh build -j"$((jobs * 3))"
