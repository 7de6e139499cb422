#!/usr/bin/python3
"""Links, outline and running heads of converted documents, read back as a
word processor reads them, against their sources.

Usage: navigation_bench.py [--converter CMD] [--work DIR] [--markdown] PDF|FOLDER...

For every PDF (a folder stands for the PDFs in it):
- the source, read with pikepdf: its link annotations (web and mail
  addresses, places in the document with the page they lead to; actions
  that run code, named actions and destinations that lead nowhere are
  counted apart), its outline entries (title, level, page), and its running
  heads (lines at the same place near the top or bottom edge of at least
  two and half of the pages, digits masked; found from pdftotext's word boxes
  here, independently of the converter);
- our document, converted by CMD ({pdf} and {outdir} replaced; default
  "build/bin/pdf2word -q --force -o {outdir} {pdf}") and opened by
  LibreOffice: its import to .odt gives the links and bookmarks, its PDF
  export (headings as outline, bookmarks as named destinations) the outline
  and the page of every bookmark and each page's words.

It prints per file: links that come back as links with their target (the
same address, or a bookmark on the page the source's link leads to),
outline entries that come back as headings or bookmarks at their page (and
of them, headings of the right level), pages whose running heads come back
in the page's header or footer at their place, and the page counts. Needs
python3-pikepdf, poppler-utils and LibreOffice Writer.
"""

import argparse
import collections
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
import zipfile

import pikepdf

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEFAULT_CONVERTER = os.path.join(ROOT, "build", "bin", "pdf2word") + " -q --force -o {outdir} {pdf}"
PDF_EXPORT = ('pdf:writer_pdf_Export:{"ExportBookmarksToPDFDestination":{"type":"boolean","value":"true"},'
              '"ExportBookmarks":{"type":"boolean","value":"true"}}')
SOFFICE_TIMEOUT = 600
# Running heads: near the edges (share of the page's height), at the same
# place (points), on at least this many pages and this share of the pages
# (or of the pages of one parity).
EDGE_SHARE = 0.15
SAME_PLACE_PT = 2.5
MIN_PAGES = 2
MIN_SHARE = 0.5
# Our head counts as found at its place within this many points.
FOUND_WITHIN_PT = 6.0


def norm_uri(uri):
    uri = urllib.parse.unquote(uri.strip())
    return uri.rstrip("/")


def norm_title(text):
    return " ".join(re.findall(r"\w+", text.lower()))


def mask(text):
    """Digits masked, control characters (glyphs without a character) dropped, blanks collapsed."""
    text = re.sub(r"[\x00-\x1f]", " ", text)
    return re.sub(r"\d+", "#", " ".join(text.split()))


# ---- the source ---------------------------------------------------------------

class Source:
    def __init__(self, path):
        self.pdf = pikepdf.open(path)
        self.page_of = {p.obj.objgen: i for i, p in enumerate(self.pdf.pages)}
        self.pages = len(self.pdf.pages)
        self.named = self._named_dests()

    def _named_dests(self):
        names = {}
        root = self.pdf.Root
        if "/Dests" in root:
            for key, value in root.Dests.items():
                names[str(key)[1:]] = value
        if "/Names" in root and "/Dests" in root.Names:
            try:
                tree = pikepdf.NameTree(root.Names.Dests)
                for key in tree.keys():
                    names[str(key)] = tree[key]
            except Exception:  # a damaged tree: its names stay unknown
                pass
        return names

    def dest_page(self, dest, depth=0):
        if depth > 4 or dest is None:
            return None
        if isinstance(dest, (pikepdf.String, pikepdf.Name, str)):
            key = str(dest)
            key = key[1:] if key.startswith("/") else key
            return self.dest_page(self.named.get(key), depth + 1)
        if isinstance(dest, pikepdf.Dictionary):
            return self.dest_page(dest.get("/D"), depth + 1)
        if isinstance(dest, pikepdf.Array) and len(dest) > 0:
            first = dest[0]
            if isinstance(first, pikepdf.Dictionary):
                return self.page_of.get(first.objgen)
            if isinstance(first, int) and 0 <= int(first) < self.pages:
                return int(first)
        return None

    def links(self):
        """(kind, target) per link annotation: kind web, page, file, other or broken."""
        out = []
        for index, page in enumerate(self.pdf.pages):
            for annot in page.obj.get("/Annots") or []:
                try:
                    if annot.get("/Subtype") != "/Link":
                        continue
                    action = annot.get("/A")
                    if action is None:
                        target = self.dest_page(annot.get("/Dest"))
                        out.append(("page", target) if target is not None else ("broken", None))
                        continue
                    kind = str(action.get("/S"))
                    if kind == "/URI":
                        uri = bytes(action.get("/URI", b"")).decode("latin-1")
                        out.append(("web", norm_uri(uri)) if uri.strip() else ("broken", None))
                    elif kind == "/GoTo":
                        target = self.dest_page(action.get("/D"))
                        out.append(("page", target) if target is not None else ("broken", None))
                    elif kind == "/GoToR":
                        out.append(("file", norm_uri(str(action.get("/F", "")))))
                    else:
                        out.append(("other", kind))
                except Exception:
                    out.append(("broken", None))
        return out

    def outline(self):
        """(title, level, page) per outline entry that leads to a page."""
        out = []
        try:
            with self.pdf.open_outline() as outline:
                stack = [(item, 1) for item in reversed(outline.root)]
                while stack and len(out) < 100000:
                    item, level = stack.pop()
                    dest = item.destination
                    if dest is None and item.action is not None:
                        dest = item.action.get("/D")
                    page = self.dest_page(dest)
                    if page is not None:
                        out.append((item.title, level, page))
                    stack.extend((child, level + 1) for child in reversed(item.children))
        except Exception:
            pass
        return out


