#!/usr/bin/env python3
"""Writes a PDF of pictures and drawings for the picture benchmark.

Usage: make_image_pdf.py OUTPUT.pdf [PAGES]

Each page (Letter) holds 8 images (3 RGB, 4 gray, 1 image mask: drawn from
five image objects shared by all pages, at places of their own on each page),
50 vector drawings (filled boxes, rules, dashed lines, curves, outlined
boxes) and a few lines of text.
"""

import math
import sys
import zlib


def image(width, height, channels, seed):
    data = bytearray()
    for y in range(height):
        for x in range(width):
            for c in range(channels):
                data.append(int(127 + 120 * math.sin((x * (c + 1) + y * (seed + 2)) / (17.0 + 5 * c + seed))))
    return zlib.compress(bytes(data), 6)


def mask(width, height):
    rows = bytearray()
    for y in range(height):
        for xb in range(width // 8):
            rows.append(0x0F if (xb + y // 8) % 2 else 0xF0)
    return bytes(rows)


def page_content(n):
    ops = ["BT /F1 12 Tf 50 750 Td (Picture benchmark page %d) Tj ET" % n,
           "BT /F1 10 Tf 50 735 Td (Eight images, fifty drawings and a few lines of text on every page.) Tj ET"]
    places = [(50, 560, 150, 112), (220, 560, 150, 112), (390, 560, 150, 112),
              (50, 420, 120, 120), (190, 420, 120, 120), (330, 420, 120, 120), (470, 420, 90, 120)]
    names = ["/Rgb1", "/Rgb2", "/Rgb1", "/Gray1", "/Gray2", "/Gray1", "/Gray2"]
    for (x, y, w, h), name in zip(places, names):
        ops.append("q %d 0 0 %d %d %d cm %s Do Q" % (w, h, x, y, name))
    ops.append("q 0.2 0.3 0.8 rg 80 0 0 80 480 40 cm /Mask Do Q")
    for i in range(50):
        kind = i % 5
        x = 50 + (i * 37 + n * 11) % 450
        y = 60 + (i * 53 + n * 7) % 330
        if kind == 0:
            ops.append("%.2f %.2f %.2f rg %d %d 40 18 re f" % ((i % 7) / 7.0, (i % 3) / 3.0, 0.5, x, y))
        elif kind == 1:
            ops.append("0 G 0.75 w %d %d m %d %d l S" % (x, y, x + 60, y))
        elif kind == 2:
            ops.append("q [4 2] 0 d 1 0 0 RG %d %d m %d %d l S Q" % (x, y, x + 40, y + 30))
        elif kind == 3:
            ops.append("0 0 1 RG 1.5 w %d %d m %d %d %d %d %d %d c S" % (x, y, x + 20, y + 40, x + 40, y - 20, x + 60, y))
        else:
            ops.append("0.3 g 0 0.5 0 RG %d %d 30 20 re B" % (x, y))
    return "\n".join(ops).encode("latin-1")


def main():
    out = sys.argv[1]
    pages = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    objects = {}
    objects[1] = b"<< /Type /Catalog /Pages 2 0 R >>"
    objects[3] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    images = [("Rgb1", 320, 240, 3, 1), ("Rgb2", 400, 300, 3, 2), ("Gray1", 256, 256, 1, 3), ("Gray2", 300, 200, 1, 4)]
    resources = []
    num = 4
    for name, w, h, channels, seed in images:
        data = image(w, h, channels, seed)
        space = "/DeviceRGB" if channels == 3 else "/DeviceGray"
        objects[num] = (b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace %s /BitsPerComponent 8"
                        b" /Filter /FlateDecode /Length %d >>\nstream\n" % (w, h, space.encode(), len(data))
                        + data + b"\nendstream")
        resources.append(b"/%s %d 0 R" % (name.encode(), num))
        num += 1
    m = mask(128, 128)
    objects[num] = (b"<< /Type /XObject /Subtype /Image /Width 128 /Height 128 /ImageMask true /BitsPerComponent 1"
                    b" /Length %d >>\nstream\n" % len(m) + m + b"\nendstream")
    resources.append(b"/Mask %d 0 R" % num)
    num += 1
    res = b"<< /Font << /F1 3 0 R >> /XObject << " + b" ".join(resources) + b" >> >>"
    kids = []
    for n in range(1, pages + 1):
        content = page_content(n)
        objects[num] = b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream"
        objects[num + 1] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources %s /Contents %d 0 R >>"
                            % (res, num))
        kids.append(b"%d 0 R" % (num + 1))
        num += 2
    objects[2] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), pages)

    body = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for i in range(1, num):
        offsets[i] = len(body)
        body += b"%d 0 obj\n" % i + objects[i] + b"\nendobj\n"
    xref = len(body)
    body += b"xref\n0 %d\n0000000000 65535 f \n" % num
    for i in range(1, num):
        body += b"%010d 00000 n \n" % offsets[i]
    body += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (num, xref)
    with open(out, "wb") as f:
        f.write(body)


if __name__ == "__main__":
    main()
