#!/usr/bin/env bash
# Builds the Debian packages of a built tree and checks them: lintian accepts every one of them
# (warnings included); the program's package holds the program (stripped, its debugging symbols
# in ik-demo-dbgsym), its manual page, desktop entry, AppStream metadata and icon, and nothing of
# the libraries (the development package holds those, in the multiarch folder, with headers under
# /usr/include/ik-demo, CMake packages and pkg-config files); both carry the copyright file and
# the Debian changelog; the program's package declares dependencies that apt can meet; and from
# the package unpacked into a scratch root, `man ik_demo` shows its manual page and ik_demo
# opens its window on a virtual display and closes like a window whose close box was clicked.
# python3-linkra holds the Python module and its type stubs in Debian's folder of packaged modules
# and nothing else, declares the interpreter, numpy and the shared libraries it links, and the
# module imported from the unpacked package solves a goal.
#
#   scripts/check-package.sh [BUILD_DIR]    (default build; built with the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")

rm -f "$build_dir"/ik-demo*.deb "$build_dir"/python3-linkra*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
package=$(ls "$build_dir"/ik-demo_*.deb)
development_package=$(ls "$build_dir"/ik-demo-dev_*.deb)
debug_package=$(ls "$build_dir"/ik-demo-dbgsym_*.deb)
python_package=$(ls "$build_dir"/python3-linkra_*.deb)
echo "Built $(basename "$package"), $(basename "$development_package")," \
    "$(basename "$debug_package") and $(basename "$python_package")"

# Debian's own checks.
lintian --fail-on error,warning "$package" "$development_package" "$debug_package" \
    "$python_package"
echo "lintian accepts the packages."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# contains <package file> <what> <path>...: every path is in the package.
contains() {
    local file=$1 what=$2 contents path
    shift 2
    contents=$(dpkg-deb -c "$file")
    for path in "$@"; do
        if ! grep -qE " \./$path\$" <<<"$contents"; then
            echo "Not in the $what: /$path" >&2
            exit 1
        fi
    done
}

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
contains "$development_package" "development package" usr/include/ik-demo/kinematics/skeleton.h \
    usr/include/ik-demo/drawing/skeleton_drawing_shapes.h \
    usr/include/ik-demo/math/matrix.h "usr/lib/$multiarch/libLinkra.a" \
    "usr/lib/$multiarch/cmake/Linkra/LinkraConfig.cmake" \
    "usr/lib/$multiarch/cmake/Linkra/LinkraConfigVersion.cmake" \
    "usr/lib/$multiarch/pkgconfig/linkra.pc" usr/share/doc/ik-demo-dev/copyright \
    usr/share/doc/ik-demo-dev/changelog.gz
outside=$(dpkg-deb -c "$development_package" |
    grep -E ' \./usr/include/[^/]+/?$' | grep -vE ' \./usr/include/ik-demo/$' || true)
if [ -n "$outside" ]; then
    echo "The development package writes into /usr/include beside ik-demo/:" >&2
    echo "$outside" >&2
    exit 1
fi

contains "$package" "package" usr/bin/ik_demo usr/share/man/man1/ik_demo.1.gz \
    usr/share/applications/ik-demo.desktop usr/share/metainfo/org.example.ikdemo.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/ik-demo.svg usr/share/doc/ik-demo/copyright \
    usr/share/doc/ik-demo/changelog.gz
if grep -qE ' \./usr/(include|lib)/' <<<"$(dpkg-deb -c "$package")"; then
    echo "The package holds more than the program:" >&2
    dpkg-deb -c "$package" | grep -E ' \./usr/(include|lib)/' >&2
    exit 1
fi
contains "$debug_package" "debugging symbols' package" usr/share/doc/ik-demo-dbgsym/copyright

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libx11-6 libglx0 libopengl0 libglew2.2 libfreetype6; do
    if [[ ", $depends," != *", $library "* && ", $depends," != *", $library,"* ]]; then
        echo "Dependency not declared: $library" >&2
        exit 1
    fi
done
# apt resolves every dependency from the archive without changing the system.
apt-get install --simulate --no-install-recommends "$package" >/dev/null

# The Python module: in Debian's folder of packaged modules, with its stubs, and nothing else.
modules=usr/lib/python3/dist-packages
contains "$python_package" "Python package" "$modules/linkra\.cpython-[^/]*\.so" \
    "$modules/linkra\.pyi" usr/share/doc/python3-linkra/copyright \
    usr/share/doc/python3-linkra/changelog.gz
