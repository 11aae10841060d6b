#!/usr/bin/env bash
# Fails, naming the files, when a C or C++ source of the project is not formatted by .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.c' | grep -v '^build')
unformatted=()
for source in "${sources[@]}"; do
    [ -f "$source" ] || continue
    if ! clang-format --dry-run --Werror "$source" >/dev/null 2>&1; then
        unformatted+=("$source")
    fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted (run clang-format -i): ${unformatted[*]}"
    exit 1
fi
echo "${#sources[@]} sources formatted"
