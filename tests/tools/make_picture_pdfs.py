#!/usr/bin/env python3
"""Writes the fixture PDFs of the picture and drawing tests into tests/data/pictures/.

Usage: make_picture_pdfs.py [OUTPUT_DIR]

drawings.pdf: two pages of vector drawings (rules, boxes, colours, a dashed
line, a curve, white fills, a thin box, a fill of two subpaths, a hairline
under a word, a fill clipped to a cell, a shading). images.pdf: a turned image before
an upright one, a flipped one, an image mask and a black image whose soft
mask shows only its left half. The image shows four
coloured quadrants (red top left, green top right, blue bottom left, yellow
bottom right) so that its orientation can be read from any rendering.
masked-image.pdf: the quadrants under an explicit mask that shows their left half.
many-drawings.pdf: 700 squares of 700 colours, more drawings than a word
processor carries on a page.
"""

import os
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "data", "pictures")


def write_pdf(path, objects):
    """objects: bodies of objects 1..n (bytes); 1 is the catalog."""
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for num, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % num + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def stream(data, extra=b""):
    return b"<< /Length %d%s >>\nstream\n" % (len(data), extra) + data + b"\nendstream"


def pages_pdf(path, contents, resources):
    """One Letter page per content stream, all sharing `resources` (a dict body)."""
    count = len(contents)
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None]
    kids = []
    first_page = 3
    for i, content in enumerate(contents):
        page_num = first_page + 2 * i
        kids.append(b"%d 0 R" % page_num)
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources %s /Contents %d 0 R >>"
                       % (resources, page_num + 1))
        objects.append(stream(content.encode("latin-1")))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), count)
    return objects


FONT = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def drawings(out):
    page1 = "\n".join([
        "BT /F1 14 Tf 50 740 Td (Drawings page one) Tj ET",
        "0 G 1 w 50 700 m 550 700 l S",                        # a rule
        "0 0 1 rg 50 600 100 50 re f",                          # a blue box
        "0.5 g 200 600 100 50 re f",                            # a gray fill
        "0 1 1 0 k 350 600 100 50 re f",                        # a CMYK fill: red
        "q [6 3] 0 d 1 0 0 RG 50 550 m 550 550 l S Q",          # a dashed line
        "q 0 0 1 RG 2 w 50 450 m 150 550 250 350 350 450 c S Q",  # a stroked curve
        "1 g 400 400 50 50 re f",                               # a white fill: written
        "1 g 460 400 50 50 re 470 410 30 30 re f*",             # a white even-odd fill: left out
        "0 g 50 380 300 0.5 re f",                              # a thin filled box
        "0 0.5 0 rg 50 250 m 100 250 l 75 300 l h 150 250 m 200 250 l 175 300 l h f",  # two subpaths
        "BT /F1 12 Tf 100 150 Td (Underlined) Tj ET",
        "0 G 0.5 w 100 148.5 m 158 148.5 l S",                  # a hairline under the word
    ])
    page2 = "\n".join([
        "BT /F1 14 Tf 50 740 Td (Drawings page two) Tj ET",
        "0 0 1 rg 50 600 100 50 re f",
        "0 G 1 w 50 500 m 550 500 l S",
        "q 300 300 100 50 re W n 0.8 g 0 0 612 792 re f Q",     # a page-sized fill clipped to a cell
        "q 400 100 100 50 re W n /Sh0 sh Q",                    # a red to blue shading in a box
    ])
    shading = (b"/Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [400 0 500 0]"
               b" /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>")
    objects = pages_pdf(None, [page1, page2], b"<< /Font << /F1 7 0 R >> " + shading + b" >>")
    objects.append(FONT)
    write_pdf(os.path.join(out, "drawings.pdf"), objects)


