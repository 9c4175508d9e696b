#!/usr/bin/env bash
# Installs what is missing, builds Duedatekeeper into build/ and starts it in
# the folder you run this from (Duedatekeeper.ini lives there).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/tools/packages.sh"

"$here/tools/ensure-packages.sh" "${BUILD_PACKAGES[@]}"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target duedatekeeper -j"$(nproc)"
exec "$here/build/duedatekeeper" "$@"
