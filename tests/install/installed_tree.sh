#!/usr/bin/env bash
# The tree `cmake --install` writes, under a prefix whose name holds blanks and
# a non-ASCII letter: every file where it belongs with its mode, the desktop
# entries and the AppStream data valid, and the command starting the installed
# program in a settings folder it creates for its owner only, with its help
# file found beside it. Then the per-user install script: --autostart,
# --uninstall.
#
#   installed_tree.sh BUILD_DIR ARTIFACTS
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

build=$1
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
e2e_begin install_tree "$2"

# A '$' too, which a desktop entry must escape.
prefix="$E2E_TMP/pre fix é \$HOME"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"

# expect_file MODE PATH: a regular file of the prefix with that mode.
expect_file() {
    local path="$prefix/$2"
    [ -f "$path" ] || e2e_fail "$2 is not installed"
    [ "$(stat -c %a "$path")" = "$1" ] || e2e_fail "$2 has mode $(stat -c %a "$path"), not $1"
}
expect_file 755 bin/duedatekeeper
expect_file 755 lib/duedatekeeper/duedatekeeper
expect_file 755 lib/duedatekeeper/duedatekeeper-window
expect_file 644 lib/duedatekeeper/Duedatekeeper.chm
for language in de es fr; do
    expect_file 644 share/locale/$language/LC_MESSAGES/duedatekeeper.mo
done
expect_file 644 share/applications/duedatekeeper.desktop
expect_file 644 share/duedatekeeper/duedatekeeper-autostart.desktop
for size in 16 22 24 32 48 64 128 256; do
    expect_file 644 "share/icons/hicolor/${size}x${size}/apps/duedatekeeper.png"
    [ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/duedatekeeper.png")" = \
        "${size}x${size}" ] || e2e_fail "the ${size}x${size} icon has another size"
done
expect_file 644 share/icons/hicolor/scalable/apps/duedatekeeper.svg
expect_file 644 share/man/man1/duedatekeeper.1.gz
expect_file 644 share/doc/duedatekeeper/copyright
expect_file 644 share/doc/duedatekeeper/changelog.gz
cmp -s "$build/duedatekeeper" "$prefix/lib/duedatekeeper/duedatekeeper" ||
    e2e_fail "the installed program is not the one built"
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[ "${#metainfo[@]}" -eq 1 ] && [ -f "${metainfo[0]}" ] || e2e_fail "no AppStream metainfo file"
expect_file 644 "share/metainfo/$(basename "${metainfo[0]}")"
# Nothing else: what is in the tree is what these checks know of.
count=$(find "$prefix" -type f | wc -l)
[ "$count" -eq 22 ] || e2e_fail "$count files installed, not 22: $(find "$prefix" -type f)"

desktop-file-validate "$prefix/share/applications/duedatekeeper.desktop" \
    "$prefix/share/duedatekeeper/duedatekeeper-autostart.desktop" >"$E2E_TMP/validate.log" 2>&1 ||
    e2e_fail "desktop-file-validate: $(cat "$E2E_TMP/validate.log")"
[ ! -s "$E2E_TMP/validate.log" ] || e2e_fail "desktop-file-validate: $(cat "$E2E_TMP/validate.log")"
appstreamcli validate --no-net "${metainfo[0]}" >"$E2E_TMP/appstream.log" 2>&1 ||
    e2e_fail "appstreamcli validate: $(cat "$E2E_TMP/appstream.log")"
grep -q "<launchable type=\"desktop-id\">duedatekeeper.desktop</launchable>" "${metainfo[0]}" ||
    e2e_fail "the AppStream data does not name the menu entry"

# The menu entry's action is its command with "stayopen"; the log-in entry
# starts the same command.
menu_entry="$prefix/share/applications/duedatekeeper.desktop"
command="$prefix/bin/duedatekeeper"
exec_lines() { grep '^Exec=' "$1"; }
main_exec=$(exec_lines "$menu_entry" | head -n 1)
[ "$(exec_lines "$menu_entry" | sed -n 2p)" = "$main_exec stayopen" ] ||
    e2e_fail "the menu entry's action does not add stayopen: $(exec_lines "$menu_entry")"
grep -q '^\[Desktop Action open-window\]' "$menu_entry" && grep -q '^Name=Open Duedatekeeper$' "$menu_entry" ||
    e2e_fail "the menu entry has no action \"Open Duedatekeeper\""
[ "$(exec_lines "$prefix/share/duedatekeeper/duedatekeeper-autostart.desktop")" = "$main_exec" ] ||
    e2e_fail "the log-in entry starts: $(exec_lines "$prefix/share/duedatekeeper/duedatekeeper-autostart.desktop")"

