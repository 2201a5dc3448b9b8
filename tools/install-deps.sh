#!/usr/bin/env bash
# Installs the Debian packages Brawlix builds and tests with. Installs only what is
# missing, so running it again is quick. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config mold clang-14 clang-format-14 libclang-rt-14-dev python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libopenal-dev libsndfile1-dev
  libbox2d-dev nlohmann-json3-dev libpugixml-dev libspdlog-dev libfmt-dev libcli11-dev libtweeny-dev
  libcurl4-openssl-dev libnotify-dev libfontconfig-dev fontconfig fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages already installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${#missing[@]} missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
