#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Idempotent and quiet: does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 rapidjson-dev libtinyxml2-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev
  libcurl4-openssl-dev
  openjdk-17-jdk-headless
  python3
  dpkg-dev file
  clang-format-14 clang-tidy-14
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
