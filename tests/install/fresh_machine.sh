#!/usr/bin/env bash
# What ./run.sh does on a machine with only the build packages: the project
# configured without GoogleTest, no test configured, the program built (that
# target alone), installed for one user stripped, and the installed program
# running its quiet check (run type 1, nothing due, no display).
#
#   fresh_machine.sh SOURCE_DIR WORK_DIR
# WORK_DIR keeps the build between runs, so a second run only checks.
set -uo pipefail

source_dir=$1
build="$2/build"
work=$(mktemp -d "${TMPDIR:-/tmp}/dk-fresh.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "fresh_machine: FAILED: $*" >&2
    exit 1
}

# GoogleTest hidden as on a machine without libgtest-dev; BUILD_TESTING unset
# as ./run.sh leaves it.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "${launcher[@]}" >"$work/configure.log" 2>&1 ||
    fail "configure: $(cat "$work/configure.log")"
tests=$(cd "$build" && ctest -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 0 ] || fail "$tests tests configured without GoogleTest"
cmake --build "$build" --target duedatekeeper -j2 >"$work/build.log" 2>&1 ||
    fail "build: $(tail -n 40 "$work/build.log")"

PREFIX="$work/prefix" bash "$source_dir/packaging/install.sh" "$build" >"$work/install.log" 2>&1 ||
    fail "install.sh: $(cat "$work/install.log")"
program_dir="$work/prefix/lib/duedatekeeper"
for binary in duedatekeeper duedatekeeper-window; do
    file -b "$program_dir/$binary" | grep -q ', stripped' ||
        fail "install.sh installed $binary unstripped: $(file -b "$program_dir/$binary")"
done

# One card paid just now: nothing is due, so the check ends quietly.
mkdir "$work/cards"
printf '[Summary]\nRunType=1\nNCards=1\nCard0=1\n[1]\nDescription=Fuel card\nClosingDay=6\nDueDay=25\nLastPaid=%s\n' \
    "$(date +%s)" >"$work/cards/Duedatekeeper.ini"
(cd "$work/cards" && env -u DISPLAY -u WAYLAND_DISPLAY "$program_dir/duedatekeeper") \
    >"$work/run.log" 2>&1 || fail "the installed program ended with $?: $(cat "$work/run.log")"
echo "fresh_machine: passed ($(du -sh "$work/prefix" | cut -f1) installed)"
