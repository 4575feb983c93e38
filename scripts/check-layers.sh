#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. The layers, lowest
# first; a folder may include its own headers and those of the folders before it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

layers=(platform core local central caches panes import search suppliers app presenters gui cli)

rank_of() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

faults=0
for folder in "${layers[@]}"; do
    own=$(rank_of "$folder")
    while IFS=: read -r file line target; do
        included=$(rank_of "${target%%/*}")
        if [ "$included" -gt "$own" ]; then
            echo "$file:$line: $folder includes $target, a layer above it" >&2
            faults=$((faults + 1))
        fi
    done < <(cd "$root" && grep -rnoE '^#include "[a-z]+/[^"]+"' "$folder" \
                 --include='*.h' --include='*.cpp' | sed -E 's/#include "([^"]+)"/\1/')
done

if [ "$faults" -gt 0 ]; then
    echo "check-layers: $faults include(s) against the order: ${layers[*]}" >&2
    exit 1
fi
echo "check-layers: every include follows the order: ${layers[*]}"
