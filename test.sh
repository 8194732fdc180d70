#!/usr/bin/env bash
# Installs what is missing, checks the sources' formatting, builds and runs every test, with a
# CUPS server of the tests' own. Fails when a source is not formatted or a test fails.
set -euo pipefail
ovane_root=$(cd "$(dirname "$0")" && pwd)
source "$ovane_root/tools/install-deps.sh"
source "$ovane_root/tools/test-print-server.sh"
source "$ovane_root/tools/check-format.sh"
ovane_install_deps
formatted=0
ovane_check_format || formatted=1
ovane_build
trap ovane_print_server_stop EXIT
ovane_print_server_start
cd "$ovane_root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
exit "$formatted"
