#!/bin/sh
# Regenerates golden RTF files from the current code:
#   rtf     tests/data/rtf/*.rtf from the intermediates beside them
#           (cases in tests/rtf/rtf_document_test.cpp)
#   layout  tests/data/layout/*.rtf from the fixture PDFs beside them
#           (cases in tests/layout/layout_golden_test.cpp)
# Read every change by eye before it is committed: git diff tests/data/KIND
#
# Usage: tests/tools/update_goldens.sh rtf|layout [BUILD_DIR]
# BUILD_DIR is a configured build folder (default: build-goldens, configured
# here when missing); the kind's test target is built in it.
set -eu
case "${1:-}" in
  rtf) target=rtf_document_test filter='RtfGoldenTest.*' ;;
  layout) target=layout_golden_test filter='LayoutGoldenTest.*' ;;
  *) echo "usage: $0 rtf|layout [BUILD_DIR]" >&2; exit 2 ;;
esac
kind=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${2:-"$root/build-goldens"}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target "$target" -j2 >/dev/null

mkdir -p "$build/test-config"
MALVO_UPDATE_GOLDENS=1 MALVO_CONFIG_DIR="$build/test-config" \
  "$build/tests/$target" --gtest_filter="$filter" >/dev/null
git -C "$root" status --short -- "tests/data/$kind"
