#!/usr/bin/env python3
"""Writes the fixture PDFs of the text recognition tests into tests/data/scans/.

Usage: make_scan_pdfs.py [OUTPUT_DIR]     (needs pdftoppm from poppler-utils; python3-pil)

Each scan is a page of printed text rendered at 300 dots per inch in grey
(pdftoppm), made black and white and wrapped as the page's only image:

- scan-text.pdf: an image-only page of four lines of text.
- scan-layer.pdf: the same picture under an invisible text layer (as OCR
  programs write it: rendering mode 3, each line a string of its own), a
  hidden watermark that lies over no picture, and, on page 2, visible text
  drawn first and then hidden under the picture.
- scan-turned.pdf: the picture turned by 90 degrees (the page was fed sideways).
- scan-photo.pdf: a photo (a grey pattern) above three lines of text, one picture.
- scan-columns.pdf: two columns of text above a line across the page, as
  one picture: recognised text that opens with columns.
- scan-han.pdf: three lines of Chinese above two lines of English, drawn
  with Pillow in Noto Serif CJK SC and Liberation Sans (fonts-noto-cjk,
  fonts-liberation): a page mostly of a script that English data does not read.
- scan-degenerate.pdf: pictures that must not crash or hang the reading:
  a 0 x 0 image, an image of 100,000 x 4 pixels, one that claims
  100,000 x 100,000 pixels, broken JBIG2 data and broken CCITT data.
"""

import os
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "data", "scans")

LINES = ["Scanned pages become text", "Quick brown foxes jump over", "the lazy dog at noon", "Invoice 2024 total 318"]
PAGE_W, PAGE_H = 324, 216  # 4.5 x 3 inches
DPI = 300


def write_pdf(path, objects):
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


