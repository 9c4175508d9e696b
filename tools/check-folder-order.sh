#!/usr/bin/env bash
# The one place that says which folder may use which: fails when a source
# file includes a header from a folder its own folder may not use, so the
# folders keep depending one way (the README points here):
#   system                        -> nothing of the program
#   settings                      -> system
#   desktop                       -> system
#   platform                      -> system, desktop
#   res                           -> platform, system
#   cards                         -> settings, platform, system
#   rules                         -> cards, settings, system, res (its texts)
#   dialogs                       -> settings, platform, system, desktop, res, cards, rules
#   app                           -> all of the above
# platform/gtk/ is private to platform/. A generated ".inc" file belongs to
# the folder whose CMakeLists.txt writes it. rules/ is built without any
# window system (dk_core), so of res/ it can only use texts that need none.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

declare -A allowed=(
    [system]=""
    [settings]="system"
    [desktop]="system"
    [platform]="system desktop"
    [res]="platform system"
    [cards]="settings platform system"
    [rules]="cards settings system res"
    [dialogs]="settings platform system desktop res cards rules"
    [app]="settings platform system desktop res cards rules dialogs"
)

# The folder a generated include comes from: the top folder of the
# CMakeLists.txt that names it as an output.
generator_of() {
    git grep -l -E "OUTPUT[^)]*/$1" -- '*CMakeLists.txt' '*.cmake' | head -n 1 | cut -d/ -f1
}

status=0
for folder in "${!allowed[@]}"; do
    while IFS=: read -r file line text; do
        included=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$text")
        if [[ "$included" == */* ]]; then
            used=${included%%/*}
            if [ "$used" = platform ] && [[ "$included" == platform/gtk/* ]] &&
                [ "$folder" != platform ]; then
                echo "$file:$line: platform/gtk/ is private to platform/" >&2
                status=1
                continue
            fi
        elif [[ "$included" == *.inc ]]; then
            used=$(generator_of "$included")
            if [ -z "$used" ]; then
                echo "$file:$line: no CMakeLists.txt generates $included" >&2
                status=1
                continue
            fi
        else
            continue
        fi
        [ "$used" = "$folder" ] && continue
        if [[ " ${allowed[$folder]} " != *" $used "* ]]; then
            echo "$file:$line: $folder/ may not include from $used/" >&2
            status=1
        fi
    done < <(git ls-files -- "$folder/*.cpp" "$folder/*.h" | xargs -r grep -nE '^#include "')
done
exit "$status"
