#!/usr/bin/env python3
"""Picture benchmark: pdf2word on a generated PDF of pictures and drawings
(bench/make_image_pdf.py: 8 images and 50 drawings a page), next to
`pdftoppm -r 108 -jpeg` on the same file, which renders every page to a
picture at the resolution of the picture step. Run by hand:

    bench/run_picture_bench.py [--build build] [--pages 100] [--runs 3]

Prints pages/s, images/s and peak memory (GNU time) of pdf2word, the time of
pdftoppm and the ratio of the two (best of the runs each)."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from run_bench import best_of  # noqa: E402

IMAGES_PER_PAGE = 8


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--pages", type=int, default=100)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    pdf2word = os.path.join(args.build, "bin", "pdf2word")
    if not os.access(pdf2word, os.X_OK):
        sys.exit(f"{pdf2word} is missing: build first (./run.sh makes a Release build in build/)")
    for tool in ("pdftoppm", "gs"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing (Debian packages poppler-utils, ghostscript)")

    work = tempfile.mkdtemp(prefix="pdf2word-picture-bench-")
    try:
        pdf = os.path.join(work, "pictures.pdf")
        subprocess.run([sys.executable, os.path.join(HERE, "make_image_pdf.py"), pdf, str(args.pages)], check=True)
        out = os.path.join(work, "out")
        os.makedirs(out)
        seconds, peak = best_of(args.runs, [pdf2word, "-q", "--force", "-o", out, pdf])
        with open(os.path.join(out, "pictures.rtf"), "rb") as f:
            pictures = f.read().count(b"\\pict")
        ppm, _ = best_of(args.runs, ["pdftoppm", "-r", "108", "-jpeg", pdf, os.path.join(work, "page")])
        images = args.pages * IMAGES_PER_PAGE
        print(f"{'pages':>6} {'pdf2word s':>11} {'pages/s':>8} {'images/s':>9} {'peak MiB':>9} "
              f"{'pictures':>9} {'pdftoppm s':>11} {'ratio':>6}")
        print(f"{args.pages:>6} {seconds:>11.3f} {args.pages / seconds:>8.1f} {images / seconds:>9.1f} "
              f"{peak:>9.1f} {pictures:>4}/{images:<4} {ppm:>11.3f} {seconds / ppm:>6.2f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
