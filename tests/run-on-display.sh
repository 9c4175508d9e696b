#!/usr/bin/env bash
# Runs a command on a private virtual display under a window manager:
#   tests/run-on-display.sh [--wm openbox|xfwm4|none] [--size WIDTHxHEIGHT]
#                           [--displays N] COMMAND [ARGS...]
# With --displays N, N such displays: DISPLAY names the first, DK_DISPLAYS
# all of them, and DK_CTEST_RESOURCES a CTest resource file offering each
# as one "display" (the GUI tests take one each, so N of them run at once).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/display.sh"

wm=openbox
size=1600x1200
count=1
while [ $# -gt 0 ]; do
    case "$1" in
        --wm) wm=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --displays) count=$2; shift 2 ;;
        *) break ;;
    esac
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/dk-display.XXXXXX")
trap 'display_stop; wait 2>/dev/null; rm -rf "$tmp"' EXIT
displays=()
for ((i = count; i >= 1; i--)); do
    mkdir "$tmp/$i"
    display_start "$tmp/$i" "$size" || exit 1
    display_start_wm "$wm" || exit 1
    displays=("$DISPLAY" "${displays[@]}")
done
export DK_DISPLAYS="${displays[*]}"
export DK_CTEST_RESOURCES="$tmp/ctest-resources.json"
{
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": ['
    sep=""
    for d in "${displays[@]}"; do
        printf '%s{"id": "%s", "slots": 1}' "$sep" "${d#:}"
        sep=", "
    done
    printf ']}]}\n'
} >"$DK_CTEST_RESOURCES"
"$@"
