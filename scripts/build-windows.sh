#!/usr/bin/env bash
# Cross-builds the project for 64-bit Windows with mingw-w64 into build-windows/; the demo is
# build-windows/app/ik_demo.exe, a static executable that runs on Windows as it is (and under
# wine). Installs what is missing from Debian, then builds the libraries Debian has no mingw
# packages for from Debian's own sources into build-windows/deps/prefix (each once: delete its
# stamp there, or build-windows/deps, to build it again): GLEW, FreeType, GoogleTest, stb's
# implementations, Dear ImGui, an import library for the OpenCL loader, and urdfdom with TinyXML
# and console-bridge. Eigen is header-only and comes from the system.
#
# Extra arguments are passed to CMake when it configures the project.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 mingw-w64-tools wine wine64 dpkg-dev make googletest

toolchain=$root/cmake/mingw-w64-x86_64.cmake
deps=$root/build-windows/deps
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix/include" "$prefix/lib"
cc=x86_64-w64-mingw32-gcc-posix

source scripts/debian-sources.sh

# Configures, builds and installs a CMake project for Windows into the prefix.
cmake_install() {
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DIK_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
    cmake --build "$build" --target install >/dev/null
}

# GLEW: its one generated source, compiled as a static library. Users must see GLEW_STATIC
# (otherwise the header declares the functions as DLL imports): the package file says so.
if ! built glew; then
    source_dir=$(debian_source glew)
    mkdir -p "$deps/build/glew"
    $cc -O2 -DGLEW_STATIC -DGLEW_NO_GLU -I"$source_dir/include" -c "$source_dir/src/glew.c" \
        -o "$deps/build/glew/glew.o"
    rm -f "$prefix/lib/libglew32s.a"
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libglew32s.a" "$deps/build/glew/glew.o"
    cp -r "$source_dir/include/GL" "$prefix/include/"
    package_config glew GLEW::GLEW libglew32s.a '@PREFIX@/include' 'GLEW_STATIC;GLEW_NO_GLU' \
        opengl32 ''
    mark_built glew
fi

# FreeType with none of its optional companions (compression, PNG, shaping).
if ! built freetype; then
    source_dir=$(debian_source freetype)
    cmake_install "$source_dir" "$deps/build/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    mark_built freetype
fi

# GoogleTest from the sources Debian's googletest package installs.
if ! built googletest; then
    cmake_install /usr/src/googletest "$deps/build/googletest" -DBUILD_GMOCK=OFF
    mark_built googletest
fi

# OpenCL: the Khronos headers and an import library for the loader DLL every OpenCL driver on
# Windows installs (OpenCL.dll), listing the entry points the project calls. A delay-import
# library: the DLL is loaded at the first call, so the program also starts where no driver
# installed it (the library checks for it before calling).
if ! built opencl-delay-loaded; then
    cp -r /usr/include/CL "$prefix/include/"
    printf 'LIBRARY OpenCL.dll\nEXPORTS\n    clGetPlatformIDs\n' >"$deps/build-opencl.def"
    x86_64-w64-mingw32-dlltool -d "$deps/build-opencl.def" -y "$prefix/lib/libOpenCL.a"
    mark_built opencl-delay-loaded
fi

if ! built stb; then
    build_stb "$cc" x86_64-w64-mingw32-ar
    mark_built stb
fi

# Dear ImGui with its OpenGL 3 renderer, built by Debian's own Makefile from Debian's source
# package (using stb's rectangle packer and TrueType reader from libstb, as Debian's build does),
# limited to the sources the demo uses. Headers go where libimgui-dev puts them, so the same
# include lines work.
if ! built imgui; then
    source_dir=$(debian_source imgui)
    imgui_sources="imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp
        backends/imgui_impl_opengl3.cpp"
    CPPFLAGS="-I$prefix/include" CXXFLAGS=-O2 make -C "$source_dir" -s -j2 \
        CC=$cc CXX=x86_64-w64-mingw32-g++-posix AR=x86_64-w64-mingw32-ar PKG_CONFIG=true \
        SRCS="$imgui_sources" libimgui.a
    cp "$source_dir/libimgui.a" "$prefix/lib/"
    rm -rf "$prefix/include/imgui"
    mkdir -p "$prefix/include/imgui/backends"
    cp "$source_dir"/*.h "$prefix/include/imgui/"
    cp "$source_dir"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
    # Dear ImGui calls stb's font and packing code and the Windows clipboard.
    package_config imgui imgui::imgui libimgui.a '@PREFIX@/include/imgui' '' 'stb::stb;user32' stb
    mark_built imgui
fi

# urdfdom's model parser and what it needs, as static libraries. urdfdom-headers and
# console-bridge with their own CMake builds; TinyXML (a plain Makefile) and the four sources of
# urdfdom_model compiled here, since urdfdom's CMake makes only shared libraries. As in Debian's
# builds, TinyXML uses the C++ standard library (TIXML_USE_STL). The package file gives users
# the defines that keep the headers from declaring DLL imports.
if ! built urdfdom; then
    cmake_install "$(debian_source urdfdom-headers)" "$deps/build/urdfdom-headers"
    cmake_install "$(debian_source console-bridge)" "$deps/build/console-bridge" -DBUILD_TESTING=OFF
    source_dir=$(debian_source tinyxml)
    mkdir -p "$deps/build/tinyxml"
    for file in tinyxml tinystr tinyxmlerror tinyxmlparser; do
        x86_64-w64-mingw32-g++-posix -O2 -DTIXML_USE_STL -c "$source_dir/$file.cpp" \
            -o "$deps/build/tinyxml/$file.o"
    done
    rm -f "$prefix/lib/libtinyxml.a"
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libtinyxml.a" "$deps/build/tinyxml"/*.o
    cp "$source_dir"/tinyxml.h "$source_dir"/tinystr.h "$prefix/include/"
    source_dir=$(debian_source urdfdom)/urdf_parser
    mkdir -p "$deps/build/urdfdom"
    for file in pose model link joint; do
        x86_64-w64-mingw32-g++-posix -O2 -std=c++14 -DURDFDOM_STATIC -DCONSOLE_BRIDGE_STATIC_DEFINE \
            -DTIXML_USE_STL -I"$source_dir/include" -I"$prefix/include" -c "$source_dir/src/$file.cpp" \
            -o "$deps/build/urdfdom/$file.o"
    done
    rm -f "$prefix/lib/liburdfdom_model.a"
    x86_64-w64-mingw32-ar rcs "$prefix/lib/liburdfdom_model.a" "$deps/build/urdfdom"/*.o
    cp -r "$source_dir/include/urdf_parser" "$prefix/include/"
    package_config urdfdom urdfdom::urdfdom_model liburdfdom_model.a '@PREFIX@/include' \
        'URDFDOM_STATIC;CONSOLE_BRIDGE_STATIC_DEFINE;TIXML_USE_STL' \
        '@PREFIX@/lib/libtinyxml.a;@PREFIX@/lib/libconsole_bridge.a' ''
    mark_built urdfdom
fi

# The project itself, with the windows preset: the toolchain file and the prefix above.
cmake --preset windows "$@"
cmake --build --preset windows
