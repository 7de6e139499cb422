#!/usr/bin/env python3
"""How long a word processor takes over our output: for each PDF, LibreOffice
headless opens pdf2word's RTF and prints it to PDF, and, as the yardstick
timed in the same run, opens the source PDF with its own PDF import and
prints that. Prints a Markdown table with the ratio (ours / import; at most
1.0 is the aim) and a closing line with the largest ratio.

    bench/open_bench.py [--pdf2word PATH] [--timeout S] [--runs N] [--docx] [FOLDER|FILE.pdf...]

With no input, the PDFs of ../shared/corpus/peer next to the project.
LibreOffice's PDF import comes with Draw (libreoffice-draw-nogui).
--docx also times `pdf2word -f docx` on each file (LibreOffice's Word export
included), which must stay within the export's limit. Every run is one
process at a time, each with the same warmed private profile; the outputs go
to a fresh folder under $TMPDIR, removed at the end. A run past --timeout
(default 400 s) shows as "> S". With --runs N (default 1) each LibreOffice
figure is the median of N runs, taken in turn: a one-page document opens in
about LibreOffice's start-up time, which varies from run to run."""

import argparse
import os
import pathlib
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from pdf_inputs import pdfs_of

ROOT = pathlib.Path(__file__).resolve().parent.parent


def timed(argv, timeout):
    """Wall seconds of a run and whether it ended well; None seconds past the limit."""
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        code = process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        # soffice runs the office in a child process: stop the whole session.
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return None, False
    return time.perf_counter() - start, code == 0


def office(profile, outdir, source, export_filter="pdf"):
    return ["soffice", "--headless", "--norestore", f"-env:UserInstallation=file://{profile}",
            "--convert-to", export_filter, "--outdir", str(outdir), str(source)]


def pages_of(pdf):
    out = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True).stdout
    match = re.search(r"^Pages:\s+(\d+)", out, re.M)
    return int(match.group(1)) if match else 0


def seconds_text(seconds, timeout):
    return f"> {timeout:.0f}" if seconds is None else f"{seconds:.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pdf2word", default=str(ROOT / "build" / "bin" / "pdf2word"))
    parser.add_argument("--timeout", type=float, default=400)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--docx", action="store_true")
    parser.add_argument("inputs", nargs="*")
    args = parser.parse_args()
    for program in ("soffice", "pdfinfo"):
        if shutil.which(program) is None:
            sys.exit(f"open_bench: {program} is missing")
    if not os.access(args.pdf2word, os.X_OK):
        sys.exit(f"open_bench: {args.pdf2word} is missing; build it first (./run.sh)")
    pdfs = pdfs_of(args.inputs or [str(ROOT.parent / "shared" / "corpus" / "peer")], "open_bench")
    if not pdfs:
        sys.exit("open_bench: no PDF")

    header = "| file | pages | shapes | pictures | RTF MB | open ours s | import s | ratio |"
    rule = "|---|---:|---:|---:|---:|---:|---:|---:|"
    if args.docx:
        header += " -f docx s |"
        rule += "---:|"
    worst = 0.0
    with tempfile.TemporaryDirectory(prefix="open-bench-") as folder:
        work = pathlib.Path(folder)
        profile = work / "profile"
        warm = work / "warm.rtf"
        warm.write_text("{\\rtf1 warm\\par}")
        timed(office(profile, work, warm), args.timeout)  # the profile is made once, outside the figures
        print(header)
        print(rule, flush=True)
        for pdf in pdfs:
            out = work / pdf.stem
            out.mkdir()
            converted = subprocess.run([args.pdf2word, "-q", "--force", "-o", str(out), str(pdf)],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=args.timeout)
            rtf = out / (pdf.stem + ".rtf")
            if converted.returncode != 0 or not rtf.exists():
                print(f"| {pdf.name} | {pages_of(pdf)} | conversion failed ({converted.returncode}) | | | | | |")
                continue
            text = rtf.read_bytes()
            shapes = text.count(b"{\\shp{") + text.count(b"{\\shp\n")
            pictures = text.count(b"\\pict")
            source = out / "import" / pdf.name
            source.parent.mkdir()
            shutil.copy(pdf, source)
            ours_runs, theirs_runs = [], []
            ours_ok = True
            for _ in range(max(1, args.runs)):
                seconds, ok = timed(office(profile, out / "ours", rtf), args.timeout)
                ours_runs.append(seconds)
                ours_ok = ours_ok and ok and (out / "ours" / (pdf.stem + ".pdf")).exists()
                seconds, _ = timed(office(profile, out / "import", source, "pdf:draw_pdf_Export"), args.timeout)
                theirs_runs.append(seconds)
            median = lambda runs: None if None in runs else statistics.median(runs)  # noqa: E731
            ours, theirs = median(ours_runs), median(theirs_runs)
            if theirs is not None and not (out / "import" / (pdf.stem + ".pdf")).exists():
                sys.exit("open_bench: LibreOffice could not import the PDF; its PDF import comes with Draw "
                         "(libreoffice-draw-nogui or libreoffice-draw)")
            if ours is None:
                ratio = "-"
            elif theirs is None:
                ratio = "< 1"
            else:
                worst = max(worst, ours / theirs)
                ratio = f"{ours / theirs:.2f}"
            row = (f"| {pdf.name} | {pages_of(pdf)} | {shapes} | {pictures} | {len(text) / 1e6:.1f} | "
                   f"{seconds_text(ours, args.timeout)}{'' if ours_ok or ours is None else ' (failed)'} | "
                   f"{seconds_text(theirs, args.timeout)} | {ratio} |")
            if args.docx:
                docx, docx_ok = timed([args.pdf2word, "-q", "--force", "-f", "docx", "-o", str(out / "docx"), str(pdf)],
                                      args.timeout)
                row += f" {seconds_text(docx, args.timeout)}{'' if docx_ok or docx is None else ' (failed)'} |"
            print(row, flush=True)
            shutil.rmtree(out)
    print(f"\nLargest ratio: {worst:.2f}")


if __name__ == "__main__":
    main()
