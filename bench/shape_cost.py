#!/usr/bin/env python3
"""What a word processor pays for a page's drawing shapes: one-page RTF
documents with n small filled squares written as shapes of each kind the
writer uses, opened and printed to PDF by LibreOffice headless, one document
at a time, each timed against a page of text alone in the same run.

    bench/shape_cost.py [--counts 100,1000,3000] [--kinds K,...] [--timeout S]

Kinds: freeform (one freeform shape per square), rectangle (shapeType 1),
line (a straight rule, shapeType 20), picture (a small PNG picture shape),
group (the freeforms in one shape group), subpaths (one freeform shape
holding every square as a subpath of its own). Prints a Markdown table of
seconds and of the ratio to the text-only page. A run that passes --timeout
(default 120 s) is shown as "> S"."""

import argparse
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zlib
import struct

KINDS = ["freeform", "rectangle", "line", "picture", "group", "subpaths"]
SIDE = 80  # twips: a square of 4 points
PAGE_W, PAGE_H, MARGIN = 12240, 15840, 720


def tiny_png():
    """A 4 x 4 red PNG."""
    raw = b"".join(b"\x00" + b"\xff\x00\x00" * 4 for _ in range(4))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def positions(n):
    per_row = (PAGE_W - 2 * MARGIN) // (SIDE + 40)
    for i in range(n):
        yield MARGIN + (i % per_row) * (SIDE + 40), MARGIN + (i // per_row) * (SIDE + 40)


def head(left, top, right, bottom, lid):
    return ("{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpfhdr0\\shpwr3\\shpwrk0"
            "\\shpfblwtxt1\\shplid%d\\shpz%d\\shpbxpage\\shpbypage\n" % (left, top, right, bottom, lid, lid))


TAIL = "{\\sp{\\sn fBehindDocument}{\\sv 1}}}}\n"
FILL = "{\\sp{\\sn fFilled}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv 255}}{\\sp{\\sn fLine}{\\sv 0}}"
SQUARE_VERTICES = "8;5;(0,0);(0,%d);(%d,%d);(%d,0);(0,0);" % (SIDE, SIDE, SIDE, SIDE)
SQUARE_SEGMENTS = "2;11;16384;45824;1;45824;1;45824;1;45824;1;45824;24577;32768"


def freeform(x, y, lid):
    return (head(x, y, x + SIDE, y + SIDE, lid) + "{\\sp{\\sn shapeType}{\\sv 0}}"
            "{\\sp{\\sn geoRight}{\\sv %d}}{\\sp{\\sn geoBottom}{\\sv %d}}{\\sp{\\sn shapePath}{\\sv 4}}"
            "{\\sp{\\sn pVerticies}{\\sv %s}}{\\sp{\\sn pSegmentInfo}{\\sv %s}}" % (SIDE, SIDE, SQUARE_VERTICES,
                                                                              SQUARE_SEGMENTS) + FILL + TAIL)


def shapes(kind, n):
    if kind == "subpaths":
        pts = list(positions(n))
        x0 = min(p[0] for p in pts)
        y0 = min(p[1] for p in pts)
        x1 = max(p[0] for p in pts) + SIDE
        y1 = max(p[1] for p in pts) + SIDE
        vertices = "".join("(%d,%d);(%d,%d);(%d,%d);(%d,%d);(%d,%d);" % (
            x - x0, y - y0, x - x0, y - y0 + SIDE, x - x0 + SIDE, y - y0 + SIDE, x - x0 + SIDE, y - y0, x - x0, y - y0)
                           for x, y in pts)
        sub = "16384;45824;1;45824;1;45824;1;45824;1;45824;24577;"
        return (head(x0, y0, x1, y1, 1) + "{\\sp{\\sn shapeType}{\\sv 0}}"
                "{\\sp{\\sn geoRight}{\\sv %d}}{\\sp{\\sn geoBottom}{\\sv %d}}{\\sp{\\sn shapePath}{\\sv 4}}"
                "{\\sp{\\sn pVerticies}{\\sv 8;%d;%s}}{\\sp{\\sn pSegmentInfo}{\\sv 2;%d;%s32768}}" % (
                    x1 - x0, y1 - y0, 5 * n, vertices, 10 * n + 1, sub * n) + FILL + TAIL)
    if kind == "group":
        body = []
        for lid, (x, y) in enumerate(positions(n), 2):
            body.append("{\\shp{\\*\\shpinst\\shplid%d{\\sp{\\sn relLeft}{\\sv %d}}{\\sp{\\sn relTop}{\\sv %d}}"
                        "{\\sp{\\sn relRight}{\\sv %d}}{\\sp{\\sn relBottom}{\\sv %d}}"
                        "{\\sp{\\sn shapeType}{\\sv 0}}{\\sp{\\sn geoRight}{\\sv %d}}{\\sp{\\sn geoBottom}{\\sv %d}}"
                        "{\\sp{\\sn shapePath}{\\sv 4}}{\\sp{\\sn pVerticies}{\\sv %s}}"
                        "{\\sp{\\sn pSegmentInfo}{\\sv %s}}" % (lid, x, y, x + SIDE, y + SIDE, SIDE, SIDE,
                                                                 SQUARE_VERTICES, SQUARE_SEGMENTS) + FILL + "}}\n")
        return ("{\\shpgrp{\\*\\shpinst\\shpleft0\\shptop0\\shpright%d\\shpbottom%d\\shpfhdr0\\shpwr3\\shpwrk0"
                "\\shpfblwtxt1\\shplid1\\shpz0\\shpbxpage\\shpbypage\n{\\sp{\\sn groupLeft}{\\sv 0}}"
                "{\\sp{\\sn groupTop}{\\sv 0}}{\\sp{\\sn groupRight}{\\sv %d}}{\\sp{\\sn groupBottom}{\\sv %d}}"
                "{\\sp{\\sn fBehindDocument}{\\sv 1}}\n" % (PAGE_W, PAGE_H, PAGE_W, PAGE_H) + "".join(body) + "}}\n")
    out = []
    png = tiny_png().hex().upper()
    for lid, (x, y) in enumerate(positions(n), 1):
        if kind == "freeform":
            out.append(freeform(x, y, lid))
        elif kind == "rectangle":
            out.append(head(x, y, x + SIDE, y + SIDE, lid) + "{\\sp{\\sn shapeType}{\\sv 1}}" + FILL + TAIL)
        elif kind == "line":
            out.append(head(x, y, x + SIDE, y, lid) + "{\\sp{\\sn shapeType}{\\sv 20}}"
                       "{\\sp{\\sn lineColor}{\\sv 255}}{\\sp{\\sn lineWidth}{\\sv 12700}}" + TAIL)
        elif kind == "picture":
            out.append(head(x, y, x + SIDE, y + SIDE, lid) + "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fLine}{\\sv 0}}"
                       "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\n%s}}}" % png + TAIL)
    return "".join(out)


def document(body):
    return ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\paperw%d\\paperh%d\\margl720\\margr720"
            "\\margt720\\margb720\n%s\\pard\\plain\\f0\\fs24 A page of shapes.\\par}\n" % (PAGE_W, PAGE_H, body))


