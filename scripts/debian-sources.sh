# Sourced by the scripts that build the project's dependencies from Debian's own source
# packages (build-windows.sh, build-web.sh), after they set $deps (the dependencies' folder) and
# $prefix (where they are installed). It defines:
#
#   built NAME         whether NAME has been built and installed into the prefix
#   mark_built NAME    records that it has
#   debian_source PKG  unpacks Debian's source package PKG into $deps/src/PKG (patches applied)
#                      and prints that path; adds a deb-src entry matching the binary ones when
#                      there is none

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
