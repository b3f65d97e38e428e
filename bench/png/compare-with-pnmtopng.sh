#!/bin/sh
# Whole-process timing of framlet-encode png beside pnmtopng at the same
# settings (level 7, Sub) on the 1080p fixtures as PPM.
# Usage: bench/png/compare-with-pnmtopng.sh [BUILD_DIR]   (default build/release)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
encode=$build/src/main/encode/framlet-encode
fixtures=$root/../shared/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for name in desktop-1080p photo-1080p; do
  /usr/bin/convert "$fixtures/$name.png" -depth 8 "$work/$name.ppm"
  hyperfine -N --warmup 2 --runs 10 \
    "$encode png $work/$name.ppm $work/$name.png" \
    "pnmtopng -compression=7 -sub $work/$name.ppm" --output=pipe
done
