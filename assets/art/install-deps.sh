#!/usr/bin/env bash
# Packages the art generator needs (generator only: the game and its build do not).
set -euo pipefail
bash "$(dirname "$0")/../../scripts/install-packages.sh" python3 python3-cairo python3-pil python3-numpy fonts-motoya-l-maruberi
