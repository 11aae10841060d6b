#!/usr/bin/env bash
# Builds the demo's web page (scripts/build-web.sh) and runs its checks (tests/web/, CTest label
# web) in Debian's Chromium, headless: installs Chromium (Node.js and npm must be there) and the
# checks' node modules (the versions in tests/web/package-lock.json), then points the release
# build's tests at build-web/web. Extra arguments are passed to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh chromium
scripts/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

cmake --preset release -DIK_WEB_TESTS="$PWD/build-web/web" >/dev/null
ctest --preset release -L web "$@"
