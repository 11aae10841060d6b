#!/usr/bin/env bash
# Installs a built tree into a temporary prefix, then, as other projects would, finds the installed
# packages there (and a helpful error for a component Linkra does not have), builds and runs
# examples/reach against Linkra with CMake and with pkg-config and examples/urdf_reach against
# Linkra::Urdf on a dart-doc arm, and checks that the kinematics core pulls in no OpenGL, X11 or
# other graphics library and no XML library. Consumers with their own headers of the same relative
# names as ours ("math/matrix.h") and with their own global degrees, radians and clamp must build
# and solve.
#
#   scripts/check-install.sh [BUILD_DIR]    (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
source=$PWD

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

# quietly <command...>: runs the command, showing what it said only when it fails.
quietly() {
    local output
    if ! output=$("$@" 2>&1); then
        echo "Failed: $*" >&2
        echo "$output" >&2
        return 1
    fi
}

quietly cmake --install "$build_dir" --prefix "$prefix"

# Each file is installed by one rule: a second rule for the same file would list it twice.
repeated=$(sort "$build_dir/install_manifest.txt" | uniq -d)
if [ -n "$repeated" ]; then
    echo "Installed more than once: $repeated" >&2
    exit 1
fi

# The headers live under the project's own folder, and nothing else is written into include/.
for header in kinematics/skeleton.h kinematics/urdf/urdf_loader.h drawing/skeleton_drawing_shapes.h \
    math/matrix.h render/vantor.h platform/frame_base.h; do
    if [ ! -f "$prefix/include/ik-demo/$header" ]; then
        echo "Not installed: include/ik-demo/$header" >&2
        exit 1
    fi
done
if [ "$(ls "$prefix/include")" != "ik-demo" ]; then
    echo "Installed into include/ beside ik-demo/: $(ls "$prefix/include" | tr '\n' ' ')" >&2
    exit 1
fi

# Every package and component resolves to its targets.
mkdir -p "$scratch/consumer"
cat >"$scratch/consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Consumer LANGUAGES C CXX)
find_package(Linkra 2.0 CONFIG REQUIRED COMPONENTS Drawing Urdf)
find_package(Vantor 2.0 CONFIG REQUIRED)
find_package(Zeph 2.0 CONFIG REQUIRED)
foreach(target Linkra::Linkra Linkra::Drawing Linkra::Urdf Vantor::Vantor Zeph::Zeph IkMath::IkMath)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "${target} not defined by the installed packages")
    endif()
endforeach()
CMAKE
quietly cmake -S "$scratch/consumer" -B "$scratch/consumer-build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix"

# Asked for a component it does not have, Linkra names the one it has and the separate packages.
mkdir -p "$scratch/wrong-component"
cat >"$scratch/wrong-component/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(WrongComponent LANGUAGES CXX)
find_package(Linkra CONFIG REQUIRED COMPONENTS Vantor)
CMAKE
if wrong_component=$(cmake -S "$scratch/wrong-component" -B "$scratch/wrong-component-build" \
    -G Ninja -DCMAKE_PREFIX_PATH="$prefix" 2>&1); then
    echo "find_package(Linkra COMPONENTS Vantor) succeeded" >&2
    exit 1
fi
for expected in 'no component "Vantor"' Drawing 'find_package(Vantor CONFIG)' \
    'find_package(Zeph CONFIG)'; do
    if [[ "$(tr -s ' \n' ' ' <<<"$wrong_component")" != *"$expected"* ]]; then
        echo "Linkra's error for an unknown component does not say: $expected" >&2
        echo "$wrong_component" >&2
        exit 1
    fi
done

quietly cmake -S examples/reach -B "$scratch/reach-build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix"
quietly cmake --build "$scratch/reach-build"
"$scratch/reach-build/reach"

graphics=$(ldd "$scratch/reach-build/reach" |
    grep -E 'lib(GL|GLX|GLEW|OpenGL|EGL|X11|xcb|Xext|Xtst|freetype|OpenCL)\b|lib(urdfdom|tinyxml)' ||
    true)
if [ -n "$graphics" ]; then
    echo "The kinematics example links graphics or XML libraries:" >&2
    echo "$graphics" >&2
    exit 1
fi