# ---- words and running heads --------------------------------------------------

def page_lines(pdf):
    """Per page: (height, [(top, bottom, left, right, text)]) from pdftotext's word boxes."""
    xml = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         errors="replace").stdout
    pages = []
    for body in re.findall(r"<page width=\"[\d.]+\" height=\"([\d.]+)\">(.*?)</page>", xml, re.S):
        words = [(float(a), float(b), float(c), float(d), e) for a, b, c, d, e in
                 re.findall(r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<', body[1])]
        words.sort(key=lambda w: (round(w[1]), w[0]))
        lines = []
        for x0, y0, x1, y1, text in words:
            if lines and abs(lines[-1][0] - y0) < 1.5:
                top, bottom, left, right, words_ = lines[-1]
                lines[-1] = (top, max(bottom, y1), left, max(right, x1), words_ + [text])
            else:
                lines.append((y0, y1, x0, x1, [text]))
        pages.append((float(body[0]), [(t, b, l, r, " ".join(w)) for t, b, l, r, w in lines]))
    return pages


def running_heads(pages):
    """{page index: [(top, text)]} of the lines that are running heads."""
    clusters = collections.defaultdict(list)  # (edge, masked) -> [[(page, top, left, right, text)]]
    for index, (height, lines) in enumerate(pages):
        for top, bottom, left, right, text in lines:
            edge = "top" if bottom <= EDGE_SHARE * height else "bottom" if top >= (1 - EDGE_SHARE) * height else None
            if edge is None:
                continue
            groups = clusters[(edge, mask(text))]
            for group in groups:
                _, t0, l0, r0, _ = group[0]
                if abs(t0 - top) <= SAME_PLACE_PT and (abs(l0 - left) <= 12 or abs(r0 - right) <= 12 or
                                                       abs((l0 + r0) - (left + right)) <= 24):
                    if group[-1][0] != index:
                        group.append((index, top, left, right, text))
                    break
            else:
                groups.append([(index, top, left, right, text)])
    total = len(pages)
    odd = (total + 1) // 2
    heads = collections.defaultdict(list)
    for groups in clusters.values():
        for group in groups:
            n = len(group)
            n_odd = sum(1 for g in group if g[0] % 2 == 0)  # index 0 is page 1
            n_even = n - n_odd
            if n < MIN_PAGES or not (n >= MIN_SHARE * total or (n_odd >= MIN_PAGES and n_odd >= MIN_SHARE * odd) or
                                     (n_even >= MIN_PAGES and n_even >= MIN_SHARE * (total - odd))):
                continue
            for page, top, _, _, text in group:
                heads[page].append((top, text))
    return heads


def head_texts(odt):
    """The masked texts of every header and footer of the document."""
    with zipfile.ZipFile(odt) as z:
        styles = z.read("styles.xml").decode("utf-8")
    texts = []
    for part in re.findall(r"<style:(?:header|footer)(?:-left|-first)?>(.*?)</style:(?:header|footer)(?:-left|-first)?>",
                           styles, re.S):
        plain = re.sub(r"<text:s(?: text:c=\"(\d+)\")?/>", " ", part)
        plain = re.sub(r"<text:tab/>|<text:line-break/>|</text:p>|</text:h>", " ", plain)
        plain = re.sub(r"<[^>]+>", "", plain)
        texts.append(" ".join(mask(plain).split()))
    return texts


# ---- our document -------------------------------------------------------------

def pdf_name(bookmark):
    """A bookmark's name as LibreOffice writes it as a PDF destination name."""
    return re.sub(r"[^A-Za-z0-9]", lambda m: "%02X" % ord(m.group()), bookmark)


def odt_links(odt):
    with zipfile.ZipFile(odt) as z:
        content = z.read("content.xml").decode("utf-8")
    hrefs = re.findall(r'<text:a [^>]*xlink:href="([^"]*)"', content)
    bookmarks = re.findall(r'<text:bookmark(?:-start)? text:name="([^"]*)"', content)
    return [h.replace("&amp;", "&") for h in hrefs], bookmarks


def lo_pdf(pdf_path):
    """Named destinations (name -> page) and outline (title, level, page) of LibreOffice's PDF."""
    doc = Source(pdf_path)
    dests = {}
    for name, dest in doc.named.items():
        page = doc.dest_page(dest)
        if page is not None:
            dests[name] = page
    return dests, doc.outline(), doc.pages


def bookmark_name(title):
    """The bookmark name the converter gives an outline entry (without a suffix)."""
    name = re.sub(r"[^A-Za-z0-9]+", "_", "".join(c if ord(c) < 128 else "_" for c in title[:40])).strip("_")
    if not name:
        name = "bookmark"
    if not name[0].isalpha():
        name = "b" + name
    return name[:40]


def soffice(target, files, outdir, profile):
    subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                    "--convert-to", target, "--outdir", outdir] + files, capture_output=True,
                   timeout=SOFFICE_TIMEOUT * max(1, len(files)))


