# Sourced by the scripts that build the project's dependencies from Debian's own source
# packages and headers (build-windows.sh, build-web.sh), after they set $deps (the dependencies'
# folder) and $prefix (where they are installed). It defines:
#
#   built NAME         whether NAME has been built and installed into the prefix
#   mark_built NAME    records that it has
#   debian_source PKG  unpacks Debian's source package PKG into $deps/src/PKG (patches applied)
#                      and prints that path; adds a deb-src entry matching the binary ones when
#                      there is none
#   package_config ... a CMake package file for a static library installed into the prefix
#   build_stb CC AR    stb's headers and implementations, as the package stb

built() { [ -e "$prefix/.$1-built" ]; }
mark_built() { touch "$prefix/.$1-built"; }

debian_source() {
    local package=$1 dir=$deps/src/$1
    if [ ! -d "$dir" ]; then
        if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
            if [ -f /etc/apt/sources.list.d/debian.sources ]; then
                sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
                    >/etc/apt/sources.list.d/debian-src.sources
            else
                sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
                    >/etc/apt/sources.list.d/debian-src.list
            fi
        fi
        if [ ! -e "$deps/src/.apt-updated" ]; then
            apt-get update -qq
            touch "$deps/src/.apt-updated"
        fi
        rm -rf "$deps/src/unpack"
        mkdir "$deps/src/unpack"
        (cd "$deps/src/unpack" && apt-get source -qq "$package" >&2)
        mv "$(find "$deps/src/unpack" -mindepth 1 -maxdepth 1 -type d)" "$dir"
        rm -rf "$deps/src/unpack"
    fi
    echo "$dir"
}

# package_config NAME TARGET LIBRARY INCLUDES DEFINES LINKS DEPENDENCY
# Writes $prefix/lib/cmake/NAME/NAME-config.cmake, which gives find_package(NAME CONFIG) the
# imported static library TARGET: lib/LIBRARY under the prefix, with the include folders, compile
# definitions and link libraries given (';'-separated lists, possibly empty; '@PREFIX@' stands
# for the prefix wherever it is installed), after finding the package DEPENDENCY if one is given.
package_config() {
    local name=$1 target=$2 library=$3 includes=$4 defines=$5 links=$6 dependency=$7
    local variable=_${name}_prefix
    mkdir -p "$prefix/lib/cmake/$name"
    {
        echo "# $name, a static library built from Debian's source package by $(basename "$0")."
        if [ -n "$dependency" ]; then
            echo 'include(CMakeFindDependencyMacro)'
            echo "find_dependency($dependency CONFIG)"
        fi
        echo "if(NOT TARGET $target)"
        echo "    get_filename_component($variable \"\${CMAKE_CURRENT_LIST_DIR}/../../..\" ABSOLUTE)"
        echo "    add_library($target STATIC IMPORTED)"
        echo "    set_target_properties($target PROPERTIES"
        echo "        IMPORTED_LOCATION \"\${$variable}/lib/$library\""
        echo "        INTERFACE_INCLUDE_DIRECTORIES \"${includes//@PREFIX@/\${$variable\}}\""
        [ -z "$defines" ] || echo "        INTERFACE_COMPILE_DEFINITIONS \"$defines\""
        [ -z "$links" ] || echo "        INTERFACE_LINK_LIBRARIES \"${links//@PREFIX@/\${$variable\}}\""
        echo "    )"
        echo "    unset($variable)"
        echo "endif()"
    } >"$prefix/lib/cmake/$name/$name-config.cmake"
}

# build_stb COMPILER ARCHIVER: stb's headers as libstb-dev installs them, and the implementations
# the demo and Dear ImGui call (on Linux they come from Debian's libstb) compiled once into
# libstb.a, found as the package stb.
build_stb() {
    local compiler=$1 archiver=$2
    rm -rf "$prefix/include/stb"
    cp -r /usr/include/stb "$prefix/include/"
    mkdir -p "$deps/build/stb"
    printf '%s\n' '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <stb_image_write.h>' \
        '#define STB_RECT_PACK_IMPLEMENTATION' '#include <stb_rect_pack.h>' \
        '#define STB_TRUETYPE_IMPLEMENTATION' '#include <stb_truetype.h>' \
        >"$deps/build/stb/stb.c"
    "$compiler" -O2 -I"$prefix/include/stb" -c "$deps/build/stb/stb.c" -o "$deps/build/stb/stb.o"
    rm -f "$prefix/lib/libstb.a"
    "$archiver" rcs "$prefix/lib/libstb.a" "$deps/build/stb/stb.o"
    package_config stb stb::stb libstb.a '@PREFIX@/include/stb' '' '' ''
}
