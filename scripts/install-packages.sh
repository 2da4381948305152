#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing; silent when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache lld pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libbullet-dev
  libsdl2-dev libopenal-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  clang libclang-rt-14-dev
  libfreetype-dev fonts-dejavu-core
  xvfb xauth
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev libswscale-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
