#!/usr/bin/env python3
"""Times text recognition: pdf2word --ocr always on a scanned PDF against the
tesseract program on the same page pictures (one process for all of them, as
it reads a list of pictures), in turn, pair by pair, on one core and on all.

Usage: bench/run_ocr_bench.py [--pdf2word PATH] [--runs N] SCAN.pdf

The pages are drawn at 300 dots per inch in grey (pdftoppm), as pdf2word
draws them to read them. Each run is timed with GNU time (wall, user +
system, peak memory of the largest process); the ratio pdf2word/tesseract is
taken pair by pair and its median printed. Peak memory per page worker is
pdf2word's peak over the number of workers (the cores used, at most the pages).
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def timed(command, env=None):
    """(wall s, cpu s, peak KiB) of one run of `command`."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", report.name] + command,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False, env=env)
        wall, user, system, peak = report.read().split()[-4:]
    return float(wall), float(user) + float(system), int(peak)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pdf2word", default=os.path.join(HERE, "..", "build", "bin", "pdf2word"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("scan")
    args = parser.parse_args()
    cores = os.cpu_count() or 1
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["pdftoppm", "-r", "300", "-gray", "-png", args.scan, os.path.join(tmp, "p")], check=True)
        pictures = sorted(os.path.join(tmp, n) for n in os.listdir(tmp) if n.endswith(".png"))
        listing = os.path.join(tmp, "pictures.txt")
        with open(listing, "w") as f:
            f.write("\n".join(pictures) + "\n")
        pages = len(pictures)
        print(f"{os.path.basename(args.scan)}: {pages} page(s), {args.runs} pairs a setting, medians")
        print("| cores | pdf2word wall s | tesseract wall s | wall ratio | pdf2word cpu s | tesseract cpu s "
              "| pdf2word peak MiB | per worker MiB | tesseract peak MiB |")
        print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        for used in sorted({1, cores}):
            pin = ["taskset", "-c", ",".join(str(c) for c in range(used))]
            ours = pin + [args.pdf2word, "-q", "--force", "--ocr", "always", "-o", os.path.join(tmp, "out"), args.scan]
            theirs = pin + ["tesseract", listing, os.path.join(tmp, "tess")]
            rows = []
            for _ in range(args.runs):
                rows.append((timed(ours), timed(theirs)))
            med = lambda values: statistics.median(values)
            ratio = med([a[0] / b[0] for a, b in rows])
            workers = min(used, pages)
            peak = med([a[2] for a, _ in rows]) / 1024
            print(f"| {used} | {med([a[0] for a, _ in rows]):.2f} | {med([b[0] for _, b in rows]):.2f} | {ratio:.2f} "
                  f"| {med([a[1] for a, _ in rows]):.2f} | {med([b[1] for _, b in rows]):.2f} | {peak:.0f} "
                  f"| {peak / workers:.0f} | {med([b[2] for _, b in rows]) / 1024:.0f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