# The menu entry, started as a menu starts it (GLib reads the entry and runs its
# command) from elsewhere with a permissive umask and no settings folder yet:
# the installed program runs in a new folder only its owner may enter, and its
# Help opens the help file beside it. A stand-in viewer on PATH notes what it
# was asked to open.
mkdir -p "$E2E_TMP/viewer"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s.part" && mv "%s.part" "%s"\n' \
    "$E2E_TMP/viewer/asked" "$E2E_TMP/viewer/asked" "$E2E_TMP/viewer/asked" >"$E2E_TMP/viewer/xchm"
chmod 755 "$E2E_TMP/viewer/xchm"
settings="$XDG_CONFIG_HOME/duedatekeeper"
[ ! -e "$XDG_CONFIG_HOME" ] || e2e_fail "the configuration folder exists before the start"
e2e_start_tray
(cd / && umask 022 && PATH="$E2E_TMP/viewer:$PATH" exec gio launch "$menu_entry") \
    >"$E2E_TMP/program.out" 2>"$E2E_TMP/program.err" ||
    e2e_fail "gio could not start the menu entry: $(cat "$E2E_TMP/program.err")"
# The program is not this shell's child: found by its window.
e2e_wait_for "the program's first question" xdotool search --onlyvisible --name '^Warning$'
box=$(head -n 1 <<<"$E2E_FOUND")
program_pid=$(xdotool getwindowpid "$box")
[ -d "$settings" ] || e2e_fail "the settings folder was not created"
[ "$(stat -c %a "$settings")" = 700 ] || e2e_fail "the settings folder has mode $(stat -c %a "$settings")"
[ "$(readlink "/proc/$program_pid/cwd")" = "$settings" ] ||
    e2e_fail "the program runs in $(readlink "/proc/$program_pid/cwd"), not in $settings"
# The program's start hands over to its window side in the same process.
[ "$(readlink "/proc/$program_pid/exe")" = "$prefix/lib/duedatekeeper/duedatekeeper-window" ] ||
    e2e_fail "the menu entry started $(readlink "/proc/$program_pid/exe")"
e2e_key "$box" Escape  # no cards yet: do not add any
e2e_wait_hidden "$box"
E2E_PID=$program_pid  # for the window searches
e2e_main_window
main=$E2E_FOUND
main_button "$main" 5  # Help
e2e_wait_for "the help viewer to be started" cat "$E2E_TMP/viewer/asked"
[ "$E2E_FOUND" = "$prefix/lib/duedatekeeper/Duedatekeeper.chm" ] ||
    e2e_fail "the help viewer was asked to open: $E2E_FOUND"
e2e_key "$main" Escape
deadline=$((SECONDS + E2E_TIMEOUT))
while kill -0 "$program_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the program did not end"
    sleep 0.1
done
E2E_PID=""

# The command passes its arguments on, and leaves an existing folder as it is.
chmod 750 "$settings"
(cd / && exec "$command" stayopen) >"$E2E_TMP/program.out" 2>"$E2E_TMP/program.err" &
E2E_PID=$!
e2e_wait_window '^Warning$'
[ "$(tr '\0' '\n' <"/proc/$E2E_PID/cmdline" | tail -n +2)" = stayopen ] ||
    e2e_fail "the program was given: $(tr '\0' ' ' <"/proc/$E2E_PID/cmdline")"
[ "$(stat -c %a "$settings")" = 750 ] || e2e_fail "the command changed the existing folder's mode"
kill -TERM "$E2E_PID"
e2e_wait_exit

# The per-user install: into a prefix of its own, the log-in entry turned on,
# then everything removed again and the settings kept.
user_prefix="$E2E_TMP/user prefix é"
PREFIX="$user_prefix" bash "$source_dir/packaging/install.sh" --autostart "$build" \
    >"$E2E_TMP/install-sh.log" 2>&1 || e2e_fail "install.sh failed: $(cat "$E2E_TMP/install-sh.log")"
[ -x "$user_prefix/bin/duedatekeeper" ] && [ -f "$user_prefix/lib/duedatekeeper/Duedatekeeper.chm" ] ||
    e2e_fail "install.sh did not install the command and the program"
grep -qxF "Exec=\"$user_prefix/bin/duedatekeeper\"" "$XDG_CONFIG_HOME/autostart/duedatekeeper.desktop" ||
    e2e_fail "install.sh --autostart did not set up the log-in entry"
PREFIX="$user_prefix" bash "$source_dir/packaging/install.sh" --uninstall >>"$E2E_TMP/install-sh.log" 2>&1 ||
    e2e_fail "install.sh --uninstall failed: $(cat "$E2E_TMP/install-sh.log")"
[ -z "$(find "$user_prefix" -mindepth 1)" ] ||
    e2e_fail "install.sh --uninstall left: $(find "$user_prefix" -mindepth 1)"
[ ! -e "$XDG_CONFIG_HOME/autostart/duedatekeeper.desktop" ] || e2e_fail "the log-in entry is still there"
[ -d "$settings" ] || e2e_fail "install.sh --uninstall removed the settings"
e2e_pass
