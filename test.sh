#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
ovane_root=$(cd "$(dirname "$0")" && pwd)
source "$ovane_root/tools/install-deps.sh"
ovane_install_deps
ovane_build
cd "$ovane_root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
