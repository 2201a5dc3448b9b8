#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game binary.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target brawlix
exec "$root/build/brawlix" "$@"
