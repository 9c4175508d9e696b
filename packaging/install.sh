#!/usr/bin/env bash
# Installs a built Duedatekeeper for the current user:
#   ~/.local/lib/duedatekeeper/   the program and its help file, side by side
#   ~/.local/bin/duedatekeeper-launch   starts it in ~/.config/duedatekeeper
#   ~/.local/share/applications/duedatekeeper.desktop   the menu entry
#   ~/.local/share/icons/hicolor/*/apps/duedatekeeper.png   the icon
#   ~/.config/autostart/duedatekeeper.desktop   only with --autostart
#
#   packaging/install.sh [--autostart] [BUILD_DIR]     (default BUILD_DIR: build)
# PREFIX (default ~/.local) installs elsewhere.
set -euo pipefail
umask 022
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
autostart=0
if [ "${1:-}" = "--autostart" ]; then
    autostart=1
    shift
fi
build=${1:-$here/../build}
prefix=${PREFIX:-$HOME/.local}
for file in duedatekeeper duedatekeeper-window Duedatekeeper.chm; do
    [ -f "$build/$file" ] || { echo "install.sh: $build/$file is missing; run ./run.sh or ./test.sh first" >&2; exit 1; }
done

install -d "$prefix/lib/duedatekeeper" "$prefix/bin" "$prefix/share/applications"
install -m 755 "$build/duedatekeeper" "$prefix/lib/duedatekeeper/duedatekeeper"
install -m 755 "$build/duedatekeeper-window" "$prefix/lib/duedatekeeper/duedatekeeper-window"
install -m 644 "$build/Duedatekeeper.chm" "$prefix/lib/duedatekeeper/Duedatekeeper.chm"
install -m 755 "$here/duedatekeeper-launch" "$prefix/bin/duedatekeeper-launch"
# Menus and log-in sessions do not always have ~/.local/bin on their PATH.
desktop_entry() {
    sed "s|^Exec=duedatekeeper-launch\$|Exec=\"$prefix/bin/duedatekeeper-launch\"|" "$1"
}
desktop_entry "$here/duedatekeeper.desktop" >"$prefix/share/applications/duedatekeeper.desktop"
for size in 16 32 48 64 128; do
    install -D -m 644 "$here/../res/icon/icon-$size.png" \
        "$prefix/share/icons/hicolor/${size}x${size}/apps/duedatekeeper.png"
done
if [ "$autostart" -eq 1 ]; then
    install -d "${XDG_CONFIG_HOME:-$HOME/.config}/autostart"
    desktop_entry "$here/duedatekeeper-autostart.desktop" \
        >"${XDG_CONFIG_HOME:-$HOME/.config}/autostart/duedatekeeper.desktop"
fi
echo "Installed into $prefix; start it from the menu or with $prefix/bin/duedatekeeper-launch"
