#!/usr/bin/env python3
"""Writes the one-page PDFs of the layout golden tests into tests/data/layout/.

Usage: make_layout_pdfs.py [OUTPUT_DIR]

Each page shows one layout situation: a single column with a blank-line gap,
a title over two columns, a small label beside a two-line value, lines
turned by 90 degrees either way, a page with /Rotate 90, superscripts
and a subscript, and a word beside a bracket drawn from stacked pieces. Letter pages; standard-14 fonts, and DejaVu Sans named but
not embedded for its taller text boxes. The writer is the one of
make_fixture_pdfs.py.
"""

import os
import sys

from make_fixture_pdfs import base14, document, helvetica, named_truetype, times, type3

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "data", "layout")


def helvetica_bold(pdf):
    return base14(pdf, "Helvetica-Bold")


# Advance widths (1/1000 em) of DejaVu Sans for the codes 32 to 126.
DEJAVU_SANS_WIDTHS = (
    "318 401 460 838 636 950 780 275 390 390 500 838 318 361 318 337 636 636 636 636 636 636 636 636 636"
    " 636 337 337 838 838 838 531 1000 684 686 698 770 632 575 775 752 295 295 656 557 863 748 787 603 787"
    " 695 635 611 732 684 989 685 611 685 390 337 390 838 500 500 613 635 550 635 615 352 635 634 278 278"
    " 579 278 974 634 612 635 635 411 521 392 634 592 818 592 592 525 636 337 636 838")


def dejavu_sans(pdf):
    """DejaVu Sans named, not embedded, with its real widths, ascent and descent:
    its text boxes are 1.16 em high, taller than those of Helvetica (0.93 em)."""
    descriptor = pdf.add(
        "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232]"
        " /ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 >>")
    return pdf.add(
        "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar 32 /LastChar 126 /Widths [%s]"
        " /Encoding /WinAnsiEncoding /FontDescriptor %d 0 R >>" % (DEJAVU_SANS_WIDTHS, descriptor))


def show(font, size, x, y, string, pre=""):
    """One string at baseline (x, y); '(' ')' and '\\' in it are escaped."""
    escaped = string.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
    return "BT /%s %g Tf %s%g %g Td (%s) Tj ET\n" % (font, size, pre, x, y, escaped)


def lines(font, size, x, top, leading, strings):
    """Strings one below the other, the first baseline at `top`."""
    return "".join(show(font, size, x, top - i * leading, s) for i, s in enumerate(strings))


PARAGRAPH = [
    "The quick brown fox jumps over the lazy dog while",
    "the farmer watches from the porch of his house and",
    "wonders how many more times it will happen before",
    "the dog finally decides to chase the fox away from",
    "the yard and back into the woods beyond the field.",
]

LEFT_COLUMN = [
    "Columns of text stand side by side",
    "on many pages of reports, papers",
    "and newsletters; each one is read",
    "from top to bottom before the",
    "reader moves on to the next one.",
]

RIGHT_COLUMN = [
    "The right column starts at the same",
    "height as the left one and holds a",
    "few lines of its own that must not",
    "run together with the lines of the",
    "left column when they are laid out",
    "as a section with two columns.",
]


