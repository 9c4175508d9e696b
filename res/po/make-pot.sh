#!/usr/bin/env bash
# Writes the catalog template (default: standard output) from the program's
# sources: every text marked TRANSLATABLE("...") or looked up with Tr("..."),
# with the comments marked TRANSLATORS: above it. Run from the source tree's
# top; the build target `pot` calls it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
output=${1:--}
folders=(app cards dialogs platform res rules settings system)
# The files in the order git lists them, so the template does not depend on
# the file system; a tree outside git lists them sorted.
sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}"
    else
        find "${folders[@]}" -name '*.cpp' -o -name '*.h' | LC_ALL=C sort
    fi
}
sources |
    xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword= \
        --keyword=TRANSLATABLE --keyword=Tr --add-comments=TRANSLATORS: --sort-by-file \
        --package-name=Duedatekeeper --package-version=1.0 --output="$output"
