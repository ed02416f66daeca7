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

# build_game FLAVOUR DIR CMAKE-ARGS...: the game against the flavour's libraries.
build_game() {
  local flavour="$1" dir="$2"
  shift 2
  JOBS="$jobs" bash "$here/build-deps.sh" "$web_build" "$flavour"
  local prefix="$web_build/prefix${flavour:+-mt}"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" \
      emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DMIREL_WEB_MASTER_DB="$master_db" "$@" >/dev/null
  fi
  EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" \
    cmake --build "$dir" -j "$jobs"
}

# Without threads for any page; with them for a cross-origin isolated one (the page chooses).
build_game "" "$web_build/game"
build_game threads "$web_build/game-mt" -DMIREL_WEB_THREADS=ON -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread
mkdir -p "$out"
for f in game/page/index.html game/page/mirel.js game/page/mirel.wasm game/page/mirel.data \
         game-mt/page/mirel-mt.js game-mt/page/mirel-mt.worker.js game-mt/page/mirel-mt.wasm game-mt/page/mirel-mt.data; do
  cp -u "$web_build/$f" "$out/"
done
echo "web build: $out (make web-serve to play it)"