# The same example built with the flags of the pkg-config files alone.
pkg_config_path=$(dirname "$(find "$prefix" -name linkra.pc)")
export PKG_CONFIG_PATH=$pkg_config_path
# shellcheck disable=SC2046 # the flags are separate words
g++ -std=c++17 -o "$scratch/reach-pkg-config" examples/reach/reach.cpp \
    $(pkg-config --cflags --libs linkra)
"$scratch/reach-pkg-config" >/dev/null

# A consumer's own headers of the same relative names as every installed one, first on its include
# path, are never taken for ours: each of them stops the compiler, and every installed header is
# compiled through them.
mkdir -p "$scratch/shadows"
(cd "$prefix/include/ik-demo" && find . -name '*.h') | sort >"$scratch/headers"
while read -r header; do
    mkdir -p "$(dirname "$scratch/shadows/$header")"
    echo "#error \"the consumer's own ${header#./} was taken for the installed one\"" \
        >"$scratch/shadows/$header"
done <"$scratch/headers"
sed 's|^\./\(.*\)$|#include <ik-demo/\1>|' "$scratch/headers" >"$scratch/all_headers.cpp"
# shellcheck disable=SC2046 # the flags are separate words
g++ -std=c++17 -fsyntax-only -I"$scratch/shadows" $(pkg-config --cflags linkra-drawing) \
    "$scratch/all_headers.cpp"

# Two consumers of Linkra built from examples/reach: one with a math/matrix.h of its own first on
# its include path, and one with global degrees, radians and clamp of its own, in its own unit.
mkdir -p "$scratch/own/shadow/math"
cat >"$scratch/own/shadow/math/matrix.h" <<'CPP'
#pragma once
// The consumer's own matrix header.
namespace consumer {
struct Matrix {
    float cells[4] = {1, 0, 0, 1};
};
}  // namespace consumer
CPP
cat >"$scratch/own/own_matrix.cpp" <<'CPP'
#include "math/matrix.h"
// The consumer's own header is the one its own files get.
static_assert(sizeof(consumer::Matrix) == 4 * sizeof(float));
CPP
cat >"$scratch/own/own_math_names.cpp" <<'CPP'
// The consumer's own helpers, with common names, for angles it keeps in turns.
#include <cmath>
float degrees(float turns) { return turns * 360.0f; }
float radians(float turns) { return turns * 6.2831853f; }
// Limits x to at most `limit` from `centre`.
float clamp(float x, float centre, float limit) {
    return std::fmin(std::fmax(x, centre - limit), centre + limit);
}
CPP
cat >"$scratch/own/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(OwnNames LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
find_package(Linkra 2.0 CONFIG REQUIRED)
add_executable(reach_own_matrix $source/examples/reach/reach.cpp own_matrix.cpp)
target_include_directories(reach_own_matrix BEFORE PRIVATE shadow)
target_link_libraries(reach_own_matrix PRIVATE Linkra::Linkra)
add_executable(reach_own_math_names $source/examples/reach/reach.cpp own_math_names.cpp)
target_link_libraries(reach_own_math_names PRIVATE Linkra::Linkra)
CMAKE
quietly cmake -S "$scratch/own" -B "$scratch/own-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
quietly cmake --build "$scratch/own-build" --target reach_own_matrix
"$scratch/own-build/reach_own_matrix" >/dev/null
echo "A consumer with its own math/matrix.h builds against the installed headers and solves."

quietly cmake --build "$scratch/own-build" --target reach_own_math_names
"$scratch/own-build/reach_own_math_names" >/dev/null
echo "A consumer with its own global degrees, radians and clamp builds and solves."
if [ ! -x "$prefix/bin/ik_solve" ]; then
    echo "Not installed: bin/ik_solve" >&2
    exit 1
fi
arms=$(sed -n 's/^IK_DART_URDF_DIR:INTERNAL=//p' "$build_dir/CMakeCache.txt")
quietly cmake -S examples/urdf_reach -B "$scratch/urdf-reach-build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix"
quietly cmake --build "$scratch/urdf-reach-build"
"$scratch/urdf-reach-build/urdf_reach" "$arms/KR5/KR5 sixx R650.urdf"
echo "Installed packages found; the examples run and the core links no OpenGL, X11 or XML library."
