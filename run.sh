#!/usr/bin/env bash
# Installs what is missing, builds, sets up the user's data folder and starts Ovane.
set -euo pipefail
ovane_root=$(cd "$(dirname "$0")" && pwd)
source "$ovane_root/tools/install-deps.sh"
ovane_install_deps
ovane_build
"$ovane_root/build/bin/ovane-setup"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Aucun écran graphique : Ovane démarre sous xvfb-run (écran virtuel)."
  exec xvfb-run -a "$ovane_root/build/bin/ovane" "$@"
fi
exec "$ovane_root/build/bin/ovane" "$@"
