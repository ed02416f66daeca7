#!/usr/bin/env bash
# Removes what `make install` recorded, then the game's own directories once they are empty.
# Directories others share (bin/, the icon theme, applications/) are left as they are.
set -euo pipefail
list="${1:?usage: uninstall.sh INSTALLED-FILES-LIST}"
if [ ! -f "$list" ]; then
  echo "nothing to uninstall: $list not found (run make install first)" >&2
  exit 1
fi
dirs=()
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  rm -f -- "$file"
  case "$file" in
    */share/mirel/*) dirs+=("${file%%/share/mirel/*}/share/mirel") ;;
    */share/doc/mirel/*) dirs+=("${file%%/share/doc/mirel/*}/share/doc/mirel") ;;
  esac
done < "$list"
for dir in $(printf '%s\n' "${dirs[@]}" | sort -u); do
  # Deepest first, and only directories left empty.
  find "$dir" -depth -type d -empty -delete 2>/dev/null || true
done
rm -f -- "$list"
echo "uninstalled the files listed in $list"
