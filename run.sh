#!/usr/bin/env bash
# Installs what is missing, builds Duedatekeeper into build/ and starts it in
# the folder you run this from (Duedatekeeper.ini lives there).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/tools/packages.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "duedatekeeper: no display to show its window on (DISPLAY is not set); start it from a desktop session." >&2
    exit 1
fi

"$here/tools/ensure-packages.sh" "${BUILD_PACKAGES[@]}"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target duedatekeeper -j"$(nproc)"
exec "$here/build/duedatekeeper" "$@"