def open_and_print(rtf, work, timeout):
    """Wall seconds of LibreOffice opening `rtf` and printing it to PDF, or None past the limit."""
    profile = work / "profile"
    out = work / "out"
    out.mkdir(exist_ok=True)
    argv = ["soffice", "--headless", "--norestore", f"-env:UserInstallation=file://{profile}",
            "--convert-to", "pdf", "--outdir", str(out), str(rtf)]
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        # soffice runs the office in a child process: stop the whole session.
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return None
    seconds = time.perf_counter() - start
    return seconds if (out / (rtf.stem + ".pdf")).exists() else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--counts", default="100,1000,3000")
    parser.add_argument("--kinds", default=",".join(KINDS))
    parser.add_argument("--timeout", type=float, default=120)
    args = parser.parse_args()
    if shutil.which("soffice") is None:
        sys.exit("shape_cost: soffice is missing (libreoffice-writer-nogui)")
    counts = [int(c) for c in args.counts.split(",")]
    kinds = [k for k in args.kinds.split(",") if k]
    for kind in kinds:
        if kind not in KINDS:
            sys.exit(f"shape_cost: unknown kind {kind}; kinds: {', '.join(KINDS)}")
    with tempfile.TemporaryDirectory(prefix="shape-cost-") as folder:
        work = pathlib.Path(folder)
        text = work / "text.rtf"
        text.write_text(document(""))
        open_and_print(text, work, args.timeout)  # the profile is made once, outside the figures
        yardstick = open_and_print(text, work, args.timeout)
        if yardstick is None:
            sys.exit("shape_cost: LibreOffice could not print a page of text")
        print(f"Text-only page: {yardstick:.1f} s\n")
        print("| kind | " + " | ".join(f"n = {n}" for n in counts) + " |")
        print("|---|" + "---:|" * len(counts))
        for kind in kinds:
            cells = []
            for n in counts:
                rtf = work / f"{kind}-{n}.rtf"
                rtf.write_text(document(shapes(kind, n)))
                seconds = open_and_print(rtf, work, args.timeout)
                cells.append(f"> {args.timeout:.0f} s" if seconds is None else
                             f"{seconds:.1f} s ({seconds / yardstick:.1f}×)")
                rtf.unlink()
            print(f"| {kind} | " + " | ".join(cells) + " |", flush=True)


if __name__ == "__main__":
    main()