def measure(pdfs, converter, work):
    profile = os.path.join(work, "lo-profile")
    rows = []
    converted = []
    for pdf in pdfs:
        name = os.path.splitext(os.path.basename(pdf))[0]
        outdir = os.path.join(work, name)
        shutil.rmtree(outdir, ignore_errors=True)
        os.makedirs(outdir)
        command = converter.replace("{pdf}", shlex.quote(pdf)).replace("{outdir}", shlex.quote(outdir))
        subprocess.run(command, shell=True, capture_output=True, timeout=SOFFICE_TIMEOUT)
        rtf = os.path.join(outdir, name + ".rtf")
        if os.path.exists(rtf):
            converted.append(rtf)
    # One LibreOffice start for all documents, per output.
    read_back = os.path.join(work, "read-back")
    os.makedirs(read_back, exist_ok=True)
    if converted:
        soffice("odt", converted, read_back, profile)
        soffice(PDF_EXPORT, converted, read_back, profile)

    for pdf in pdfs:
        name = os.path.splitext(os.path.basename(pdf))[0]
        outdir = os.path.join(work, name)
        row = {"file": os.path.basename(pdf)}
        src = Source(pdf)
        row["pages_in"] = src.pages
        links = src.links()
        outline = src.outline()
        heads = running_heads(page_lines(pdf))
        odt = os.path.join(work, "read-back", name + ".odt")
        ours_pdf = os.path.join(work, "read-back", name + ".pdf")
        if not (os.path.exists(odt) and os.path.exists(ours_pdf)):
            row["error"] = "no document"
            rows.append(row)
            continue
        hrefs, bookmarks = odt_links(odt)
        dests, our_outline, row["pages_out"] = lo_pdf(ours_pdf)

        # Links: the same target, one link of ours for one of the source.
        ours = collections.Counter()
        for href in hrefs:
            if href.startswith("#"):
                page = dests.get(pdf_name(href[1:]))
                ours[("page", page)] += 1 if page is not None else 0
            else:
                ours[("web", norm_uri(href))] += 1
                ours[("file", norm_uri(href))] += 1
        wanted = collections.Counter((k, t) for k, t in links if k in ("web", "page", "file"))
        back = sum(min(n, ours[key]) for key, n in wanted.items())
        row["links"] = sum(wanted.values())
        row["links_back"] = back
        row["links_web"] = sum(n for (k, _), n in wanted.items() if k == "web")
        row["links_web_back"] = sum(min(n, ours[key]) for key, n in wanted.items() if key[0] == "web")
        row["links_skipped"] = sum(1 for k, _ in links if k in ("other", "broken"))

        # Outline: a heading of ours at the page with the title, else a bookmark named after it at the page.
        headings = collections.defaultdict(list)
        for title, level, page in our_outline:
            headings[page].append((norm_title(title), level))
        found = right_level = 0
        for title, level, page in outline:
            t = norm_title(title)
            match = [lv for h, lv in headings.get(page, []) if t and (t == h or t in h or (h and h in t))]
            if match:
                found += 1
                right_level += 1 if level in match else 0
                continue
            prefix = bookmark_name(title)
            if any(dests.get(pdf_name(b)) == page and b.startswith(prefix) for b in bookmarks):
                found += 1
        row["outline"] = len(outline)
        row["outline_back"] = found
        row["outline_level"] = right_level

        # Running heads: every head line of the page, digits masked, in our
        # page's words at its place and in a header or footer of ours.
        ours_lines = page_lines(ours_pdf)
        in_heads = head_texts(odt)
        pages_with = found_pages = 0
        for page, lines in heads.items():
            pages_with += 1
            if page >= len(ours_lines):
                continue
            ok = True
            for top, text in lines:
                m = mask(text)
                at_place = any(abs(t - top) <= FOUND_WITHIN_PT and mask(x) == m for t, _, _, _, x in ours_lines[page][1])
                in_head = any(m in h for h in in_heads)
                ok = ok and at_place and in_head
            found_pages += 1 if ok else 0
        row["head_pages"] = pages_with
        row["head_pages_found"] = found_pages
        rows.append(row)
    return rows


