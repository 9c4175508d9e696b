#!/usr/bin/env bash
# Writes the catalog template (default: standard output) from the program's
# sources: every text marked TRANSLATABLE("...") or looked up with Tr("..."),
# with the comments marked TRANSLATORS: above it. Run from the source tree's
# top; the build target `pot` calls it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
output=${1:--}
git ls-files -- 'app/*.cpp' 'app/*.h' 'cards/*.cpp' 'cards/*.h' 'dialogs/*.cpp' 'dialogs/*.h' \
    'platform/*.cpp' 'platform/*.h' 'res/*.cpp' 'res/*.h' 'rules/*.cpp' 'rules/*.h' \
    'settings/*.cpp' 'settings/*.h' 'system/*.cpp' 'system/*.h' |
    xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword= \
        --keyword=TRANSLATABLE --keyword=Tr --add-comments=TRANSLATORS: --sort-by-file \
        --package-name=Duedatekeeper --package-version=1.0 --output="$output"
