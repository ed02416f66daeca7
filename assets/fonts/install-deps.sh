#!/usr/bin/env bash
# Packages the font generator needs (not the game): the two fonts we ship and Pillow.
set -euo pipefail
bash "$(dirname "$0")/../../scripts/install-packages.sh" python3 python3-pil fonts-motoya-l-maruberi fonts-liberation2
