# Sourced by the web scripts: Debian's emscripten needs node's shared modules for its link step.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if ! command -v emcc >/dev/null; then
  echo "emcc not found: run scripts/web/install-deps.sh" >&2
  exit 1
fi
