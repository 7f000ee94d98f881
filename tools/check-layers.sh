#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder above it in the order of docs/architecture.md, so
# that dependencies only ever run downwards.
set -euo pipefail
cd "$(dirname "$0")/.."

# The order is the list between the two markers of docs/architecture.md, topmost folder first.
mapfile -t order < <(sed -n '/<!-- layers -->/,/<!-- \/layers -->/p' docs/architecture.md |
    sed -n 's/^[0-9]*\. `\([a-z_]*\)\/`.*/\1/p')
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

status=0
for dir in src/*/; do
    folder=$(basename "$dir")
    if [ -z "${rank[$folder]+set}" ]; then
        echo "src/$folder/ is missing from the layer order in docs/architecture.md"
        status=1
        continue
    fi
    while IFS=: read -r file line target; do
        if [ -z "${rank[$target]+set}" ]; then
            echo "$file:$line: includes $target/, which the layer order does not list"
            status=1
        elif [ "${rank[$target]}" -lt "${rank[$folder]}" ]; then
            echo "$file:$line: $folder/ includes $target/, a layer above it"
            status=1
        fi
    done < <(grep -n '^#include "[a-z_]*/' "$dir"* /dev/null |
        sed 's/^\([^:]*\):\([0-9]*\):#include "\([a-z_]*\)\/.*/\1:\2:\3/')
done

# The operating system is reached through src/platform/ alone, so that a port to another system
# touches that folder and nothing else.
while IFS= read -r hit; do
    echo "$hit: a system header outside src/platform/"
    status=1
done < <(grep -rnE '^#include <(unistd|fcntl|dirent|windows|shellapi|io|direct|signal|pwd)\.h>|^#include <sys/' \
    src --include='*.cpp' --include='*.h' | grep -v '^src/platform/')
exit $status
