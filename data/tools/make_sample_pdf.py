#!/usr/bin/env python3
"""Writes data/sample.pdf, the small document ./run.sh converts when it is
given no PDF: two Letter pages with headings, paragraphs, styles and
colours, a superscript, two columns, a small table and a rotated label.

Usage: make_sample_pdf.py [OUTPUT.pdf]"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "tools"))
from make_fixture_pdfs import PdfWriter, base14  # noqa: E402

PARAGRAPH = [
    "Malvo PDF To Word turns PDF files into editable documents that keep the",
    "layout of every page: the paper size and margins, each line at its place",
    "with its font, size and colour, columns, simple tables and rotated text.",
]
LEFT_COLUMN = [
    "The left column holds a short",
    "text of its own. Its lines end",
    "well before the right column",
    "begins, so the two stand side",
    "by side on the page.",
]
RIGHT_COLUMN = [
    "The right column starts at the",
    "same height. A converter that",
    "keeps the layout writes both as",
    "columns of one section instead",
    "of running them together.",
]
TABLE = [("Format", "Extension", "Pages"), ("Rich Text", ".rtf", "all"), ("Word", ".doc", "all")]


def text(font, size, x, y, line, color="0 g"):
    escaped = line.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
    return f"BT {color} /{font} {size} Tf {x} {y} Td ({escaped}) Tj ET\n"


def page_one():
    s = text("HB", 24, 72, 700, "Malvo PDF To Word")
    s += text("HO", 12, 72, 676, "A sample document", "0.25 0.25 0.6 rg")
    y = 640
    for line in PARAGRAPH:
        s += text("TR", 11, 72, y, line)
        y -= 14
    s += f"BT 0 g /TR 11 Tf 72 {y} Td (Some words are ) Tj /TB 11 Tf (bold) Tj /TR 11 Tf ( and some ) Tj " \
         f"/TI 11 Tf (italic) Tj /TR 11 Tf (; one line is ) Tj 0.8 0 0 rg (red) Tj 0 g (.) Tj ET\n"
    y -= 14
    s += f"BT 0 g /TR 11 Tf 72 {y} Td (Einstein wrote E = mc) Tj 7 Ts /TR 7 Tf (2) Tj 0 Ts /TR 11 Tf (.) Tj ET\n"
    s += text("HB", 14, 72, 540, "Two columns")
    y = 516
    for left, right in zip(LEFT_COLUMN, RIGHT_COLUMN):
        s += text("TR", 11, 72, y, left)
        s += text("TR", 11, 320, y, right)
        y -= 14
    s += "BT 0.5 g /HB 10 Tf 0 1 -1 0 560 300 Tm (Rotated label) Tj ET\n"
    return s


def page_two():
    s = text("HB", 14, 72, 720, "A small table")
    y = 690
    for row, cells in enumerate(TABLE):
        font = "HB" if row == 0 else "TR"
        for column, cell in enumerate(cells):
            s += text(font, 11, 72 + column * 150, y, cell)
        y -= 18
    s += text("TI", 10, 72, 100, "Converted by pdf2word from the sample PDF of the repository.")
    return s


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "sample.pdf")
    pdf = PdfWriter()
    fonts = {name: base14(pdf, base) for name, base in (
        ("HB", "Helvetica-Bold"), ("HO", "Helvetica-Oblique"), ("TR", "Times-Roman"),
        ("TB", "Times-Bold"), ("TI", "Times-Italic"))}
    resources = "<< /Font << " + " ".join(f"/{n} {num} 0 R" for n, num in fonts.items()) + " >> >>"
    pages = pdf.reserve()
    kids = []
    for content in (page_one(), page_two()):
        stream = pdf.stream(content)
        kids.append(pdf.add(f"<< /Type /Page /Parent {pages} 0 R /MediaBox [0 0 612 792] "
                            f"/Resources {resources} /Contents {stream} 0 R >>"))
    pdf.set(pages, "<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join(f"{k} 0 R" for k in kids), len(kids)))
    catalog = pdf.add(f"<< /Type /Catalog /Pages {pages} 0 R >>")
    info = pdf.add("<< /Title (Malvo PDF To Word sample) /Author (Malvo) /Subject (Sample document) >>")
    pdf.save(out, catalog, info)


if __name__ == "__main__":
    main()
