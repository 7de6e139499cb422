#!/usr/bin/env python3
"""Writes the fixture PDFs of links, the outline and running heads into
tests/data/navigation/.

Usage: make_navigation_pdfs.py [OUTPUT_DIR]

- links.pdf: a web link over two words, a link to a place on page 2 (an
  explicit destination) and one to a named destination, one annotation
  over two lines, a link in text turned by 90 degrees, a JavaScript and a
  Launch action, and broken annotations (no area, inverted and enormous
  rectangles, a short /Rect, destinations to a missing page or name, an
  address with quotes, blanks, braces and a backslash).
- outline.pdf: an outline of three levels over four pages whose headings
  carry numbers the titles lack, an entry whose title no line shows, an
  entry without a destination, and entries that loop back to their parent
  and to an earlier sibling.
- damaged-hex.pdf: a page whose content holds 600 hex strings with two
  illegal characters each, for the count of the engine's syntax errors.
- heads.pdf: five pages; a title page without heads, then a header on the
  outer edge of odd and even pages ("Malvo Guide" and the page number) and
  a footer "Page N of 5" in the middle of every page.

Standard-14 Helvetica; the writer is the one of make_fixture_pdfs.py.
"""

import os
import sys

from make_fixture_pdfs import PdfWriter

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "data", "navigation")

# Helvetica advance widths (1/1000 em) of the codes 32 to 126.
WIDTHS = [
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584]


def width(text, size):
    return sum(WIDTHS[ord(c) - 32] for c in text) * size / 1000.0


def show(size, x, y, text):
    escaped = text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
    return "BT /F1 %g Tf %g %g Td (%s) Tj ET\n" % (size, x, y, escaped)


def area(x, y, before, words, size):
    """The rectangle over `words` of a line that starts at (x, y) with `before` ahead of them."""
    left = x + width(before, size)
    return (left - 0.5, y - 0.25 * size, left + width(words, size) + 0.5, y + 0.8 * size)


class Document:
    """Pages of Helvetica text with annotations, an outline and named destinations."""

    def __init__(self):
        self.pdf = PdfWriter()
        self.catalog = self.pdf.reserve()
        self.tree = self.pdf.reserve()
        self.font = self.pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
        self.pages = []  # (number, content, [annotation bodies])

    def page(self, content, annots=()):
        number = self.pdf.reserve()
        self.pages.append((number, content, list(annots)))
        return number

    def save(self, path, outline=None, names=None):
        kids = []
        for number, content, annots in self.pages:
            stream = self.pdf.stream(content)
            refs = " ".join("%d 0 R" % self.pdf.add(body) for body in annots)
            self.pdf.set(number, "<< /Type /Page /Parent %d 0 R /MediaBox [0 0 612 792] /Resources << /Font"
                                 " << /F1 %d 0 R >> >> /Contents %d 0 R /Annots [%s] >>"
                         % (self.tree, self.font, stream, refs))
            kids.append(number)
        self.pdf.set(self.tree, "<< /Type /Pages /Kids [%s] /Count %d >>"
                     % (" ".join("%d 0 R" % k for k in kids), len(kids)))
        extra = ""
        if outline:
            extra += " /Outlines %d 0 R" % outline
        if names:
            entries = " ".join("(%s) [%d 0 R /XYZ 0 %g 0]" % (n, p, y) for n, p, y in names)
            extra += " /Names << /Dests << /Names [%s] >> >>" % entries
        self.pdf.set(self.catalog, "<< /Type /Catalog /Pages %d 0 R%s >>" % (self.tree, extra))
        self.pdf.save(path, self.catalog)


def link(rect, action):
    return "<< /Type /Annot /Subtype /Link /Rect [%g %g %g %g] /Border [0 0 0] %s >>" % (tuple(rect) + (action,))


