#!/usr/bin/env python3
"""Writes a PDF of dense text for timing the text extraction.

Usage: make_text_pdf.py OUT.pdf PAGES

Every page holds 60 lines of about 90 characters in Helvetica and Times,
with four font and size changes per page. The text is pseudo-random but the
same for the same page count. Pages are written one after another, so a
thousand pages take about a second and little memory.
"""

import random
import sys

WORDS = ("the of and to in is that for it as with was on be by at this from or which an are have not "
         "document page layout column paragraph table font size margin section extraction converter "
         "position width height line word text image drawing picture format output input value "
         "number record element intermediate measure scale colour border shape frame style").split()

FONTS = (("F1", "Helvetica", 9), ("F2", "Times-Roman", 10), ("F3", "Helvetica-Bold", 9), ("F4", "Times-Italic", 10))
LINES = 60
CHARS = 90
LEADING = 12
TOP = 760
LEFT = 54

FIRST_FONT_OBJ = 3
FIRST_PAGE_OBJ = FIRST_FONT_OBJ + len(FONTS)


def line_text(rng):
    words = []
    length = 0
    while length < CHARS:
        word = rng.choice(WORDS)
        words.append(word)
        length += len(word) + 1
    return " ".join(words)[:CHARS].rstrip()


def page_content(rng, page):
    out = ["BT %d TL %d %d Td" % (LEADING, LEFT, TOP)]
    for line in range(LINES):
        if line % (LINES // len(FONTS)) == 0:
            name, _, size = FONTS[(line // (LINES // len(FONTS)) + page) % len(FONTS)]
            out.append("/%s %d Tf" % (name, size))
        out.append("T* (%s) Tj" % line_text(rng))
    out.append("ET")
    return "\n".join(out).encode("latin-1")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    path, pages = sys.argv[1], int(sys.argv[2])
    if pages < 1:
        sys.exit("PAGES must be at least 1")
    rng = random.Random(pages)
    offsets = []
    with open(path, "wb") as f:
        pos = 0

        def put(data):
            nonlocal pos
            f.write(data)
            pos += len(data)

        def obj(num, body):
            offsets.append(pos)
            assert len(offsets) == num
            put(b"%d 0 obj\n" % num + body + b"\nendobj\n")

        put(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
        obj(1, b"<< /Type /Catalog /Pages 2 0 R >>")
        kids = " ".join("%d 0 R" % (FIRST_PAGE_OBJ + 2 * i) for i in range(pages))
        obj(2, ("<< /Type /Pages /Kids [%s] /Count %d >>" % (kids, pages)).encode("latin-1"))
        for i, (_, base, _) in enumerate(FONTS):
            obj(FIRST_FONT_OBJ + i, ("<< /Type /Font /Subtype /Type1 /BaseFont /%s /Encoding /WinAnsiEncoding >>"
                                     % base).encode("latin-1"))
        fonts = " ".join("/%s %d 0 R" % (name, FIRST_FONT_OBJ + i) for i, (name, _, _) in enumerate(FONTS))
        for i in range(pages):
            num = FIRST_PAGE_OBJ + 2 * i
            obj(num, ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << %s >> >>"
                      " /Contents %d 0 R >>" % (fonts, num + 1)).encode("latin-1"))
            content = page_content(rng, i)
            obj(num + 1, b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream")
        xref = pos
        put(b"xref\n0 %d\n0000000000 65535 f \n" % (len(offsets) + 1))
        put(b"".join(b"%010d 00000 n \n" % o for o in offsets))
        put(b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(offsets) + 1, xref))


if __name__ == "__main__":
    main()
