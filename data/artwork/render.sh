#!/usr/bin/env bash
# Renders the SVG artwork into the PNGs the program compiles in (each at its
# size and twice that size) and the icon sizes of the hicolor theme. Needs
# rsvg-convert (Debian package librsvg2-bin); run it after changing an SVG and
# commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"

render() {  # SVG WIDTH HEIGHT OUTPUT
  rsvg-convert -w "$2" -h "$3" -o "$4" "$1"
}
for name in header progress-background progress-bar settings help about finished section; do
  width=$(sed -n 's/.*<svg[^>]* width="\([0-9]*\)".*/\1/p' "$name.svg" | head -1)
  height=$(sed -n 's/.*<svg[^>]* height="\([0-9]*\)".*/\1/p' "$name.svg" | head -1)
  render "$name.svg" "$width" "$height" "png/$name.png"
  render "$name.svg" $((width * 2)) $((height * 2)) "png/$name@2x.png"
done
for size in 16 24 32 48 64 128 256; do
  render malvo-pdf2word.svg "$size" "$size" "png/malvo-pdf2word-$size.png"
done