def quadrants(width, height):
    colours = [(255, 0, 0), (0, 160, 0), (0, 0, 255), (255, 220, 0)]
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            c = colours[(2 if y >= height // 2 else 0) + (1 if x >= width // 2 else 0)]
            row += bytes(c)
        rows.append(bytes(row))
    return b"".join(rows)


def images(out):
    content = "\n".join([
        "BT /F1 14 Tf 50 740 Td (Pictures) Tj ET",
        "q 0 120 -160 0 400 100 cm /Quad Do Q",     # turned a quarter to the left
        "q 240 0 0 180 50 500 cm /Quad Do Q",       # upright, 640 x 480 pixels
        "q 160 0 0 -120 350 700 cm /Quad Do Q",     # flipped: negative d
        "q 0 0.6 0 rg 96 0 0 72 50 300 cm /Mask Do Q",  # an image mask, painted green
        "q 96 0 0 72 300 300 cm /Soft Do Q",        # a soft-masked image
    ])
    objects = pages_pdf(None, [content],
                        b"<< /Font << /F1 5 0 R >> /XObject << /Quad 6 0 R /Mask 7 0 R /Soft 8 0 R >> >>")
    objects.append(FONT)
    quad = zlib.compress(quadrants(640, 480), 9)
    objects.append(stream(quad, b" /Type /XObject /Subtype /Image /Width 640 /Height 480 /ColorSpace /DeviceRGB"
                                b" /BitsPerComponent 8 /Filter /FlateDecode"))
    # 64 x 48 one-bit mask: the left half paints (0 bits), the right half does not.
    mask = bytes([0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF]) * 48
    objects.append(stream(mask, b" /Type /XObject /Subtype /Image /Width 64 /Height 48 /ImageMask true"
                                b" /BitsPerComponent 1"))
    # 32 x 24 black pixels; the soft mask is opaque on the left half, clear on the right.
    objects.append(stream(zlib.compress(bytes(32 * 24 * 3)), b" /Type /XObject /Subtype /Image /Width 32 /Height 24"
                          b" /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /SMask 9 0 R"))
    soft = bytes(([255] * 16 + [0] * 16) * 24)
    objects.append(stream(soft, b" /Type /XObject /Subtype /Image /Width 32 /Height 24 /ColorSpace /DeviceGray"
                                b" /BitsPerComponent 8"))
    write_pdf(os.path.join(out, "images.pdf"), objects)


def masked_image(out):
    """The four quadrants (64 x 48 pixels) under an explicit mask, another
    image of 32 x 24 one-bit samples that shows only the left half (0 bits
    paint, 1 bits mask out)."""
    content = "\n".join([
        "BT /F1 14 Tf 50 740 Td (Masked image) Tj ET",
        "q 160 0 0 120 100 400 cm /Quad Do Q",
    ])
    objects = pages_pdf(None, [content], b"<< /Font << /F1 5 0 R >> /XObject << /Quad 6 0 R >> >>")
    objects.append(FONT)
    objects.append(stream(zlib.compress(quadrants(64, 48), 9),
                          b" /Type /XObject /Subtype /Image /Width 64 /Height 48 /ColorSpace /DeviceRGB"
                          b" /BitsPerComponent 8 /Filter /FlateDecode /Mask 7 0 R"))
    objects.append(stream(bytes([0x00, 0x00, 0xFF, 0xFF]) * 24,
                          b" /Type /XObject /Subtype /Image /Width 32 /Height 24 /ImageMask true /BitsPerComponent 1"))
    write_pdf(os.path.join(out, "masked-image.pdf"), objects)


def many_drawings(out):
    """700 squares, each a colour of its own, under a heading: more shapes
    than a word processor opens quickly, so the page's drawings become one
    picture. The square at row r, column c (from the top left; 25 rows of
    28) has the colour (r * 10, c * 9, 200) / 255; its lower left corner lies
    at (60 + 18 c, 680 - 18 r) points, 14 points a side."""
    ops = ["BT /F1 14 Tf 50 740 Td (Many drawings) Tj ET"]
    for r in range(25):
        for c in range(28):
            ops.append("%.4f %.4f %.4f rg %d %d 14 14 re f" % (r * 10 / 255, c * 9 / 255, 200 / 255,
                                                                60 + 18 * c, 680 - 18 * r))
    ops.append("BT /F1 12 Tf 50 100 Td (Text below the squares) Tj ET")
    objects = pages_pdf(None, ["\n".join(ops)], b"<< /Font << /F1 5 0 R >> >>")
    objects.append(FONT)
    write_pdf(os.path.join(out, "many-drawings.pdf"), objects)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    os.makedirs(out, exist_ok=True)
    drawings(out)
    images(out)
    many_drawings(out)
    masked_image(out)


if __name__ == "__main__":
    main()
