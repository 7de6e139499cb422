#!/bin/sh
# Regenerates the golden intermediates tests/data/extract/<name>.xml from the
# fixture PDFs tests/data/pdf/<name>.pdf. Read every change by eye before it
# is committed.
#
# Usage: tests/tools/update_extract_goldens.sh [BUILD_DIR]
# BUILD_DIR is a configured build folder (default: build-goldens, configured
# here when missing); the extract_dump target is built in it.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build-goldens"}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target extract_dump -j2 >/dev/null

goldens="hello runs bottom-first invisible rotated-text turned-runs rotate-90 rotate-270 text-state type3
font-names colors info-moddate info-short-date info-unicode pages markup hebrew glyphs"
mkdir -p "$root/tests/data/extract"
for name in $goldens; do
  "$build/bin/extract_dump" "$root/tests/data/pdf/$name.pdf" "$root/tests/data/extract/$name"
  echo "tests/data/extract/$name.xml"
done
