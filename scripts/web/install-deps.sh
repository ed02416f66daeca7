#!/usr/bin/env bash
# Installs what the web build and its browser test need: Debian's emscripten and chromium,
# the source archive beside the binary one (for `apt-get source`), and npm's playwright-core.
# Idempotent and quiet. (npm comes with the machine's Node.js.)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

bash "$root/scripts/install-packages.sh" emscripten chromium dpkg-dev python3 make tcl

# deb-src for the very archives the binaries come from, so sources match what is installed.
src_list=/etc/apt/sources.list.d/mirel-deb-src.sources
if [ ! -f "$src_list" ]; then
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$src_list" ] && continue
    sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"${tmp}.list" || true
    [ -s "${tmp}.list" ] && $sudo cp "${tmp}.list" /etc/apt/sources.list.d/mirel-deb-src.list
    rm -f "${tmp}.list"
  fi
  $sudo cp "$tmp" "$src_list"
  rm -f "$tmp"
  $sudo apt-get update -qq
fi

# The browser test's driver: playwright-core only (it drives Debian's chromium).
if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --silent 2>/dev/null || \
     npm install --no-audit --no-fund --silent)
fi