def make_all(out):
    os.makedirs(out, exist_ok=True)
    p = lambda name: os.path.join(out, name)
    fonts = {"F1": helvetica, "F2": times, "F3": helvetica_bold}

    # A heading, a paragraph of five lines, then a gap of about three blank
    # lines before a last line.
    document(p("one-column.pdf"), [{"fonts": fonts, "content":
        show("F3", 18, 72, 720, "A Heading Above The Text")
        + lines("F2", 12, 72, 690, 14, PARAGRAPH)
        + show("F2", 12, 72, 580, "A last line after a gap.")}])

    # A full-width title, then two columns of 5 and 6 lines.
    document(p("two-columns.pdf"), [{"fonts": fonts, "content":
        show("F3", 16, 72, 720, "A Title That Runs Across The Whole Width Of The Page")
        + lines("F2", 11, 72, 690, 13, LEFT_COLUMN)
        + lines("F2", 11, 324, 690, 13, RIGHT_COLUMN)}])

    # A 9-point label beside a 14-point value of two lines set with a
    # leading of 10.5 points: the boxes of the value lines overlap by a third
    # of their height, and the label's box lies across both.
    document(p("label-value.pdf"), [{"fonts": {"F1": helvetica, "F4": dejavu_sans}, "content":
        show("F1", 12, 72, 740, "Invoice summary")
        + show("F4", 9, 72, 701, "Total:")
        + show("F4", 14, 104, 706, "1,234.56 EUR")
        + show("F4", 14, 104, 695.5, "per annum")
        + show("F1", 12, 72, 650, "Thank you for your order.")}])

    # Upright lines, one line turned to read upwards and one turned to read
    # downwards, both in the right margin.
    document(p("rotated-line.pdf"), [{"fonts": fonts, "content":
        lines("F1", 12, 72, 720, 16, ["First upright line of text",
                                      "Second upright line of text",
                                      "Third upright line of text"])
        + "BT /F1 12 Tf 0 1 -1 0 480 450 Tm (Reading upwards) Tj ET\n"
        + "BT /F1 12 Tf 0 -1 1 0 520 650 Tm (Reading downwards) Tj ET\n"}])

    # A portrait page shown turned by 90 degrees, as landscape pages often
    # are: its lines are drawn turned in the page's own space so that they
    # read across the page as shown. One more line is drawn upright in the
    # page's own space and so shows turned.
    turned = ["A landscape page made of a turned portrait page",
              "Its lines read from left to right across the page",
              "as it is shown, like those of any other page."]
    document(p("page-rotated-90.pdf"), [{"fonts": fonts, "rotate": 90, "content":
        "".join("BT /F1 12 Tf 0 1 -1 0 %g 72 Tm (%s) Tj ET\n" % (72 + 18 * i, line)
                for i, line in enumerate(turned))
        + "BT /F1 12 Tf 1 0 0 1 300 120 Tm (Upright in the page's own space) Tj ET\n"}])

    # E = mc2 with a smaller 2 set higher, H2O with a smaller 2 set lower,
    # and x to the power n with the n raised only by the text rise (Ts).
    document(p("scripts.pdf"), [{"fonts": fonts, "content":
        show("F2", 12, 72, 720, "Energy is E = mc")
        + show("F2", 8, 155.5, 724, "2")
        + show("F2", 12, 72, 696, "Water is H")
        + show("F2", 8, 124.1, 693, "2")
        + show("F2", 12, 128.3, 696, "O in every glass.")
        + show("F2", 12, 72, 672, "A power x")
        + show("F2", 8, 122.7, 672, "n", pre="4 Ts ")
        + show("F2", 12, 129.7, 672, "and a plain line below.", pre="0 Ts ")}])


    # A table of contents set as LaTeX sets it: every leader dot a string of
    # its own, 4.5 points apart, then the page number.
    entries = [("1", "Introduction", "3"), ("2", "Related work", "7"), ("3", "Results and discussion", "12")]
    toc = show("F3", 14, 72, 720, "Contents")
    for i, (number, title, page) in enumerate(entries):
        y = 690 - 18 * i
        toc += show("F2", 11, 72, y, number) + show("F2", 11, 90, y, title)
        title_end = 90 + len(title) * 4.7
        x = 72 + 4.5 * (int((title_end + 6 - 72) / 4.5) + 1)
        while x < 500:
            toc += show("F2", 11, x, y, ".")
            x += 4.5
        toc += show("F2", 11, 520, y, page)
    document(p("leaders.pdf"), [{"fonts": fonts, "content": toc}])

    # A heading whose letters are set apart: groups of letters drawn 0.1 em
    # apart (kerning in a TJ array), below it a line of words 0.3 em apart.
    document(p("letter-spaced.pdf"), [{"fonts": fonts, "content":
        "BT /F3 18 Tf 72 720 Td [(TY) -100 (PO) -100 (GRA) -100 (PHY)] TJ ET\n"
        + "BT /F1 12 Tf 72 690 Td [(Words) -300 (set) -300 (apart) -300 (by) -300 (kerning.)] TJ ET\n"}])

    # The TeX logo as TeX sets it (the E a quarter em lower, the letters
    # kerned together) followed by a word; a line with a short word set in a
    # face whose box reaches less high and deeper, on the same baseline.
    low_face = lambda pdf: pdf.add(
        "<< /Type /Font /Subtype /TrueType /BaseFont /LowFace /FirstChar 32 /LastChar 126 /Widths [%s]"
        " /Encoding /WinAnsiEncoding /FontDescriptor %d 0 R >>" % (" ".join(["500"] * 95), pdf.add(
            "<< /Type /FontDescriptor /FontName /LowFace /Flags 32 /FontBBox [-100 -350 1000 600] /ItalicAngle 0"
            " /Ascent 600 /Descent -350 /CapHeight 550 /StemV 80 >>")))
    document(p("tex-logo.pdf"), [{"fonts": {"F1": helvetica, "F2": times, "F5": low_face}, "content":
        show("F2", 12, 72, 720, "T")
        + show("F2", 12, 77.33, 717.42, "E")
        + show("F2", 12, 83.16, 720, "X")
        + show("F2", 12, 94.82, 720, "macros set formulas.")
        + show("F1", 12, 72, 690, "A line with")
        + show("F5", 12, 136, 690, "one")
        + show("F1", 12, 158, 690, "short word in another face.")}])

    # Two columns of text with glyphs of a Type 3 font whose matrix squeezes
    # them flat (boxes without height, as tiny marks of TeX documents have):
    # one at the left edge of the right column, one in the gap between the
    # columns, two in the left column's lines, one at the right edge of the paper.
    flat = lambda pdf: type3(pdf, [(97, "a", 100), (98, "b", 100)], matrix="0.001 0 0 0.00001 0 0")
    marks = "".join("BT /T1 12 Tf %g %g Td (ab) Tj ET\n" % (x, y)
                    for x, y in ((324, 700), (300, 672), (80, 690), (200, 650), (604, 668)))
    document(p("flat-marks.pdf"), [{"fonts": {"F1": helvetica, "F2": times, "F3": helvetica_bold, "T1": flat},
                                    "content":
        show("F3", 16, 72, 720, "Columns Beside Marks Without Height")
        + lines("F2", 11, 72, 690, 13, LEFT_COLUMN)
        + lines("F2", 11, 324, 690, 13, RIGHT_COLUMN)
        + marks}])

    # A tall bracket drawn from two stacked pieces of a Type 3 font at 20
    # points (as TeX draws big delimiters), the lower piece drawn first, and
    # 1.5 points to its right a line of 10-point text: a word space for the
    # text, but less than half the blank of the bracket's size.
    bracket = lambda pdf: tall_pieces(pdf, [(71, "G"), (72, "H")])
    document(p("stacked-pieces.pdf"), [{"fonts": {"F2": times, "T2": bracket}, "content":
        show("F2", 10, 72, 740, "A bracket drawn from two pieces:")
        + "BT /T2 20 Tf 72 694 Td (H) Tj ET\n"
        + "BT /T2 20 Tf 72 706 Td (G) Tj ET\n"
        + show("F2", 10, 79.5, 700, "with the words beside it.")
        + show("F2", 10, 72, 650, "A line below.")}])

    # Pages shown at 270 and at 180 degrees whose lines are drawn turned in
    # the page's own space so that they read across the page as shown, and
    # one more line drawn upright in the page's own space, which shows turned.
    document(p("page-rotated-270.pdf"), [{"fonts": fonts, "rotate": 270, "content":
        "".join("BT /F1 12 Tf 0 -1 1 0 %g 720 Tm (%s) Tj ET\n" % (540 - 18 * i, line)
                for i, line in enumerate(turned))
        + "BT /F1 12 Tf 1 0 0 1 300 120 Tm (Upright in the page's own space) Tj ET\n"}])
    document(p("page-rotated-180.pdf"), [{"fonts": fonts, "rotate": 180, "content":
        "".join("BT /F1 12 Tf -1 0 0 -1 540 %g Tm (%s) Tj ET\n" % (100 + 18 * i, line)
                for i, line in enumerate(["A page shown upside down, as scanners leave them",
                                          "Its lines are drawn upside down in its own space",
                                          "and read forwards on the page as it is shown."]))
        + "BT /F1 12 Tf 1 0 0 1 200 400 Tm (Upright in the page's own space) Tj ET\n"}])

    # The same four texts, one for each way a text matrix turns text, on
    # pages shown at 0, 90, 180 and 270 degrees.
    matrices = [("1 0 0 1 72 700", "Drawn upright"), ("0 1 -1 0 300 300", "Drawn running up"),
                ("-1 0 0 -1 500 150", "Drawn upside down"), ("0 -1 1 0 150 500", "Drawn running down")]
    document(p("turned-pages.pdf"), [{"fonts": fonts, "rotate": rotate, "content":
        "".join("BT /F1 12 Tf %s Tm (%s) Tj ET\n" % m for m in matrices)} for rotate in (0, 90, 180, 270)])

    # Right-to-left text: two Arabic lines drawn left to right (visual order,
    # as most producers draw them), the second with a number, and a Hebrew
    # line drawn letter by letter from its right end (reading order). The
    # fonts are named, not embedded, with glyph names that give the letters.
    arabic = {"s": "uni0633", "l": "uni0644", "a": "uni0627", "m": "uni0645", "e": "uni0639", "y": "uni064A",
              "k": "uni0643", "w": "uni0648", "n": "uni0646"}
    hebrew = {"S": "uni05E9", "L": "uni05DC", "V": "uni05D5", "M": "uni05DD"}
    document(p("right-to-left.pdf"), [{"fonts": {
        "F1": helvetica,
        "F6": lambda pdf: named_with_glyphs(pdf, "Amiri", arabic),
        "F7": lambda pdf: named_with_glyphs(pdf, "DejaVuSans", hebrew)}, "content":
        show("F1", 12, 72, 720, "Right-to-left lines:")
        # "salam aleykum" (s l a m, e l y k m) drawn from its left end.
        + show("F6", 14, 300, 690, "mkyle mals")
        # "am 2024" (e a m) drawn from its left end: the number reads left to right.
        + show("F6", 14, 300, 664, "2024 mae")
        # "shalom" (S L V M) drawn from its right end, letter by letter.
        + "".join(show("F7", 14, 380 - 8 * i, 638, letter) for i, letter in enumerate("SLVM"))
        + show("F1", 12, 72, 600, "A line of Latin text after them.")}])

    # Faces that the font name table does not know or names by a family no
    # machine has, but that are installed under another name: Computer
    # Modern (twin: Latin Modern), the old URW name of Nimbus Sans, Amiri by
    # its PostScript name; and faces that are not installed, for Korean and
    # Japanese text (9 points: the associated size matters).
    korean = {"a": "uniD55C", "b": "uniAD6D", "c": "uniC5B4"}
    japanese = {"a": "uni3072", "b": "uni3089", "c": "uni304C", "d": "uni306A"}
    document(p("faces.pdf"), [{"fonts": {
        "F1": helvetica,
        "F8": lambda pdf: named_truetype(pdf, "CMR10"),
        "F9": lambda pdf: named_truetype(pdf, "ABCDEF+CMBX12"),
        "F10": lambda pdf: named_truetype(pdf, "NimbusSanL-Regu"),
        "F11": lambda pdf: named_with_glyphs(pdf, "Amiri-Regular", arabic),
        "F12": lambda pdf: named_with_glyphs(pdf, "Batang", korean),
        "F13": lambda pdf: named_with_glyphs(pdf, "MS-Mincho", japanese)}, "content":
        show("F1", 12, 72, 720, "Faces by other names:")
        + show("F8", 12, 72, 696, "Set in Computer Modern")
        + show("F9", 12, 72, 678, "Bold Computer Modern")
        + show("F10", 12, 72, 660, "Set in Nimbus Sans L")
        + show("F11", 14, 72, 640, "mals")
        + show("F12", 12, 72, 618, "abc")
        + show("F13", 9, 72, 600, "abcd")}])


