#!/usr/bin/env bash
# make-corpus.sh DIR [COPIES]: fills DIR with the gallery benchmark's photos,
# COPIES (10 unless given) of each of the 16 photographic JPEGs (1.3-18 MP)
# of Debian's mate-backgrounds, which scripts/install-deps.sh bench installs.
# The copies after the first are hard links where the file system has them:
# the photos are read alike, the disk holds them once.
set -euo pipefail
dir=${1:?usage: make-corpus.sh DIR [COPIES]}
copies=${2:-10}
source=/usr/share/backgrounds/mate
mapfile -t photos < <(find "$source" -iname '*.jpg' | sort)
if [ ${#photos[@]} -lt 16 ]; then
  echo "expected 16 JPEGs in $source, found ${#photos[@]} (scripts/install-deps.sh bench installs mate-backgrounds)" >&2
  exit 1
fi
mkdir -p "$dir"
for p in "${photos[@]}"; do
  name=$(basename "${p%.*}")
  cp "$p" "$dir/${name}_0.jpg"
  for i in $(seq 1 $((copies - 1))); do
    ln -f "$dir/${name}_0.jpg" "$dir/${name}_$i.jpg" 2>/dev/null || cp "$p" "$dir/${name}_$i.jpg"
  done
done
echo "$(find "$dir" -maxdepth 1 -name '*.jpg' | wc -l) photos in $dir"
