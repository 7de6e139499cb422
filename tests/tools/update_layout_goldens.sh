#!/bin/sh
# Regenerates the golden RTF files tests/data/layout/*.rtf from the fixture
# PDFs beside them (the cases are listed in tests/layout/layout_golden_test.cpp).
# Read every change by eye before it is committed: git diff tests/data/layout
#
# Usage: tests/tools/update_layout_goldens.sh [BUILD_DIR]
# BUILD_DIR is a configured build folder (default: build-goldens, configured
# here when missing); the layout_golden_test target is built in it.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build-goldens"}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target layout_golden_test -j2 >/dev/null

mkdir -p "$build/test-config"
MALVO_UPDATE_GOLDENS=1 MALVO_CONFIG_DIR="$build/test-config" \
  "$build/tests/layout_golden_test" --gtest_filter='LayoutGoldenTest.*' >/dev/null
git -C "$root" status --short -- tests/data/layout