extra=$(dpkg-deb -c "$python_package" | awk '{print $6}' | grep -vE \
    '^\./(usr/(lib/(python3/(dist-packages/.*)?)?|share/(doc/(python3-linkra/.*)?)?)?)?$' || true)
if [ -n "$extra" ]; then
    echo "The Python package holds more than the module:" >&2
    echo "$extra" >&2
    exit 1
fi
python_depends=$(dpkg-deb -f "$python_package" Depends)
echo "python3-linkra Depends: $python_depends"
for dependency in python3 python3-numpy libc6 libstdc++6; do
    if [[ ", $python_depends," != *", $dependency "* && ", $python_depends," != *", $dependency,"* ]]; then
        echo "python3-linkra does not declare: $dependency" >&2
        exit 1
    fi
done
apt-get install --simulate --no-install-recommends "$python_package" >/dev/null

root=$scratch/root
dpkg-deb -x "$package" "$root"
if ! file "$root/usr/bin/ik_demo" | grep -q ', stripped'; then
    echo "The packaged ik_demo is not stripped: $(file "$root/usr/bin/ik_demo")" >&2
    exit 1
fi
# The debugging symbols are where a debugger looks for those of the packaged program.
build_id=$(readelf --notes "$root/usr/bin/ik_demo" | sed -n 's/^ *Build ID: //p')
contains "$debug_package" "debugging symbols' package" \
    "usr/lib/debug/\.build-id/${build_id:0:2}/${build_id:2}\.debug"

desktop-file-validate "$root/usr/share/applications/ik-demo.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.ikdemo.metainfo.xml" \
    >/dev/null

# The development package's libraries, stripped of their debugging information, still link:
# examples/reach builds against it with the flags of its pkg-config file, and runs.
development_root=$scratch/development
dpkg-deb -x "$development_package" "$development_root"
# shellcheck disable=SC2046 # the flags are separate words
g++ -std=c++17 -o "$scratch/reach" examples/reach/reach.cpp $(PKG_CONFIG_PATH=$(dirname \
    "$development_root/usr/lib/$multiarch/pkgconfig/linkra.pc") pkg-config --cflags --libs linkra)
"$scratch/reach" >/dev/null

# The packaged module, and no other, imports and solves a goal made by its own forward kinematics.
python_root=$scratch/python
dpkg-deb -x "$python_package" "$python_root"
arms=$(sed -n 's/^IK_DART_URDF_DIR:INTERNAL=//p' "$build_dir/CMakeCache.txt")
(cd "$scratch" && PYTHONPATH="$python_root/$modules" /usr/bin/python3 - "$python_root" "$arms" <<'PYTHON'
import sys
import linkra
assert linkra.__file__.startswith(sys.argv[1]), linkra.__file__
robot = linkra.load_urdf(sys.argv[2] + "/KR5/KR5 sixx R650.urdf")
result = robot.solve(robot.forward([0.3, -0.2, 0.4, 0.1, 0.5, -0.3]), time_budget=0)
assert result.reached.all(), result
PYTHON
)
echo "The packaged module linkra imports and solves."

# The installed manual page, found by name as `man ik_demo` finds it, describes the options.
manual=$(MANPATH="$root/usr/share/man" MANWIDTH=100 man -P cat ik_demo 2>/dev/null)
for expected in 'ik_demo - interactive 3D inverse-kinematics demo' '--screenshot FILE' \
    '--method NAME'; do
    if [[ "$manual" != *"$expected"* ]]; then
        echo "man ik_demo does not show: $expected" >&2
        echo "$manual" >&2
        exit 1
    fi
done
echo "man ik_demo shows the installed manual page."

source scripts/xvfb.sh
start_xvfb
trap 'kill "$IK_XVFB_PID" 2>/dev/null || true; rm -rf "$scratch"' EXIT

"$root/usr/bin/ik_demo" &
demo_pid=$!
window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Inverse Kinematics - ' 2>/dev/null | head -n 1 ||
        true)
    if [ -n "$window" ] || ! kill -0 "$demo_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "The packaged ik_demo showed no window." >&2
    kill "$demo_pid" 2>/dev/null || true
    exit 1
fi
"$build_dir/tests/tools/send_close_request" "$window"
wait "$demo_pid"
echo "The packaged ik_demo opened its window and closed on request."
