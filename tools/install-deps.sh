#!/usr/bin/env bash
# Installs the Debian packages Ovane needs to build, test and run, when any is missing.
# Sourced by run.sh and test.sh.
ovane_packages=(
  g++ cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl1-mesa-dev
  libsqlite3-dev libsodium-dev libcups2-dev libgtest-dev libbenchmark-dev libx11-dev libxcb1-dev
  xvfb xauth fonts-dejavu-core fonts-liberation desktop-file-utils
  qt6-translations-l10n # Qt's own menus and dialogs in French
  cups-daemon cups-client poppler-utils sqlite3 # print server, PDF text and sqlite3 shell of the tests
)

ovane_install_deps() {
  local missing=()
  local p
  for p in "${ovane_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installation des paquets manquants : ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

ovane_build() {
  cmake -S "$ovane_root" -B "$ovane_root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ovane_root/build" --parallel "$(nproc)"
}
