#!/usr/bin/env bash
# Builds the demo for web browsers with Debian's emscripten into build-web/; the page is the
# static folder build-web/web/ (index.html with ik_demo.js and ik_demo.wasm beside it), served by
# any web server (scripts/run.sh --web serves it). Installs emscripten, then builds the libraries
# the page links from Debian's own sources into build-web/deps/prefix (each once: delete its
# stamp there, or build-web/deps, to build it again): stb's implementations, Dear ImGui and
# urdfdom with TinyXML and console-bridge. Eigen is header-only and comes from the system.
#
# Extra arguments are passed to CMake when it configures the project.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh emscripten dpkg-dev make

deps=$root/build-web/deps
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix/include" "$prefix/lib"
export CFLAGS=-O2 CXXFLAGS=-O2
# emscripten's JavaScript optimiser needs Debian's node modules (acorn), which a Node.js from
# elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

source scripts/debian-sources.sh

# Configures, builds and installs a CMake project for the browser into the prefix.
cmake_install() {
    local source=$1 build=$2
    shift 2
    emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >/dev/null
    cmake --build "$build" --target install >/dev/null
}

# Compiles the sources $3... (paths) with em++ flags $2 into the static library lib$1.a.
static_library() {
    local name=$1 flags=$2 objects=()
    shift 2
    mkdir -p "$deps/build/$name"
    for source in "$@"; do
        local object=$deps/build/$name/$(basename "${source%.*}").o
        # shellcheck disable=SC2086 # flags are several words
        em++ -O2 $flags -c "$source" -o "$object"
        objects+=("$object")
    done
    rm -f "$prefix/lib/lib$name.a"
    emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

if ! built stb; then
    build_stb emcc emar
    mark_built stb
fi

# Dear ImGui with its OpenGL 3 renderer speaking OpenGL ES 3 (WebGL2) rather than the ES 2 it
# picks under emscripten, from Debian's source package; headers go where libimgui-dev puts them.
if ! built imgui; then
    source_dir=$(debian_source imgui)
    static_library imgui "-DIMGUI_IMPL_OPENGL_ES3 -I$source_dir -I$prefix/include/stb" "$source_dir"/imgui.cpp \
        "$source_dir"/imgui_draw.cpp "$source_dir"/imgui_tables.cpp \
        "$source_dir"/imgui_widgets.cpp "$source_dir"/backends/imgui_impl_opengl3.cpp
    rm -rf "$prefix/include/imgui"
    mkdir -p "$prefix/include/imgui/backends"
    cp "$source_dir"/*.h "$prefix/include/imgui/"
    cp "$source_dir"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
    package_config imgui imgui::imgui libimgui.a '@PREFIX@/include/imgui' IMGUI_IMPL_OPENGL_ES3 \
        stb::stb stb
    mark_built imgui
fi

# urdfdom's model parser and what it needs, as static libraries: urdfdom-headers and
# console-bridge with their own CMake builds, TinyXML and the four sources of urdfdom_model
# compiled here (urdfdom's CMake makes only shared libraries), TinyXML with the C++ standard
# library as in Debian's builds.
if ! built urdfdom; then
    cmake_install "$(debian_source urdfdom-headers)" "$deps/build/urdfdom-headers"
    cmake_install "$(debian_source console-bridge)" "$deps/build/console-bridge" -DBUILD_TESTING=OFF
    source_dir=$(debian_source tinyxml)
    static_library tinyxml -DTIXML_USE_STL "$source_dir"/tinyxml.cpp "$source_dir"/tinystr.cpp \
        "$source_dir"/tinyxmlerror.cpp "$source_dir"/tinyxmlparser.cpp
    cp "$source_dir"/tinyxml.h "$source_dir"/tinystr.h "$prefix/include/"
    source_dir=$(debian_source urdfdom)/urdf_parser
    static_library urdfdom_model "-std=c++14 -DTIXML_USE_STL -I$source_dir/include -I$prefix/include" \
        "$source_dir"/src/pose.cpp "$source_dir"/src/model.cpp "$source_dir"/src/link.cpp \
        "$source_dir"/src/joint.cpp
    cp -r "$source_dir/include/urdf_parser" "$prefix/include/"
    package_config urdfdom urdfdom::urdfdom_model liburdfdom_model.a '@PREFIX@/include' \
        TIXML_USE_STL '@PREFIX@/lib/libtinyxml.a;@PREFIX@/lib/libconsole_bridge.a' ''
    mark_built urdfdom
fi

# The page itself, with the web preset: emscripten's toolchain file and the prefix above.
cmake --preset web "$@"
cmake --build --preset web --target ik_demo
