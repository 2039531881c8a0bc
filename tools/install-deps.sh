#!/usr/bin/env bash
# Installs the Debian packages Dreadlane needs to build, test and run. Skips the install when
# every package is already present. Needs root or sudo.
set -euo pipefail
PACKAGES=(
  g++ cmake ninja-build pkg-config python3
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libglm-dev
  libbullet-dev libopenal-dev libsqlite3-dev nettle-dev nlohmann-json3-dev
  libstb-dev libutf8proc-dev libspdlog-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "All build packages are installed."
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
