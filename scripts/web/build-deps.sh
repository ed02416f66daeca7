#!/usr/bin/env bash
# Builds the game's libraries for the web, once, from Debian's source packages:
#   build-web/src       the unpacked sources (`apt-get source`)
#   build-web/prefix    headers, static libraries and pkg-config files for emscripten
# With `threads`, the same again with -pthread (for a cross-origin isolated page) in
# src-mt/ (unpacked from the same source packages) and prefix-mt/.
# A library already built (its stamp in build-web/stamps[-mt]) is skipped.
#   build-deps.sh [OUT] [threads]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/build-web}"
flavour="${2:-}"
jobs="${JOBS:-2}"

# shellcheck source=env.sh
source "$here/env.sh"
downloads="$out/src"
suffix=""
threads=""
if [ "$flavour" = threads ]; then
  suffix="-mt"
  threads="-pthread"
fi
src="$out/src$suffix"
prefix="$out/prefix$suffix"
stamps="$out/stamps$suffix"
logs="$out/logs$suffix"
mkdir -p "$downloads" "$src" "$prefix/lib/pkgconfig" "$prefix/include" "$stamps"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export CFLAGS="-O2 $threads"
export CXXFLAGS="-O2 $threads"
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
host=wasm32-unknown-emscripten

# Unpacks a Debian source package (with Debian's patches) and prints its directory.
source_dir() {
  local pkg="$1"
  local dir
  dir="$(find "$src" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | head -n1)"
  if [ -z "$dir" ] && [ "$src" = "$downloads" ]; then
    (cd "$downloads" && apt-get source -qq "$pkg" >"$downloads/$pkg.log" 2>&1) || {
      echo "apt-get source $pkg failed (is deb-src enabled? scripts/web/install-deps.sh)" >&2
      cat "$downloads/$pkg.log" >&2
      exit 1
    }
  elif [ -z "$dir" ]; then
    # Another flavour: its own tree, from the source package fetched for the first.
    if ! ls "$downloads/${pkg}_"*.dsc >/dev/null 2>&1; then
      (cd "$downloads" && apt-get source -qq --download-only "$pkg" >"$downloads/$pkg.log" 2>&1)
    fi
    local dsc
    dsc="$(ls "$downloads/${pkg}_"*.dsc | head -n1)"
    (cd "$src" && dpkg-source -x "$dsc" >/dev/null 2>&1)
  fi
  dir="$(find "$src" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | head -n1)"
  echo "$dir"
}

# step NAME FUNCTION: runs FUNCTION in NAME's source tree unless it is stamped as built.
step() {
  local name="$1" fn="$2"
  if [ -f "$stamps/$name" ]; then return 0; fi
  local dir log start
  dir="$(source_dir "$name")"
  log="$logs/$name.log"
  mkdir -p "$logs"
  start=$(date +%s)
  echo "web deps: building $name"
  # In the background, so that set -e holds inside (a tested subshell would ignore it).
  local rc=0
  (set -e; cd "$dir"; "$fn") >"$log" 2>&1 &
  wait $! || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "web deps: $name failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  echo "web deps: $name built in $(( $(date +%s) - start )) s"
  touch "$stamps/$name"
}

# The dfsg tarball lacks a file zlib's CMake wants; its own configure does the job.
build_zlib() {
  emconfigure ./configure --static --prefix="$prefix"
  emmake make -j"$jobs" libz.a
  emmake make install
}

build_libpng() {
  emconfigure ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
    --disable-tools --disable-hardware-optimizations
  emmake make -j"$jobs" libpng16.la
  emmake make install-libLTLIBRARIES install-pkgincludeHEADERS install-nodist_pkgincludeHEADERS \
    install-pkgconfigDATA install-binSCRIPTS install-header-links install-library-links \
    install-libpng-pc install-libpng-config 2>/dev/null || emmake make install
}

