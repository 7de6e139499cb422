#!/usr/bin/env bash
# Pictures of the desktop program for the README: the main window, the
# Settings dialog and the finish dialog, at scale 1 and at scale 2 (HiDPI),
# drawn on Qt's offscreen platform, so no display is needed.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default build-asan, configured with the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
cmake --build "$build" --target gui_screenshots >/dev/null

# The list shows paths: list copies of a few fixtures under plain names.
docs=${TMPDIR:-/tmp}/malvo-screenshots
rm -rf "$docs"
trap 'rm -rf "$docs"' EXIT
mkdir -p "$docs/Documents"
cp tests/data/pdf/ten-pages.pdf "$docs/Documents/annual-report.pdf"
cp tests/data/pdf/colors.pdf "$docs/Documents/price-list.pdf"
cp data/sample.pdf "$docs/Documents/newsletter.pdf"

export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
for scale in 1 2; do
  QT_SCALE_FACTOR=$scale HOME="$docs" "$build/tests/gui_screenshots" docs/screenshots \
    "$docs/Documents/annual-report.pdf" "$docs/Documents/price-list.pdf" "$docs/Documents/newsletter.pdf"
done
