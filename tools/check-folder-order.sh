#!/usr/bin/env bash
# Fails when a source folder includes a header from a folder it may not use,
# so the folders keep depending one way (the order the README gives):
#   settings, platform  -> nothing of the program
#   res                 -> platform
#   cards               -> settings, platform
#   dialogs             -> settings, platform, res, cards
#   app                 -> all of the above
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

declare -A allowed=(
    [settings]=""
    [platform]=""
    [res]="platform"
    [cards]="settings platform"
    [dialogs]="settings platform res cards"
    [app]="settings platform res cards dialogs"
)

status=0
for folder in "${!allowed[@]}"; do
    while IFS=: read -r file line used; do
        [ "$used" = "$folder" ] && continue
        if [[ " ${allowed[$folder]} " != *" $used "* ]]; then
            echo "$file:$line: $folder/ may not include from $used/" >&2
            status=1
        fi
    done < <(git ls-files -- "$folder/*.cpp" "$folder/*.h" |
        xargs -r grep -noE '^#include "[a-z]+/' | sed -E 's|#include "([a-z]+)/$|\1|')
done
exit "$status"
