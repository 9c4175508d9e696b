#!/usr/bin/env bash
# Builds the program with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, -O1, into build-sanitize/) and runs its unit, settings-store and GUI
# tests once each, the GUI cases on virtual displays under openbox as
# ./test.sh runs them: the settings store's buffers, and the lifetimes of GTK
# objects, GLib callbacks and the tray's XEmbed icon, are checked where they
# are made. Leaks that are GTK's, GLib's or
# fontconfig's own are named one by one in tests/gui/lsan-suppressions.txt.
#   tools/sanitizers.sh [CTEST ARGUMENTS...]
# The output ends with CTest's summary and the wall time of the whole.
set -euo pipefail
started=$SECONDS
trap 'echo "== Tests under the sanitizers, wall time: $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"' EXIT
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build=build-sanitize

echo "== Tests under the sanitizers: build"
# clang builds this about two fifths faster than g++ does; -O1 keeps the
# tests quick without hiding the faults the sanitizers see.
CXX=clang++ cmake -S . -B "$build" -DBUILD_TESTING=ON -DDK_SANITIZE=ON -DDK_WERROR=ON \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 >/dev/null
cmake --build "$build" -j"$(nproc)" --target unit_tests store_tests gui_tests

echo "== Tests under the sanitizers: run"
# GLib hands its small blocks to malloc, so the leak checker sees each one.
export G_SLICE=always-malloc G_DEBUG=gc-friendly
# The libraries are built without frame pointers: the slow unwinder is what
# lets a suppression name a function past the allocator (it costs about three
# times the CPU of the quick one); 24 frames reach from GLib's allocator up to
# the call into wxWidgets.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=24:strict_init_order=1
export LSAN_OPTIONS=suppressions=$here/tests/gui/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The xfwm4 keyboard case checks that window manager's focus handling, not
# lifetimes; it runs in ./test.sh. Its 20-second waits for a dialog to become
# active are too short for a sanitized build under xfwm4.
tools/ctest-once.sh "$build" -L '^(unit|store|gui)$' -E '^gui\.keyboard_under_xfwm4$' \
    -j"$(($(nproc) * 3))" "$@"
