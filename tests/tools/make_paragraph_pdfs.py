#!/usr/bin/env python3
"""Writes the paragraph fixtures of the layout golden tests into tests/data/layout/.

Usage: make_paragraph_pdfs.py [OUTPUT_DIR]

Each fixture is a short RTF document with real paragraphs, printed to PDF by
LibreOffice headless (soffice must be installed): a justified column with
first-line indents, centred lines, ragged-right text, an indented block, a
list with hanging indents after bullets and numbers, two columns whose first
paragraph goes on in the second, and a paragraph that goes on over a page
break. Liberation Serif and Sans, Letter pages.
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "data", "layout")

TEXT = ("A word processor keeps a paragraph together when a word is added to one of its lines: "
        "the following words move on, and every line below is set again. A converter that writes "
        "each printed line as a paragraph of its own takes that away, so the reader of the converted "
        "document has to join the lines by hand before changing a single word.")
SHORT = "The lines of this paragraph stand where the page has them and still flow as one."

HEAD = ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}{\\f1\\fswiss Liberation Sans;}}"
        "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440 ")


def para(props, text, size=24, font=0):
    return "\\pard%s\\f%d\\fs%d %s\\par\n" % (props, font, size, text)


def fixtures():
    return {
        "para-justified": para("\\qj\\fi360\\sa120", TEXT) + para("\\qj\\fi360\\sa120", TEXT + " " + SHORT),
        "para-centred": para("\\qc\\sa240", "A Title Set In The Middle Of The Page", 36, 1)
        + para("\\qc\\li1440\\ri1440\\sa120", TEXT),
        "para-ragged": para("\\ql\\sa240", TEXT, 22, 1) + para("\\ql\\sa240", SHORT + " " + TEXT, 22, 1),
        "para-indented": para("\\qj\\sa240", SHORT) + para("\\qj\\li1080\\ri1080\\sa240", TEXT)
        + para("\\qj\\sa240", SHORT),
        "para-list": para("\\ql\\sa120", "Before the list comes a line of its own.")
        + "".join(para("\\ql\\li720\\fi-360\\tx720\\sa60", marker + "\\tab " + text)
                  for marker, text in (("\\u8226?", TEXT), ("\\u8226?", SHORT), ("1.", SHORT + " " + SHORT),
                                       ("2.", "A short item."))),
        "para-two-columns": "\\cols2\\colsx720 " + "".join(
            para("\\qj\\fi360\\sa120", TEXT + " " + SHORT) for _ in range(7)),
        "para-page-break": "".join(para("\\qj\\fi360\\sa120", TEXT + " " + TEXT) for _ in range(9)),
    }


def make_all(out):
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp()
    try:
        for name, body in fixtures().items():
            with open(os.path.join(work, name + ".rtf"), "w", encoding="ascii") as f:
                f.write(HEAD + body + "}")
            subprocess.run(["soffice", "--headless", "--convert-to", "pdf", "--outdir", work,
                            os.path.join(work, name + ".rtf")], check=True, timeout=180,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            shutil.copy(os.path.join(work, name + ".pdf"), os.path.join(out, name + ".pdf"))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    make_all(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