def share(part, whole):
    return "n/a" if whole == 0 else "%.1f" % (100.0 * part / whole)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("inputs", nargs="+")
    parser.add_argument("--converter", default=DEFAULT_CONVERTER)
    parser.add_argument("--work", help="folder for the outputs (default: a temporary one, removed)")
    parser.add_argument("--markdown", action="store_true", help="print a Markdown table")
    parser.add_argument("--json", help="write the rows to this file")
    args = parser.parse_args()
    pdfs = []
    for item in args.inputs:
        if os.path.isdir(item):
            pdfs += sorted(os.path.join(item, f) for f in os.listdir(item) if f.lower().endswith(".pdf"))
        else:
            pdfs.append(item)
    work = args.work or tempfile.mkdtemp(prefix="navigation-bench-")
    os.makedirs(work, exist_ok=True)
    try:
        rows = measure([os.path.abspath(p) for p in pdfs], args.converter, os.path.abspath(work))
    finally:
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(rows, f, indent=1)
    total = collections.Counter()
    header = ("| File | Pages in / out | Links back / links (web) | % | Outline back / entries (right level) | % |"
              " Pages with heads found / with heads | % | Links left out |")
    print(header if args.markdown else header.replace("|", " ").strip())
    if args.markdown:
        print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for row in rows:
        if "error" in row:
            print("| %s | %s | %s |" % (row["file"], row.get("pages_in"), row["error"]))
            continue
        for key in ("links", "links_back", "links_web", "links_web_back", "outline", "outline_back",
                    "outline_level", "head_pages", "head_pages_found", "links_skipped", "pages_in", "pages_out"):
            total[key] += row[key]
        print("| %s | %d / %d | %d / %d (%d / %d) | %s | %d / %d (%d) | %s | %d / %d | %s | %d |" % (
            row["file"], row["pages_in"], row["pages_out"], row["links_back"], row["links"], row["links_web_back"],
            row["links_web"], share(row["links_back"], row["links"]), row["outline_back"], row["outline"],
            row["outline_level"], share(row["outline_back"], row["outline"]), row["head_pages_found"],
            row["head_pages"], share(row["head_pages_found"], row["head_pages"]), row["links_skipped"]))
    print("| **total** (%d files) | %d / %d | %d / %d (%d / %d) | %s | %d / %d (%d) | %s | %d / %d | %s | %d |" % (
        len(rows), total["pages_in"], total["pages_out"], total["links_back"], total["links"],
        total["links_web_back"], total["links_web"], share(total["links_back"], total["links"]),
        total["outline_back"], total["outline"], total["outline_level"],
        share(total["outline_back"], total["outline"]), total["head_pages_found"], total["head_pages"],
        share(total["head_pages_found"], total["head_pages"]), total["links_skipped"]))


if __name__ == "__main__":
    sys.exit(main())
