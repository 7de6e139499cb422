#!/usr/bin/env python3
"""Writes PDFs that are heavy for a word processor once converted: many
drawings or many small pictures on a page.

Usage: make_heavy_pdfs.py OUTPUT_DIR [--pages-scale F]

colour-tables.pdf: 60 pages, each a table of 3,000 small colour swatches
    (every swatch a colour of its own, framed by a thin grey rule) under a
    heading and a few lines of text.
halftone.pdf: one page of 100,000 halftone dots (small black circles whose
    size follows a gradient) with a line of text above them.
masked-icons.pdf: 100 pages, each 150 small icons (a coloured image whose
    /Mask is another image, so that only the icon's shape shows) in rows
    with a label beside each.
line-drawings.pdf: 24 pages of line drawings (diagrams of boxes, arrows and
    rules in black) with a paragraph of text each.

--pages-scale scales the page counts (0.1: a tenth, at least one page).
"""

import math
import os
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "tools"))
from make_picture_pdfs import write_pdf  # noqa: E402  the fixtures' PDF writer


def stream(data, extra=b""):
    data = zlib.compress(data, 6)
    return b"<< /Length %d /Filter /FlateDecode%s >>\nstream\n" % (len(data), extra) + data + b"\nendstream"


FONT = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def document(path, contents, xobjects=b""):
    """One Letter page per content stream; object 3 is the font, then the
    given XObject bodies (named /X1, /X2, ...), then the pages."""
    extra = [] if not xobjects else xobjects
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None, FONT] + extra
    names = b" ".join(b"/X%d %d 0 R" % (i + 1, 4 + i) for i in range(len(extra)))
    resources = b"<< /Font << /F1 3 0 R >> /XObject << %s >> >>" % names
    kids = []
    for content in contents:
        page_num = len(objects) + 1
        kids.append(b"%d 0 R" % page_num)
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources %s /Contents %d 0 R >>"
                       % (resources, page_num + 1))
        objects.append(stream(content.encode("latin-1")))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), len(contents))
    write_pdf(path, objects)


def text(x, y, size, line):
    return "BT /F1 %d Tf %g %g Td (%s) Tj ET" % (size, x, y, line)


def colour_tables(path, pages):
    contents = []
    for p in range(pages):
        ops = [text(50, 750, 14, "Colour table %d" % (p + 1)),
               text(50, 734, 9, "Every swatch below is a colour of its own, framed by a thin rule.")]
        cols, rows = 60, 50
        for r in range(rows):
            for c in range(cols):
                i = r * cols + c
                red = (i % 16) / 15.0
                green = (i // 16 % 16) / 15.0
                blue = (i // 256 + p) % 12 / 11.0
                x, y = 36 + c * 9, 700 - r * 13
                ops.append("%.3f %.3f %.3f rg %d %d 8 12 re f" % (red, green, blue, x, y))
        ops.append("0.5 G 0.2 w")
        for r in range(rows + 1):
            ops.append("36 %d m 576 %d l S" % (712 - r * 13, 712 - r * 13))
        contents.append("\n".join(ops))
    document(path, contents)


def halftone(path):
    ops = [text(50, 760, 12, "Halftone test: 100,000 dots")]
    cols, rows = 250, 400
    pitch_x, pitch_y = 540.0 / cols, 700.0 / rows
    ops.append("0 g")
    k = 0.5523
    for r in range(rows):
        for c in range(cols):
            radius = 0.15 + 0.8 * (c / cols) * (pitch_x / 2)
            x, y = 36 + c * pitch_x, 40 + r * pitch_y
            d = radius * k
            ops.append("%.2f %.2f m %.2f %.2f %.2f %.2f %.2f %.2f c %.2f %.2f %.2f %.2f %.2f %.2f c "
                       "%.2f %.2f %.2f %.2f %.2f %.2f c %.2f %.2f %.2f %.2f %.2f %.2f c f" % (
                           x + radius, y, x + radius, y + d, x + d, y + radius, x, y + radius,
                           x - d, y + radius, x - radius, y + d, x - radius, y,
                           x - radius, y - d, x - d, y - radius, x, y - radius,
                           x + d, y - radius, x + radius, y - d, x + radius, y))
    document(path, ["\n".join(ops)])


def icon_images():
    """A 16 x 16 RGB icon and its 1-bit mask (a disc with a notch)."""
    size = 16
    pixels = bytearray()
    mask = bytearray()
    for y in range(size):
        row = 0
        for x in range(size):
            pixels += bytes((40 + x * 12, 90 + y * 9, 200 - x * 8))
            inside = (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 56 and not (x > 9 and 6 <= y <= 9)
            row = row << 1 | (0 if inside else 1)  # 1 = masked out (default /Decode [0 1])
        mask += row.to_bytes(2, "big")
    mask_obj = stream(bytes(mask), b" /Type /XObject /Subtype /Image /Width 16 /Height 16 /ImageMask true")
    icon_obj = stream(bytes(pixels), b" /Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB"
                                     b" /BitsPerComponent 8 /Mask 4 0 R")
    return [mask_obj, icon_obj]


def masked_icons(path, pages):
    contents = []
    for p in range(pages):
        ops = [text(50, 760, 12, "Icons, page %d" % (p + 1))]
        for i in range(150):
            col, row = i % 5, i // 5
            x, y = 40 + col * 110, 730 - row * 23
            ops.append("q 14 0 0 14 %d %d cm /X2 Do Q" % (x, y))
            ops.append(text(x + 18, y + 3, 8, "icon %d" % (i + 1)))
        contents.append("\n".join(ops))
    document(path, contents, icon_images())


def line_drawings(path, pages):
    contents = []
    for p in range(pages):
        ops = [text(50, 750, 14, "Diagram %d" % (p + 1)),
               text(50, 734, 10, "Boxes joined by arrows, with rules between the rows.")]
        ops.append("0 G 0.6 w")
        for b in range(30):
            x, y = 50 + (b % 6) * 85, 650 - (b // 6) * 110
            ops.append("%d %d 60 40 re S" % (x, y))
            ops.append("%d %d m %d %d l S" % (x + 60, y + 20, x + 85, y + 20))
            ops.append("%d %d m %d %d l %d %d l h f" % (x + 85, y + 20, x + 80, y + 23, x + 80, y + 17))
            ops.append("%d %d m %d %d %d %d %d %d c S" % (x, y, x - 10, y - 20, x + 20, y - 30, x + 30, y - 10))
        for r in range(5):
            ops.append("40 %d m 572 %d l S" % (600 - r * 110, 600 - r * 110))
        contents.append("\n".join(ops))
    document(path, contents)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    scale = 1.0
    if len(sys.argv) > 3 and sys.argv[2] == "--pages-scale":
        scale = float(sys.argv[3])
    os.makedirs(out, exist_ok=True)
    pages = lambda n: max(1, int(round(n * scale)))  # noqa: E731
    colour_tables(os.path.join(out, "colour-tables.pdf"), pages(60))
    halftone(os.path.join(out, "halftone.pdf"))
    masked_icons(os.path.join(out, "masked-icons.pdf"), pages(100))
    line_drawings(os.path.join(out, "line-drawings.pdf"), pages(24))


if __name__ == "__main__":
    main()
