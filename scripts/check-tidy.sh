#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of the libraries and the demo,
# with the compile database of a configured build, and fails on any finding.
#
#   scripts/check-tidy.sh [BUILD_DIR]    (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

# Only the sources this build compiles: the other platform's backend is not in its database.
database="$build_dir/compile_commands.json"
mapfile -t sources < <(git ls-files -- 'app/*.cpp' 'math/*.cpp' 'kinematics/*.cpp' 'drawing/*.cpp' \
    'render/*.cpp' 'platform/*.cpp' 'ik_solve/*.cpp' 'python/*.cpp' | while read -r source; do
    if grep -qF "\"file\": \"$(pwd)/$source\"" "$database"; then echo "$source"; fi
done)
# Findings in the project's own headers count too; system headers are left alone.
header_filter="^$(pwd)/(app|math|kinematics|drawing|render|platform|ik_solve|python)/"
status=0
printf '%s\n' "${sources[@]}" |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build_dir" --quiet --header-filter="$header_filter" \
        2>/dev/null || status=$?
if [ "$status" -ne 0 ]; then
    echo "clang-tidy found problems (above)." >&2
    exit 1
fi
echo "clang-tidy: ${#sources[@]} sources pass."
