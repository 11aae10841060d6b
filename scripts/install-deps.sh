#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the demo need.
# Does nothing when all of them are already installed. Packages given as arguments are
# installed too (scripts/build-windows.sh names the Windows build's).
set -euo pipefail

packages=(
    # toolchain and test frameworks (python3 reads ik_solve's answers as JSON in its test)
    g++ cmake ninja-build pkg-config clang-format libgtest-dev libgmock-dev libbenchmark-dev
    python3
    # libraries the product links
    libeigen3-dev libglew-dev libfreetype-dev ocl-icd-opencl-dev opencl-headers
    libx11-dev libxtst-dev libxfixes-dev libgl-dev libgl1-mesa-dri libglx-mesa0 libimgui-dev
    libstb-dev liburdfdom-dev libassimp-dev
    # real robot arms (dart-doc's URDF files) and the solver the benchmark compares against
    dart-doc liborocos-kdl-dev
    # the Python module, its tests, its reachability example on Dask and its benchmark against
    # KDL's Python binding
    pybind11-dev python3-dev python3-numpy python3-pytest python3-distributed python3-dask
    python3-matplotlib python3-pykdl
    # virtual display, window manager and tools for the tests and headless runs
    xvfb xauth openbox xdotool x11-utils x11-apps x11-xkb-utils imagemagick
    # release checks: static analysis and the Debian packages (dpkg-shlibdeps, file, the desktop
    # entry's and AppStream metadata's validators, Debian's package checker, the manual page
    # made from --help and the reader that shows it)
    clang-tidy dpkg-dev file desktop-file-utils appstream lintian help2man man-db
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