build_sdl2() {
  mkdir -p web-build && cd web-build
  emconfigure ../configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
    --disable-assembly --disable-cpuinfo --enable-video-opengles2 --disable-video-opengl \
    $( [ -n "$threads" ] && echo --enable-pthreads || echo "--disable-threads --disable-pthreads" )
  emmake make -j"$jobs"
  emmake make install
  # emcc reads -lSDL2 as a request for its own SDL port (a download): name the archive itself.
  sed -i "s|-lSDL2\b|$prefix/lib/libSDL2.a|" "$prefix/lib/pkgconfig/sdl2.pc"
}

# The SDL satellites' dfsg sources carry no generated configure: their CMake builds them,
# finding SDL2, zlib, libpng and freetype in the prefix.
cmake_web() {
  mkdir -p web-build && cd web-build
  emcmake cmake .. -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" "$@"
  emmake make -j"$jobs"
  emmake make install
}

# write_pc NAME VERSION LIBS [REQUIRES]: these CMake builds make pkg-config files for shared
# libraries only; the engine finds every library through pkg-config. LIBS name the archives:
# emcc would take -lSDL2_mixer and the like for its own ports.
write_pc() {
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 (web build)
Version: $2
Requires: ${4:-}
Libs: $3
Cflags: -I\${prefix}/include -I\${prefix}/include/SDL2
PC
}

build_libsdl2_image() {
  cmake_web -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_GIF=OFF
  write_pc SDL2_image 2.6.3 "$prefix/lib/libSDL2_image.a $prefix/lib/libpng16.a $prefix/lib/libz.a" sdl2
}

build_freetype() {
  cmake_web -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_REQUIRE_ZLIB=ON
}

build_libsdl2_ttf() {
  cmake_web -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
  write_pc SDL2_ttf 2.20.1 "$prefix/lib/libSDL2_ttf.a $prefix/lib/libfreetype.a $prefix/lib/libz.a" sdl2
}

# Only MP3, through the bundled dr_mp3: the game's sounds are all MP3.
build_libsdl2_mixer() {
  cmake_web -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
  write_pc SDL2_mixer 2.6.2 "$prefix/lib/libSDL2_mixer.a" sdl2
}

# The amalgamation is generated by a native build first, then compiled for the web.
build_sqlite3() {
  mkdir -p native && (cd native && CFLAGS= CPPFLAGS= LDFLAGS= ../configure >/dev/null && make sqlite3.c)
  emcc -O2 $threads -c native/sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=$( [ -n "$threads" ] && echo 1 || echo 0 ) \
    -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp native/sqlite3.h native/sqlite3ext.h "$prefix/include/" 2>/dev/null || cp native/sqlite3.h "$prefix/include/"
  version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' native/sqlite3.h)"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
Name: SQLite
Description: SQL database engine (web build)
Version: $version
Libs: ${prefix}/lib/libsqlite3.a
Cflags: -I\${prefix}/include
PC
}

build_tinyxml2() {
  em++ -O2 $threads -c tinyxml2.cpp -o tinyxml2.o
  emar rcs "$prefix/lib/libtinyxml2.a" tinyxml2.o
  cp tinyxml2.h "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/tinyxml2.pc" <<PC
prefix=$prefix
Name: TinyXML-2
Description: XML parser (web build)
Version: 9.0.0
Libs: ${prefix}/lib/libtinyxml2.a
Cflags: -I\${prefix}/include
PC
}

# Header-only.
build_rapidjson() {
  rm -rf "$prefix/include/rapidjson"
  cp -r include/rapidjson "$prefix/include/"
}

step zlib build_zlib
step libpng1.6 build_libpng
step libsdl2 build_sdl2
step libsdl2-image build_libsdl2_image
step freetype build_freetype
step libsdl2-ttf build_libsdl2_ttf
step libsdl2-mixer build_libsdl2_mixer
step sqlite3 build_sqlite3
step tinyxml2 build_tinyxml2
step rapidjson build_rapidjson
