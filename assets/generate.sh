#!/usr/bin/env bash
# Regenerates every generated resource: pictures and sheets, fonts, sounds.
# The outputs are committed; the game's build never runs this.
# Each generator installs its own Debian packages first (never the game's set-up).
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's Python, where the generators' packages are installed.
PY=/usr/bin/python3

if [ -f assets/art/generate.py ]; then
  [ -f assets/art/install-deps.sh ] && bash assets/art/install-deps.sh
  echo "== art"
  "$PY" assets/art/generate.py
  echo "== icons"
  "$PY" assets/art/icons.py
else
  echo "== art: assets/art/generate.py not there, skipped"
fi

echo "== fonts"
bash assets/fonts/install-deps.sh
"$PY" assets/fonts/generate.py

echo "== sound"
bash assets/sound/install-deps.sh
"$PY" assets/sound/generate.py

# The documents (resources/doc/) and the master data's SQL are hand-written sources
# themselves; nothing to generate.
echo "done: review with 'git status resources docs'"
