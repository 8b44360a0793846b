#!/usr/bin/env bash
# Builds the Release program and its Debian package into build-package/.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DTAVRINE_BUILD_TESTS=OFF -DTAVRINE_BUILD_BENCH=OFF
(cd build-package && cpack -G DEB)
ls -1 build-package/tavrine-bridge_*.deb
