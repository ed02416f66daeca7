#!/usr/bin/env bash
# Debian packages of the tuning tools here (not of the game's build): the plot of autoplayed runs.
set -euo pipefail
bash "$(dirname "$0")/../../scripts/install-packages.sh" python3-matplotlib
