#!/usr/bin/env bash
# `make web`: the libraries (once), then the game for the browser into out/web/.
#   build.sh WEB_BUILD_DIR MASTER_DB OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
web_build="$1"
master_db="$2"
out="$3"
jobs="${JOBS:-2}"

# shellcheck source=env.sh
source "$here/env.sh"
JOBS="$jobs" bash "$here/build-deps.sh" "$web_build"

prefix="$web_build/prefix"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
if [ ! -f "$web_build/game/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$web_build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMIREL_WEB_MASTER_DB="$master_db" >/dev/null
fi
cmake --build "$web_build/game" -j "$jobs"
mkdir -p "$out"
for f in index.html mirel.js mirel.wasm mirel.data; do
  cp -u "$web_build/game/page/$f" "$out/$f"
done
echo "web build: $out (make web-serve to play it)"
