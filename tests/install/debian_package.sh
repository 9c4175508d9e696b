#!/usr/bin/env bash
# The Debian package `cpack -G DEB` makes: named duedatekeeper_<version>_<arch>.deb,
# holding exactly what `cmake --install` puts under /usr, depending on the
# libraries the program links (wxWidgets among them), recommending xchm, and
# without errors from lintian. The package is looked at, not installed.
#
#   debian_package.sh BUILD_DIR
set -uo pipefail

build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/dk-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "debian_package: FAILED: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
package="$work/out/duedatekeeper_${version}_$(dpkg --print-architecture).deb"
[ -n "$version" ] && [ -f "$package" ] || fail "no $package; made: $(ls "$work/out")"

# Contents: the tree the install rules write under /usr, nothing more or less.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
(cd "$work/root" && find . -type f | sort) >"$work/installed"
dpkg-deb -c "$package" | awk '$1 ~ /^-/ { print $6 }' | sort >"$work/packaged"
diff -u "$work/installed" "$work/packaged" >"$work/contents.diff" ||
    fail "the package holds other files than cmake --install writes: $(cat "$work/contents.diff")"
for file in ./usr/bin/duedatekeeper ./usr/lib/duedatekeeper/duedatekeeper \
    ./usr/lib/duedatekeeper/duedatekeeper-window \
    ./usr/lib/duedatekeeper/Duedatekeeper.chm ./usr/share/applications/duedatekeeper.desktop \
    ./usr/share/locale/de/LC_MESSAGES/duedatekeeper.mo; do
    grep -qxF "$file" "$work/packaged" || fail "the package lacks $file"
done
dpkg-deb -c "$package" | awk '$6 == "./usr/bin/duedatekeeper" || $6 == "./usr/lib/duedatekeeper/duedatekeeper" { print $1 }' |
    grep -qvx -- '-rwxr-xr-x' && fail "the command or the program is not mode 755 in the package"
dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/applications/duedatekeeper.desktop |
    grep -qxF 'Exec="/usr/bin/duedatekeeper"' || fail "the menu entry does not start /usr/bin/duedatekeeper"

# Control fields.
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = duedatekeeper ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
depends=$(field Depends)
# The package names alone, each on a line; a library's package name goes on
# with its ABI version (libwxgtk3.2-1).
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for library in libwxgtk3.2 libwxbase3.2 libc6 libstdc++; do
    found=0
    while read -r name; do [[ $name == "$library"* ]] && found=1; done <<<"$names"
    [ "$found" -eq 1 ] || fail "Depends does not name $library: $depends"
done
[ "$(field Recommends)" = xchm ] || fail "Recommends: $(field Recommends)"

# lintian: warnings may stay, errors may not (it exits with 0 only then).
lintian "$package" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
echo "debian_package: passed ($(basename "$package"))"
