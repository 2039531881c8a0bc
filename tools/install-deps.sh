#!/usr/bin/env bash
# Installs the Debian packages Dreadlane needs to build, test and run. Skips the install when
# every package is already present. Needs root or sudo.
# When another package install holds the package lock, waits for it: up to DL_APT_LOCK_TIMEOUT
# seconds (default 600), trying again every DL_APT_LOCK_RETRY seconds (default 5).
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
timeout="${DL_APT_LOCK_TIMEOUT:-600}"
retry="${DL_APT_LOCK_RETRY:-5}"

# Runs apt-get with its arguments; while it fails because another install holds the lock, waits
# and tries again until the timeout. Any other failure stops at once.
apt_get() {
  local start=$SECONDS err status said=""
  err=$(mktemp)
  while true; do
    status=0
    $SUDO apt-get -o DPkg::Lock::Timeout="$timeout" "$@" 2>"$err" || status=$?
    cat "$err" >&2
    if [ "$status" -eq 0 ]; then rm -f "$err"; return 0; fi
    if ! grep -qiE "could not get lock|unable to lock|is another process using it" "$err"; then
      rm -f "$err"
      echo "install-deps.sh: apt-get $* failed (status $status)" >&2
      return "$status"
    fi
    if [ $((SECONDS - start)) -ge "$timeout" ]; then
      rm -f "$err"
      echo "install-deps.sh: another package install still holds the package lock after ${timeout} s;" \
        "let it finish (or set DL_APT_LOCK_TIMEOUT) and run this again" >&2
      return 1
    fi
    if [ -z "$said" ]; then
      echo "install-deps.sh: another package install holds the package lock; waiting up to ${timeout} s" >&2
      said=1
    fi
    sleep "$retry"
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
