#!/usr/bin/env python3
"""Seconds per file of Word export: pdf2word -f doc and -f docx run once per
file, against one run that converts the whole set (where LibreOffice Writer
starts once for up to 20 files). Prints a Markdown table with the ratio.

    bench/word_bench.py [--pdf2word PATH] [--formats doc,docx] [--runs N] [FOLDER|FILE.pdf...]

With no input, the PDFs of ../shared/corpus/peer next to the project. Each
figure is the median of --runs runs (default 1) of the whole set, wall time
of the pdf2word processes (LibreOffice included) measured from outside.
Run it on a Release build (./run.sh makes build/bin/pdf2word) on a quiet
machine; the outputs go to a fresh folder under $TMPDIR, removed at the end."""

import argparse
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from pdf_inputs import pdfs_of

ROOT = pathlib.Path(__file__).resolve().parent.parent


def timed(argv):
    """Wall seconds of one run; exits when the run fails."""
    start = time.perf_counter()
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"word_bench: {' '.join(argv[:6])} ... failed ({done.returncode}):\n"
                 f"{done.stderr.decode(errors='replace')}")
    return seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pdf2word", default=str(ROOT / "build" / "bin" / "pdf2word"))
    parser.add_argument("--formats", default="doc,docx")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("inputs", nargs="*")
    args = parser.parse_args()
    inputs = args.inputs or [str(ROOT.parent / "shared" / "corpus" / "peer")]
    pdfs = pdfs_of(inputs, "word_bench")
    if not pdfs:
        sys.exit("word_bench: no PDF to convert")
    if not pathlib.Path(args.pdf2word).is_file():
        sys.exit(f"word_bench: pdf2word is missing at {args.pdf2word}; build it first (./run.sh)")
    if shutil.which("soffice") is None:
        sys.exit("word_bench: LibreOffice Writer (soffice) is not installed")

    rows = ["| Format | Files | One run per file, s/file | One run for all, s/file | Ratio |",
            "|---|---:|---:|---:|---:|"]
    with tempfile.TemporaryDirectory(prefix="pdf2word-word-bench-") as scratch:
        out = pathlib.Path(scratch)
        for fmt in args.formats.split(","):
            base = [args.pdf2word, "-q", "--force", "-f", fmt, "-o", str(out / fmt)]
            single, batch = [], []
            for _ in range(args.runs):
                single.append(sum(timed(base + [str(pdf)]) for pdf in pdfs))
                batch.append(timed(base + [str(pdf) for pdf in pdfs]))
            per_file = statistics.median(single) / len(pdfs)
            together = statistics.median(batch) / len(pdfs)
            rows.append(f"| {fmt} | {len(pdfs)} | {per_file:.2f} | {together:.2f} | {per_file / together:.1f} |")
            print(rows[-1], file=sys.stderr, flush=True)
    print("\n".join(rows))


if __name__ == "__main__":
    main()
