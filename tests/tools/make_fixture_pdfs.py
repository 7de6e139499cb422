#!/usr/bin/env python3
"""Writes the fixture PDFs of the extraction tests into tests/data/pdf/.

Usage: make_fixture_pdfs.py [OUTPUT_DIR]

Every file is written by hand (uncompressed content streams, exact xref
tables) so each fixture shows one behaviour of the text extraction and stays
small. Fonts are the standard 14, fonts named but not embedded (with their
widths), or tiny Type 3 fonts. The encrypted fixture is made from hello.pdf
by Ghostscript; it is skipped with a notice when gs is not installed.
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "data", "pdf")

LETTER = (0, 0, 612, 792)


class PdfWriter:
    """Collects numbered objects and writes them with a correct xref table."""

    def __init__(self):
        self.bodies = []

    def reserve(self):
        self.bodies.append(None)
        return len(self.bodies)

    def set(self, num, body):
        self.bodies[num - 1] = body.encode("latin-1") if isinstance(body, str) else body

    def add(self, body):
        num = self.reserve()
        self.set(num, body)
        return num

    def stream(self, data, extra=""):
        if isinstance(data, str):
            data = data.encode("latin-1")
        head = "<< /Length %d%s >>\nstream\n" % (len(data), extra)
        return self.add(head.encode("latin-1") + data + b"\nendstream")

    def save(self, path, root, info=None):
        out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
        offsets = []
        for num, body in enumerate(self.bodies, start=1):
            offsets.append(len(out))
            out += b"%d 0 obj\n" % num + body + b"\nendobj\n"
        xref = len(out)
        out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(self.bodies) + 1)
        for offset in offsets:
            out += b"%010d 00000 n \n" % offset
        trailer = "<< /Size %d /Root %d 0 R" % (len(self.bodies) + 1, root)
        if info:
            trailer += " /Info %d 0 R" % info
        out += b"trailer\n" + trailer.encode("latin-1") + b" >>\nstartxref\n%d\n%%%%EOF\n" % xref
        with open(path, "wb") as f:
            f.write(out)


# Font dictionaries -------------------------------------------------------

def base14(pdf, name, to_unicode=None):
    extra = " /ToUnicode %d 0 R" % to_unicode if to_unicode else ""
    return pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /%s /Encoding /WinAnsiEncoding%s >>" % (name, extra))


def named_truetype(pdf, name, flags=32):
    """A TrueType font that is named but not embedded, with its own widths."""
    descriptor = pdf.add(
        "<< /Type /FontDescriptor /FontName /%s /Flags %d /FontBBox [-200 -220 1000 900] /ItalicAngle 0"
        " /Ascent 900 /Descent -220 /CapHeight 700 /StemV 80 >>" % (name, flags))
    widths = " ".join(["500"] * 95)
    return pdf.add(
        "<< /Type /Font /Subtype /TrueType /BaseFont /%s /FirstChar 32 /LastChar 126 /Widths [%s]"
        " /Encoding /WinAnsiEncoding /FontDescriptor %d 0 R >>" % (name, widths, descriptor))


def type3(pdf, glyphs, matrix="0.001 0 0 0.001 0 0"):
    """A Type 3 font (it has no name) with one square glyph per (code, glyph name, width)."""
    procs = []
    for code, glyph, width in glyphs:
        proc = pdf.stream("%d 0 0 0 %d 700 d1\n0 0 %d 700 re f" % (width, width, width))
        procs.append("/%s %d 0 R" % (glyph, proc))
    first = min(g[0] for g in glyphs)
    last = max(g[0] for g in glyphs)
    widths = ["0"] * (last - first + 1)
    for code, _, width in glyphs:
        widths[code - first] = str(width)
    differences = " ".join("%d /%s" % (code, glyph) for code, glyph, _ in glyphs)
    return pdf.add(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [%s] /CharProcs << %s >>"
        " /Encoding << /Type /Encoding /Differences [%s] >> /FirstChar %d /LastChar %d /Widths [%s]"
        " /Resources << >> >>" % (matrix, " ".join(procs), differences, first, last, " ".join(widths)))


def to_unicode_cmap(pdf, chars=(), ranges=()):
    """A ToUnicode map of one-byte codes: chars are (code, unicode or tuple of
    unicodes), ranges (first, last, unicode)."""
    body = ["/CIDInit /ProcSet findresource begin", "12 dict begin", "begincmap",
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def",
            "/CMapName /Adobe-Identity-UCS def", "/CMapType 2 def",
            "1 begincodespacerange", "<00> <FF>", "endcodespacerange"]
    if chars:
        body.append("%d beginbfchar" % len(chars))
        for code, uni in chars:
            units = uni if isinstance(uni, tuple) else (uni,)
            body.append("<%02X> <%s>" % (code, "".join("%04X" % u for u in units)))
        body.append("endbfchar")
    if ranges:
        body.append("%d beginbfrange" % len(ranges))
        body += ["<%02X> <%02X> <%04X>" % r for r in ranges]
        body.append("endbfrange")
    body += ["endcmap", "CMapName currentdict /CMap defineresource pop", "end", "end"]
    return pdf.stream("\n".join(body))


# Documents ---------------------------------------------------------------

def document(path, pages, info=None):
    """pages: list of dicts with 'content', 'fonts' ({resource name: font maker(pdf)}),
    optional 'box' and 'rotate'. Font makers shared between pages by name in
    a document are made once."""
    pdf = PdfWriter()
    catalog = pdf.reserve()
    tree = pdf.reserve()
    made = {}
    kids = []
    for page in pages:
        fonts = []
        for res, maker in page.get("fonts", {}).items():
            key = (res, maker)
            if key not in made:
                made[key] = maker(pdf)
            fonts.append("/%s %d 0 R" % (res, made[key]))
        content = pdf.stream(page.get("content", ""))
        rotate = " /Rotate %d" % page["rotate"] if "rotate" in page else ""
        box = page.get("box", LETTER)
        kids.append(pdf.add(
            "<< /Type /Page /Parent %d 0 R /MediaBox [%g %g %g %g]%s /Resources << /Font << %s >> >>"
            " /Contents %d 0 R >>" % ((tree,) + tuple(box) + (rotate, " ".join(fonts), content))))
    pdf.set(tree, "<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join("%d 0 R" % k for k in kids), len(kids)))
    pdf.set(catalog, "<< /Type /Catalog /Pages %d 0 R >>" % tree)
    info_num = pdf.add(info) if info else None
    pdf.save(path, catalog, info_num)


def helvetica(pdf):
    return base14(pdf, "Helvetica")


def times(pdf):
    return base14(pdf, "Times-Roman")


def text(font, size, x, y, body, pre=""):
    return "BT /%s %g Tf %s%g %g Td %s ET\n" % (font, size, pre, x, y, body)


def make_all(out):
    os.makedirs(out, exist_ok=True)
    p = lambda name: os.path.join(out, name)
    hv = {"F1": helvetica}

    document(p("hello.pdf"), [{"fonts": hv, "content": text("F1", 12, 72, 720, "(Hello) Tj")}])

    # Pieces of one line: touching operators, a gap between operators, word
    # spacing and a kerning gap inside one operator, touching pieces with
    # different character spacing.
    document(p("runs.pdf"), [{"fonts": hv, "content":
        text("F1", 12, 72, 720, "(Hel) Tj (lo) Tj")
        + text("F1", 12, 72, 690, "(Hel) Tj [-300 (lo)] TJ")
        + text("F1", 12, 72, 660, "(a b) Tj 0 Tw", pre="30 Tw ")
        + text("F1", 12, 72, 630, "[(a) -2000 (b)] TJ")
        + text("F1", 12, 72, 600, "(Hel) Tj 0.5 Tc (lo) Tj")}])

    document(p("bottom-first.pdf"), [{"fonts": hv, "content":
        text("F1", 12, 72, 700, "(Second) Tj") + text("F1", 12, 72, 720, "(First) Tj")}])

    # Rendering modes 3 and 7: no text, but the Times font is registered.
    document(p("invisible.pdf"), [{"fonts": {"F1": helvetica, "F2": times}, "content":
        text("F1", 12, 72, 720, "(Seen) Tj")
        + text("F2", 14, 72, 700, "(Hidden) Tj", pre="3 Tr ")
        + text("F2", 14, 72, 680, "(Clipped) Tj", pre="7 Tr ")}])

    document(p("rotated-text.pdf"), [{"fonts": hv, "content":
        "BT /F1 12 Tf 1 0 0 1 72 720 Tm (Up) Tj ET\n"
        "BT /F1 12 Tf 0 1 -1 0 300 400 Tm (Ninety) Tj ET\n"
        "BT /F1 12 Tf 0 -1 1 0 400 400 Tm (Minus) Tj ET\n"
        "BT /F1 12 Tf -1 0 0 -1 300 200 Tm (Turned) Tj ET\n"}])

    # Turned lines drawn in pieces, as TJ arrays with kerning give them: every
    # string of the array is a run of its own. Pieces that go on along the
    # line's own direction make one element (upside-down pieces keep the
    # letter order of one string); a wide kerning gap, the line beside it and
    # a word drawn twice at one place stay apart. Page 2, shown at 90
    # degrees, has upright text that runs down the page as displayed.
    document(p("turned-runs.pdf"), [{"fonts": hv, "content":
        "BT /F1 12 Tf 0 1 -1 0 300 400 Tm [(Tab) 9 (le) -8 ( c) 10 (ell)] TJ ET\n"
        "BT /F1 12 Tf 0 1 -1 0 320 400 Tm [(Next) 7 ( line)] TJ ET\n"
        "BT /F1 12 Tf 0 -1 1 0 400 600 Tm [(Do) 5 (wn)] TJ ET\n"
        "BT /F1 12 Tf -1 0 0 -1 500 200 Tm [(Up) 6 (side)] TJ ET\n"
        "BT /F1 12 Tf 0 1 -1 0 450 400 Tm [(Far) -2000 (apart)] TJ ET\n"
        "BT /F1 12 Tf 0 1 -1 0 480 400 Tm (Twice) Tj ET\n"
        "BT /F1 12 Tf 0 1 -1 0 480 400 Tm (Twice) Tj ET\n"},
        {"fonts": hv, "rotate": 90, "content": text("F1", 12, 72, 720, "[(Rot) 9 (ated) -8 ( page)] TJ")}])

    for angle in (90, 270):
        document(p("rotate-%d.pdf" % angle), [{"fonts": hv, "rotate": angle,
                                               "content": text("F1", 12, 72, 720, "(Rotated page) Tj")}])

    document(p("text-state.pdf"), [{"fonts": hv, "content":
        text("F1", 12, 72, 720, "(Spaced) Tj 0 Tc", pre="0.5 Tc ")
        + text("F1", 12, 72, 690, "(Narrow) Tj 100 Tz", pre="85 Tz ")
        + text("F1", 12, 72, 660, "(Raised) Tj", pre="3 Ts 14 TL 2 Tw ")}])

    # Type 3 fonts: one with a glyph "m" 900 units wide (sizes scaled by
    # 0.9 / 0.6), one without "m" whose matrix is twice as tall as wide.
    document(p("type3.pdf"), [{"fonts": {
        "T1": lambda pdf: type3(pdf, [(109, "m", 900), (110, "n", 600)]),
        "T2": lambda pdf: type3(pdf, [(97, "a", 500)], matrix="0.001 0 0 0.002 0 0")}, "content":
        text("T1", 12, 72, 720, "(mn) Tj") + text("T2", 12, 72, 680, "(aa) Tj")}])

    fonts = {
        "F1": lambda pdf: named_truetype(pdf, "ABCDEE+Arial,BoldItalic"),
        "F2": lambda pdf: base14(pdf, "Helvetica-Oblique"),
        "F3": lambda pdf: named_truetype(pdf, "Arial-Black"),
        "F4": times,
        "F5": lambda pdf: named_truetype(pdf, "wingdings2", flags=4),
        "F6": lambda pdf: named_truetype(pdf, "Wingdings2", flags=4),
    }
    document(p("font-names.pdf"), [{"fonts": fonts, "content":
        text("F1", 12, 72, 720, "(Bold italic) Tj")
        + text("F2", 12, 72, 700, "(Oblique) Tj")
        + text("F3", 12, 72, 680, "(Black) Tj")
        + text("F4", 12, 72, 660, "(Roman) Tj")
        + text("F4", 10, 72, 640, "(Roman ten) Tj")
        + text("F5", 12, 72, 620, "(abc) Tj")
        + text("F6", 12, 72, 600, "(abc) Tj")}])

    document(p("colors.pdf"), [{"fonts": hv, "content":
        "q 1 0 0 rg " + text("F1", 12, 72, 720, "(Red) Tj") + "Q\n"
        + "q 0.5 g " + text("F1", 12, 72, 700, "(Grey) Tj") + "Q\n"
        + text("F1", 12, 72, 680, "(Black) Tj")}])

    hello_page = [{"fonts": hv, "content": text("F1", 12, 72, 720, "(Hello) Tj")}]
    document(p("info-moddate.pdf"), hello_page,
             info="<< /Title (A title) /Author (Ann Author) /Keywords (one two) /Subject (Greeting)"
                  " /ModDate (D:20080102030405+01'00') /CreationDate (D:19990101000000) >>")
    document(p("info-short-date.pdf"), hello_page, info="<< /ModDate (D:2008) >>")
    # A UTF-16 author, UTF-8 keywords with their byte-order mark, a subject
    # with a line break, a month 13 in the only date.
    document(p("info-unicode.pdf"), hello_page,
             info="<< /Author <FEFF005A006F00EB002020AC> /Keywords <EFBBBF636166C3A920E282AC>"
                  " /Subject (Line\\nbreak) /ModDate 5 /CreationDate (D:20081301000000Z) >>")

    # Page 1 and 2 share Helvetica; page 2 adds Times; page 3 has no text.
    document(p("pages.pdf"), [
        {"fonts": hv, "content": text("F1", 12, 72, 720, "(One) Tj")},
        {"fonts": {"F1": helvetica, "F2": times},
         "content": text("F1", 12, 72, 720, "(Two) Tj") + text("F2", 12, 72, 700, "(Deux) Tj")},
        {"fonts": hv, "content": ""}])

    # Markup characters, a Euro sign, a soft hyphen and a no-break space,
    # with a ToUnicode map that gives their code points.
    markup_font = lambda pdf: base14(pdf, "Helvetica", to_unicode=to_unicode_cmap(
        pdf, chars=[(0x80, 0x20AC), (0xA0, 0x00A0), (0xAD, 0x00AD)], ranges=[(0x20, 0x7E, 0x0020)]))
    document(p("markup.pdf"), [{"fonts": {"F1": markup_font}, "content":
        text("F1", 12, 72, 720, "(a<b & \"c\" it's) Tj")
        + text("F1", 12, 72, 700, "(5\\200 co\\255op\\240x) Tj")}])

    # Glyphs inside one string: a code whose ToUnicode value is the two
    # letters "fi" shares its advance between them, so the next glyph follows
    # without a gap; a large character spacing leaves a gap after every glyph.
    ligature_font = lambda pdf: base14(pdf, "Helvetica", to_unicode=to_unicode_cmap(
        pdf, chars=[(0x41, (0x66, 0x69))], ranges=[(0x20, 0x40, 0x0020), (0x42, 0x7E, 0x0042)]))
    document(p("glyphs.pdf"), [{"fonts": {"F1": ligature_font}, "content":
        text("F1", 12, 72, 720, "(Axy) Tj")
        + text("F1", 12, 72, 690, "(ab) Tj", pre="2 Tc ")}])

    hebrew_font = lambda pdf: base14(pdf, "Helvetica", to_unicode=to_unicode_cmap(
        pdf, ranges=[(0x41, 0x43, 0x05D0), (0x20, 0x20, 0x0020)]))
    document(p("hebrew.pdf"), [{"fonts": {"F1": hebrew_font}, "content": text("F1", 12, 300, 720, "(ABC) Tj")}])

    document(p("ten-pages.pdf"), [{"fonts": hv, "content": text("F1", 12, 72, 720, "(Page %d) Tj" % n)}
                                  for n in range(1, 11)])

    with open(p("not-a-pdf.pdf"), "wb") as f:
        f.write(b"This is a plain text file, not a PDF.\n")
    with open(p("hello.pdf"), "rb") as f:
        hello = f.read()
    with open(p("truncated.pdf"), "wb") as f:
        f.write(hello[:len(hello) // 3])

    gs = shutil.which("gs")
    if gs:
        subprocess.run([gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite",
                        "-sOwnerPassword=owner", "-sUserPassword=secret", "-dEncryptionR=3", "-dKeyLength=128",
                        "-sOutputFile=" + p("encrypted.pdf"), p("hello.pdf")], check=True)
    else:
        print("gs not found: encrypted.pdf not written", file=sys.stderr)


if __name__ == "__main__":
    make_all(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
