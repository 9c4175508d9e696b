#!/usr/bin/env bash
# Installs a built Duedatekeeper for the current user, with `cmake --install`
# under ~/.local (PREFIX chooses another prefix): the command
# ~/.local/bin/duedatekeeper, the program and its help file in
# ~/.local/lib/duedatekeeper/, the menu entry, the icons and the AppStream data.
#
#   packaging/install.sh [--autostart | --no-autostart] [BUILD_DIR]   (default BUILD_DIR: build)
#   packaging/install.sh --uninstall
#
# --autostart also starts it at every log-in (~/.config/autostart/duedatekeeper.desktop),
# --no-autostart stops that; without either the log-in entry stays as it is.
# --uninstall removes what was installed and the log-in entry; the settings in
# ~/.config/duedatekeeper/ stay.
set -euo pipefail
umask 022
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix=$(realpath -m -- "${PREFIX:-$HOME/.local}")
autostart_entry="${XDG_CONFIG_HOME:-$HOME/.config}/autostart/duedatekeeper.desktop"
# The list of installed files, kept with them for --uninstall.
manifest="$prefix/share/duedatekeeper/installed-files"

action=install
autostart=keep
case "${1:-}" in
    --autostart) autostart=on; shift ;;
    --no-autostart) autostart=off; shift ;;
    --uninstall) action=uninstall; shift ;;
    -*) echo "usage: install.sh [--autostart | --no-autostart] [BUILD_DIR] | --uninstall" >&2; exit 64 ;;
esac

uninstall() {
    if [ ! -f "$manifest" ]; then
        echo "install.sh: nothing to uninstall in $prefix ($manifest is missing)" >&2
        exit 1
    fi
    local file folder
    local -a folders=()
    while IFS= read -r file || [ -n "$file" ]; do
        [ -n "$file" ] || continue
        rm -f -- "$file"
        folders+=("$(dirname -- "$file")")
    done <"$manifest"
    rm -f -- "$manifest"
    folders+=("$(dirname -- "$manifest")")
    # The folders the files were in go when they are empty, up to the prefix.
    for folder in "${folders[@]}"; do
        while [ "$folder" != "$prefix" ] && [ "${folder#"$prefix"/}" != "$folder" ] &&
            rmdir -- "$folder" 2>/dev/null; do
            folder=$(dirname -- "$folder")
        done
    done
    rm -f -- "$autostart_entry"
    echo "Removed Duedatekeeper from $prefix; your settings in ${XDG_CONFIG_HOME:-$HOME/.config}/duedatekeeper stay."
}

install_build() {
    local build=${1:-$here/../build}
    if [ ! -f "$build/CMakeCache.txt" ]; then
        echo "install.sh: $build is not a build folder; run ./run.sh or ./test.sh first" >&2
        exit 1
    fi
    cmake --build "$build" --target installed_files -j"$(nproc)"
    # Stripped, as in the package: debug symbols are for the build tree.
    cmake --install "$build" --prefix "$prefix" --strip
    install -d "$(dirname "$manifest")"
    cp "$build/install_manifest.txt" "$manifest"
    # The launcher's name before it became the command duedatekeeper.
    rm -f -- "$prefix/bin/duedatekeeper-launch"
    case $autostart in
        on)
            install -d "$(dirname "$autostart_entry")"
            install -m 644 "$(grep -m 1 '/duedatekeeper-autostart\.desktop$' "$manifest")" "$autostart_entry"
            ;;
        off) rm -f -- "$autostart_entry" ;;
    esac
    echo "Installed into $prefix; start it from the menu or with $prefix/bin/duedatekeeper"
}

if [ "$action" = uninstall ]; then
    uninstall
else
    install_build "$@"
fi
