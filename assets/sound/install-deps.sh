#!/usr/bin/env bash
# Packages the sound generator needs (not the game): numpy for synthesis, lame for MP3.
set -euo pipefail
bash "$(dirname "$0")/../../scripts/install-packages.sh" python3 python3-numpy lame