def tall_pieces(pdf, glyphs):
    """A Type 3 font of bars 300 units wide reaching from 300 below the
    baseline to 1100 above it, as the pieces of a tall bracket are, one per
    (code, glyph name)."""
    procs = " ".join("/%s %d 0 R" % (glyph, pdf.stream("300 0 0 -300 300 800 d1\n0 -300 300 1100 re f"))
                     for _, glyph in glyphs)
    first = min(code for code, _ in glyphs)
    last = max(code for code, _ in glyphs)
    differences = " ".join("%d /%s" % (code, glyph) for code, glyph in glyphs)
    return pdf.add(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 -300 300 800] /FontMatrix [0.001 0 0 0.001 0 0]"
        " /CharProcs << %s >> /Encoding << /Type /Encoding /Differences [%s] >> /FirstChar %d /LastChar %d"
        " /Widths [%s] /Resources << >> >>" % (procs, differences, first, last, " ".join(["300"] * (last - first + 1))))


def named_with_glyphs(pdf, name, glyphs):
    """A TrueType font named, not embedded, whose codes (the keys of `glyphs`,
    and digits and the blank) draw the named glyphs; 500 units wide each."""
    codes = sorted(set(ord(c) for c in glyphs) | set(range(0x30, 0x3A)) | {0x20})
    first, last = codes[0], codes[-1]
    differences = " ".join("%d /%s" % (ord(c), glyph) for c, glyph in sorted(glyphs.items()))
    descriptor = pdf.add(
        "<< /Type /FontDescriptor /FontName /%s /Flags 32 /FontBBox [-300 -400 1100 1100] /ItalicAngle 0"
        " /Ascent 900 /Descent -300 /CapHeight 700 /StemV 80 >>" % name)
    return pdf.add(
        "<< /Type /Font /Subtype /TrueType /BaseFont /%s /FirstChar %d /LastChar %d /Widths [%s]"
        " /Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [%s] >>"
        " /FontDescriptor %d 0 R >>" % (name, first, last, " ".join(["500"] * (last - first + 1)), differences,
                                       descriptor))


if __name__ == "__main__":
    make_all(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
