#!/usr/bin/env bash
# Runs a command on a private virtual display under a window manager:
#   tests/run-on-display.sh [--wm openbox|xfwm4|none] [--size WIDTHxHEIGHT] COMMAND [ARGS...]
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/display.sh"

wm=openbox
size=1600x1200
while [ $# -gt 0 ]; do
    case "$1" in
        --wm) wm=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        *) break ;;
    esac
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/dk-display.XXXXXX")
trap 'display_stop; wait 2>/dev/null; rm -rf "$tmp"' EXIT
display_start "$tmp" "$size" || exit 1
display_start_wm "$wm" || exit 1
"$@"
