#!/usr/bin/env python3
"""Conversion benchmark: speed and peak memory of pdf2word on large text PDFs,
side by side with `pdftotext -layout` on the same files, plus the micro
benchmarks built in the build folder. Run by hand:

    bench/run_bench.py [--build build] [--pages 100,1000] [--runs 3]

The build folder should be a Release build (./run.sh makes one in build/)."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def run_measured(argv):
    """Runs argv; returns (wall seconds, peak resident memory in MiB).

    The peak comes from GNU time: the rusage of a child forked by Python also
    counts the interpreter's own pages from before the exec."""
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as rss:
        start = time.perf_counter()
        proc = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss.name] + argv,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        wall = time.perf_counter() - start
        if proc.returncode != 0:
            err = proc.stderr.decode(errors="replace")
            sys.exit(f"failed ({proc.returncode}): {' '.join(argv)}\n{err}")
        peak_kib = int(rss.read().split()[-1])
    return wall, peak_kib / 1024.0


def best_of(runs, argv):
    results = [run_measured(argv) for _ in range(runs)]
    return min(r[0] for r in results), max(r[1] for r in results)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--pages", default="100,1000")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    pdf2word = os.path.join(args.build, "bin", "pdf2word")
    if not os.access(pdf2word, os.X_OK):
        sys.exit(f"{pdf2word} is missing: build first (./run.sh makes a Release build in build/)")
    if not shutil.which("pdftotext"):
        sys.exit("pdftotext is missing (Debian package poppler-utils)")

    work = tempfile.mkdtemp(prefix="pdf2word-bench-")
    try:
        print(f"{'pages':>6} {'pdf2word s':>11} {'pages/s':>8} {'peak MiB':>9} {'pdftotext s':>12} {'ratio':>6}")
        for pages in [int(p) for p in args.pages.split(",")]:
            pdf = os.path.join(work, f"dense-{pages}.pdf")
            subprocess.run([sys.executable, os.path.join(HERE, "make_text_pdf.py"), pdf, str(pages)], check=True)
            out = os.path.join(work, "out")
            wall, peak = best_of(args.runs, [pdf2word, "-q", "--force", "-o", out, pdf])
            text_wall, _ = best_of(args.runs, ["pdftotext", "-layout", pdf, os.path.join(work, "out.txt")])
            print(f"{pages:>6} {wall:>11.3f} {pages / wall:>8.1f} {peak:>9.1f} {text_wall:>12.3f} {wall / text_wall:>6.2f}")
            last = (pdf, pages, wall)

        # The share of a conversion that measuring every word (twice, as fitting
        # a line does) would take, on the largest file.
        measure = os.path.join(args.build, "bench", "measure_bench")
        if os.access(measure, os.X_OK):
            pdf, pages, wall = last
            keep = os.path.join(work, "keep")
            subprocess.run([pdf2word, "-q", "--force", "--keep-work", "--work-dir", keep, "-o", out, pdf],
                           check=True, stdout=subprocess.DEVNULL)
            xml = os.path.join(keep, "tmpd", os.path.basename(pdf)[:-4] + ".xml")
            printed = subprocess.run([measure, "--intermediate", xml], check=True, capture_output=True, text=True)
            seconds = float(printed.stdout.strip().splitlines()[-1].split()[-1])
            print(f"\nmeasuring every word of {pages} pages twice: {seconds:.3f} s, "
                  f"{seconds / (wall + seconds) * 100:.1f}% of a conversion that did it")

        for name in ("font_names_bench", "measure_bench"):
            exe = os.path.join(args.build, "bench", name)
            if os.access(exe, os.X_OK):
                print(f"\n{name}:")
                sys.stdout.flush()
                subprocess.run([exe], check=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