def make_links(out):
    doc = Document()
    page2 = doc.pdf.reserve()
    # Page 2 is made below; its number is needed for the destinations.
    lines = [
        (720, "Visit the web site for news."),
        (700, "See chapter two for more."),
        (680, "Or read the summary there."),
        (640, "This long link starts here and"),
        (626, "goes on in this line."),
        (600, "Run the script or the program."),
        (580, "Broken one two three four five six seven."),
    ]
    content = "".join(show(12, 72, y, text) for y, text in lines)
    # Text turned by 90 degrees (running up the page) with a link over "turned".
    content += "BT /F1 12 Tf 0 1 -1 0 500 300 Tm (A turned link) Tj ET\n"
    annots = [
        link(area(72, 720, "Visit the ", "web site", 12), "/A << /S /URI /URI (https://example.com/news) >>"),
        link(area(72, 700, "See ", "chapter two", 12), "/Dest [%d 0 R /XYZ 72 720 0]" % page2),
        link(area(72, 680, "Or read the ", "summary", 12), "/A << /S /GoTo /D (summary) >>"),
    ]
    # One annotation over the end of one line and the start of the next, a
    # quadrilateral for each part.
    top = area(72, 640, "This long link starts ", "here and", 12)
    bottom = area(72, 626, "", "goes on", 12)
    quads = "/QuadPoints [%g %g %g %g %g %g %g %g %g %g %g %g %g %g %g %g]" % (
        top[0], top[3], top[2], top[3], top[0], top[1], top[2], top[1],
        bottom[0], bottom[3], bottom[2], bottom[3], bottom[0], bottom[1], bottom[2], bottom[1])
    annots.append(link((bottom[0], bottom[1], top[2], top[3]),
                       quads + " /A << /S /URI /URI (https://example.com/long) >>"))
    annots += [
        link(area(72, 600, "Run the ", "script", 12), "/A << /S /JavaScript /JS (app.alert\\(1\\)) >>"),
        link(area(72, 600, "Run the script or the ", "program", 12), "/A << /S /Launch /F (calc.exe) >>"),
        # Broken annotations over "one" ... "seven".
        link((100, 580, 100, 580), "/A << /S /URI /URI (https://example.com/empty) >>"),
        "<< /Type /Annot /Subtype /Link /Rect [100 580] /A << /S /URI /URI (https://example.com/short) >> >>",
        link((-1e30, -1e30, 1e30, 1e30), "/A << /S /URI /URI (https://example.com/huge) >>"),
        link(area(72, 580, "Broken one two ", "three", 12), "/Dest [%d 0 R /XYZ 0 9e99 0]" % 999),
        link(area(72, 580, "Broken one two three ", "four", 12), "/A << /S /GoTo /D (no.such.name) >>"),
        link(area(72, 580, "Broken one two three four ", "five", 12),
             "/A << /S /URI /URI (http://example.com/a \"b\" {c}\\\\d) >>"),
    ]
    inverted = area(72, 580, "Broken one two three four five ", "six", 12)
    annots.append(link((inverted[2], inverted[3], inverted[0], inverted[1]),
                       "/A << /S /URI /URI (https://example.com/inverted) >>"))
    # The turned text: it runs up from (500, 300); "turned" is its third word.
    start = 300 + width("A ", 12)
    annots.append(link((488, start, 502, start + width("turned", 12)), "/A << /S /URI /URI (https://example.com/up) >>"))
    doc.page(content, annots)
    doc.pages.append((page2, show(18, 72, 700, "Chapter two") + show(12, 72, 660, "The summary of it all."), []))
    doc.save(os.path.join(out, "links.pdf"), names=[("summary", page2, 672)])


def make_outline(out):
    doc = Document()
    pages = [
        doc.page(show(18, 72, 700, "1 Introduction") + show(12, 72, 670, "Why this guide exists.") +
                 show(14, 72, 400, "1.1 Background") + show(12, 72, 380, "Where it comes from.")),
        doc.page(show(12, 72, 700, "1.1.1 Details of the background") + show(12, 72, 680, "More of it.")),
        doc.page(show(18, 72, 700, "2 Results") + show(12, 72, 670, "What came out.")),
        doc.page(show(12, 72, 700, "An appendix without a heading.")),
    ]
    pdf = doc.pdf
    root = pdf.reserve()
    intro, background, details, results, lost, nodest, looped = (pdf.reserve() for _ in range(7))

    def item(num, title, parent, dest, prev=None, next_=None, first=None, last=None, count=0):
        body = "<< /Title (%s) /Parent %d 0 R" % (title, parent)
        if dest:
            body += " /Dest [%d 0 R /XYZ 0 %g 0]" % dest
        for key, ref in (("/Prev", prev), ("/Next", next_), ("/First", first), ("/Last", last)):
            if ref:
                body += " %s %d 0 R" % (key, ref)
        if count:
            body += " /Count %d" % count
        pdf.set(num, body + " >>")

    item(intro, "Introduction", root, (pages[0], 720), next_=results, first=background, last=background, count=1)
    item(background, "Background", intro, (pages[0], 420), first=details, last=details, count=1)
    # The third level; its kid loops back to its grandparent.
    item(details, "Details of the background", background, (pages[1], 720), first=intro, last=intro, count=1)
    item(results, "Results", root, (pages[2], 720), prev=intro, next_=lost)
    item(lost, "Appendix A", root, (pages[3], 720), prev=results, next_=nodest)
    item(nodest, "No destination", root, None, prev=lost, next_=looped)
    # The last sibling points back to the first.
    item(looped, "Loop", root, (pages[2], 720), prev=nodest, next_=intro)
    pdf.set(root, "<< /Type /Outlines /First %d 0 R /Last %d 0 R /Count 6 >>" % (intro, looped))
    doc.save(os.path.join(out, "outline.pdf"), outline=root)


def make_heads(out):
    doc = Document()
    doc.page(show(24, 150, 600, "The Malvo Guide") + show(12, 150, 560, "A title page without heads."))
    for number in range(2, 6):
        content = ""
        if number % 2 == 0:
            content += show(10, 72, 750, "%d" % number) + show(10, 100, 750, "Malvo Guide")
        else:
            label = "Malvo Guide"
            content += show(10, 540 - width(label, 10) - 28, 750, label)
            content += show(10, 540 - width("%d" % number, 10), 750, "%d" % number)
        footer = "Page %d of 5" % number
        content += show(10, 306 - width(footer, 10) / 2, 40, footer)
        first = ["", "", "Two words", "Three more words", "Four words and more", "Five"][number]
        content += show(12, 72, 680, first + " starts here.")
        content += show(12, 72, 660, "It goes on for a second line.")
        doc.page(content)
    doc.save(os.path.join(out, "heads.pdf"))


def make_damaged(out):
    doc = Document()
    doc.page(show(12, 72, 720, "Hello damaged world") + "BT /F1 12 Tf 72 700 Td <48zz65> Tj ET\n" * 600)
    doc.save(os.path.join(out, "damaged-hex.pdf"))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    os.makedirs(out, exist_ok=True)
    make_links(out)
    make_outline(out)
    make_heads(out)
    make_damaged(out)


if __name__ == "__main__":
    main()
