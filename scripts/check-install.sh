#!/usr/bin/env bash
# Installs a built tree into a temporary prefix, then, as another project would, finds the
# installed packages there, builds and runs examples/reach against Linkra and examples/urdf_reach
# against Linkra::Urdf on a dart-doc arm, and checks that the kinematics core pulls in no
# OpenGL, X11 or other graphics library and no XML library.
#
#   scripts/check-install.sh [BUILD_DIR]    (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for header in kinematics/skeleton.h kinematics/urdf/urdf_loader.h math/matrix.h render/vantor.h \
    platform/frame_base.h; do
    if [ ! -f "$prefix/include/$header" ]; then
        echo "Not installed: include/$header" >&2
        exit 1
    fi
done

# Every package and component resolves to its targets.
mkdir -p "$scratch/consumer"
cat >"$scratch/consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Consumer LANGUAGES C CXX)
find_package(Linkra 1.1 CONFIG REQUIRED COMPONENTS Drawing Urdf)
find_package(Vantor 1.1 CONFIG REQUIRED)
find_package(Zeph 1.1 CONFIG REQUIRED)
foreach(target Linkra::Linkra Linkra::Drawing Linkra::Urdf Vantor::Vantor Zeph::Zeph IkMath::IkMath)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "${target} not defined by the installed packages")
    endif()
endforeach()
CMAKE
cmake -S "$scratch/consumer" -B "$scratch/consumer-build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null

cmake -S examples/reach -B "$scratch/reach-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    >/dev/null
cmake --build "$scratch/reach-build" >/dev/null
"$scratch/reach-build/reach"

graphics=$(ldd "$scratch/reach-build/reach" |
    grep -E 'lib(GL|GLX|GLEW|OpenGL|EGL|X11|xcb|Xext|Xtst|freetype|OpenCL)\b|lib(urdfdom|tinyxml)' ||
    true)
if [ -n "$graphics" ]; then
    echo "The kinematics example links graphics or XML libraries:" >&2
    echo "$graphics" >&2
    exit 1
fi
if [ ! -x "$prefix/bin/ik_solve" ]; then
    echo "Not installed: bin/ik_solve" >&2
    exit 1
fi
arms=$(sed -n 's/^IK_DART_URDF_DIR:INTERNAL=//p' "$build_dir/CMakeCache.txt")
cmake -S examples/urdf_reach -B "$scratch/urdf-reach-build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/urdf-reach-build" >/dev/null
"$scratch/urdf-reach-build/urdf_reach" "$arms/KR5/KR5 sixx R650.urdf"
echo "Installed packages found; the examples run and the core links no OpenGL, X11 or XML library."
