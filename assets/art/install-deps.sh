#!/usr/bin/env bash
# Packages the art generator needs (generator only: the game and its build do not).
set -euo pipefail
packages=(python3 python3-cairo python3-pil python3-numpy fonts-motoya-l-maruberi)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