def document(path, pages):
    """pages: list of (width, height, content bytes, {name: image object body})."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    kids = []
    for width, height, content, images in pages:
        refs = []
        for name, body in images.items():
            objects.append(body)
            refs.append(b"/%s %d 0 R" % (name.encode(), len(objects)))
        page_num = len(objects) + 1
        kids.append(b"%d 0 R" % page_num)
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Resources << /Font << /F1 3 0 R >> "
                       b"/XObject << %s >> >> /Contents %d 0 R >>" % (width, height, b" ".join(refs), page_num + 1))
        objects.append(stream(content))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), len(kids))
    write_pdf(path, objects)


def text_lines(size=14, x=24, top=170, step=36, mode=0):
    """The content that shows LINES in Helvetica, one BT a line."""
    out = b""
    for i, line in enumerate(LINES):
        out += b"BT %d Tr /F1 %d Tf %d %d Td (%s) Tj ET\n" % (mode, size, x, top - i * step, line.encode("latin-1"))
    return out


def render(content, width, height, tmp):
    """The page rendered at 300 dpi in grey: (pixel width, pixel height, bytes)."""
    source = os.path.join(tmp, "source.pdf")
    document(source, [(width, height, content, {})])
    subprocess.run(["pdftoppm", "-r", str(DPI), "-gray", source, os.path.join(tmp, "page")], check=True)
    name = [n for n in os.listdir(tmp) if n.startswith("page") and n.endswith(".pgm")][0]
    with open(os.path.join(tmp, name), "rb") as f:
        data = f.read()
    os.remove(os.path.join(tmp, name))
    parts = data.split(b"\n", 3)  # P5, size, max value, pixels
    w, h = map(int, parts[1].split())
    return w, h, parts[3]


def black_and_white(pixels):
    return bytes(0 if p < 160 else 255 for p in pixels)


def turned(w, h, pixels):
    """The picture turned clockwise by 90 degrees: (new width, new height, bytes)."""
    rows = [pixels[y * w:(y + 1) * w] for y in range(h)]
    out = bytearray()
    for x in range(w):
        out += bytes(rows[h - 1 - y][x] for y in range(h))
    return h, w, bytes(out)


def image(w, h, pixels, bits=8):
    return stream(zlib.compress(pixels, 9), b" /Type /XObject /Subtype /Image /Width %d /Height %d "
                  b"/ColorSpace /DeviceGray /BitsPerComponent %d /Filter /FlateDecode" % (w, h, bits))


def place(width, height):
    return b"q %d 0 0 %d 0 0 cm /Im0 Do Q\n" % (width, height)


COLUMNS_W, COLUMNS_H = 595, 842  # A4
LEFT_COLUMN = ["Scanned pages become", "text in columns that", "stand side by side"]
RIGHT_COLUMN = ["Quick brown foxes", "jump over the lazy", "dog at noon today"]
FULL_WIDTH = "Invoice 2024 total 318 paid in full by the end of the month"


def columns_text(size=14):
    """Two columns of three lines each, then one line across the page, in Helvetica."""
    out = b""
    for i, (left, right) in enumerate(zip(LEFT_COLUMN, RIGHT_COLUMN)):
        top = COLUMNS_H - 48 - i * 24
        out += b"BT /F1 %d Tf 24 %d Td (%s) Tj ET\n" % (size, top, left.encode("latin-1"))
        out += b"BT /F1 %d Tf 320 %d Td (%s) Tj ET\n" % (size, top, right.encode("latin-1"))
    out += b"BT /F1 %d Tf 24 %d Td (%s) Tj ET\n" % (size, 400, FULL_WIDTH.encode("latin-1"))
    return out


HAN_LINES = ["\u626b\u63cf\u7684\u9875\u9762\u53d8\u6210\u6587\u5b57",
             "\u654f\u6377\u7684\u68d5\u8272\u72d0\u72f8\u8df3\u8fc7\u4e86\u61d2\u72d7",
             "\u4e2d\u5348\u7684\u53d1\u7968\u603b\u8ba1\u4e09\u767e\u5143"]
HAN_FONT = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc"
LATIN_FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"


def han_scan():
    """A black and white 300-dpi picture of Chinese lines above English ones."""
    from PIL import Image, ImageDraw, ImageFont
    w, h = PAGE_W * DPI // 72, PAGE_H * DPI // 72
    picture = Image.new("L", (w, h), 255)
    draw = ImageDraw.Draw(picture)
    han = ImageFont.truetype(HAN_FONT, 72, index=2)  # the face for simplified Chinese
    latin = ImageFont.truetype(LATIN_FONT, 50)
    for i, line in enumerate(HAN_LINES):
        draw.text((80, 60 + i * 150), line, font=han, fill=0)
    draw.text((80, 560), "Test methods for scanned pages", font=latin, fill=0)
    draw.text((80, 660), "Part 1: General rules 2024", font=latin, fill=0)
    return w, h, black_and_white(picture.tobytes())


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    os.makedirs(out_dir, exist_ok=True)
    p = lambda name: os.path.join(out_dir, name)
    with tempfile.TemporaryDirectory() as tmp:
        w, h, pixels = render(text_lines(), PAGE_W, PAGE_H, tmp)
        scan = black_and_white(pixels)
        document(p("scan-text.pdf"), [(PAGE_W, PAGE_H, place(PAGE_W, PAGE_H), {"Im0": image(w, h, scan)})])

        layer = text_lines(mode=3) + place(PAGE_W, PAGE_H) + b"BT 3 Tr /F1 10 Tf 400 400 Td (Watermark) Tj ET\n"
        covered = text_lines() + place(PAGE_W, PAGE_H)
        document(p("scan-layer.pdf"), [(PAGE_W, PAGE_H, layer, {"Im0": image(w, h, scan)}),
                                       (PAGE_W, PAGE_H, covered, {"Im0": image(w, h, scan)})])

        tw, th, tpixels = turned(w, h, scan)
        document(p("scan-turned.pdf"), [(PAGE_H, PAGE_W, place(PAGE_H, PAGE_W), {"Im0": image(tw, th, tpixels)})])

        # A photo: a smooth grey pattern with a dark blob, over the upper half.
        photo = b"q 0.85 g 20 110 284 96 re f Q q 0.3 g 60 130 80 56 re f Q q 0.6 g 180 120 100 70 re f Q\n"
        body = b""
        for i, line in enumerate(LINES[1:]):
            body += b"BT /F1 14 Tf 24 %d Td (%s) Tj ET\n" % (80 - i * 30, line.encode("latin-1"))
        pw, ph, ppixels = render(photo + body, PAGE_W, PAGE_H, tmp)
        document(p("scan-photo.pdf"), [(PAGE_W, PAGE_H, place(PAGE_W, PAGE_H), {"Im0": image(pw, ph, ppixels)})])

        cw, ch, cpixels = render(columns_text(), COLUMNS_W, COLUMNS_H, tmp)
        document(p("scan-columns.pdf"), [(COLUMNS_W, COLUMNS_H, place(COLUMNS_W, COLUMNS_H),
                                          {"Im0": image(cw, ch, black_and_white(cpixels))})])

    han_w, han_h, han = han_scan()
    document(p("scan-han.pdf"), [(PAGE_W, PAGE_H, place(PAGE_W, PAGE_H), {"Im0": image(han_w, han_h, han)})])

    junk = bytes(range(256)) * 4
    degenerate = [
        image(0, 0, b""),
        image(100000, 4, b"\x80" * 400000),
        image(100000, 100000, b"\x00" * 64),
        stream(junk, b" /Type /XObject /Subtype /Image /Width 2000 /Height 1400 /ColorSpace /DeviceGray "
               b"/BitsPerComponent 1 /Filter /JBIG2Decode"),
        stream(junk, b" /Type /XObject /Subtype /Image /Width 2000 /Height 1400 /ColorSpace /DeviceGray "
               b"/BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 2000 /Rows 1400 >>"),
    ]
    document(p("scan-degenerate.pdf"),
             [(PAGE_W, PAGE_H, place(PAGE_W, PAGE_H), {"Im0": body}) for body in degenerate])


if __name__ == "__main__":
    main()
