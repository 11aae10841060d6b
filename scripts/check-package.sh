#!/usr/bin/env bash
# Builds the Debian packages of a built tree and checks them: the program's package holds the
# program, its desktop entry and icon and nothing else (the development package the libraries,
# headers and CMake packages), declares dependencies that apt can meet, and the ik_demo it
# installs, unpacked into a scratch root, opens its window on a virtual display and closes like
# a window whose close box was clicked.
#
#   scripts/check-package.sh [BUILD_DIR]    (default build; built with the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")

rm -f "$build_dir"/ik-demo*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
package=$(ls "$build_dir"/ik-demo_*.deb)
development_package=$(ls "$build_dir"/ik-demo-dev_*.deb)
echo "Built $(basename "$package") and $(basename "$development_package")"

development_contents=$(dpkg-deb -c "$development_package")
for path in usr/include/kinematics/skeleton.h usr/include/math/matrix.h \
    usr/lib/cmake/Linkra/LinkraConfig.cmake usr/lib/cmake/Linkra/LinkraConfigVersion.cmake; do
    if ! grep -q " \./$path\$" <<<"$development_contents"; then
        echo "Not in the development package: /$path" >&2
        exit 1
    fi
done

contents=$(dpkg-deb -c "$package")
for path in usr/bin/ik_demo usr/share/applications/ik-demo.desktop \
    usr/share/icons/hicolor/scalable/apps/ik-demo.svg; do
    if ! grep -q " \./$path\$" <<<"$contents"; then
        echo "Not in the package: /$path" >&2
        exit 1
    fi
done
if grep -qE ' \./usr/(include|lib)/' <<<"$contents"; then
    echo "The package holds more than the program:" >&2
    grep -E ' \./usr/(include|lib)/' <<<"$contents" >&2
    exit 1
fi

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

root=$(mktemp -d)
dpkg-deb -x "$package" "$root"
source scripts/xvfb.sh
start_xvfb
trap 'kill "$IK_XVFB_PID" 2>/dev/null || true; rm -rf "$root"' EXIT

desktop-file-validate "$root/usr/share/applications/ik-demo.desktop"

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
