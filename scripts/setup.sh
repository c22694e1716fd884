#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing; packages named on the
# command line are added (the test command adds clang-format, the tidy script clang-tidy).
set -euo pipefail

PACKAGES=(cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev
    nlohmann-json3-dev libglm-dev libcli11-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core "$@")

missing=()
for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Try with the cached package lists first; refresh them only if that fails.
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
