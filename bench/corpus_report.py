#!/usr/bin/env python3
"""Round trip of real PDFs: pdf2word makes an RTF (or with --format a .doc or
.docx), LibreOffice turns it back into a PDF, and the text of both PDFs is compared. Prints a Markdown
table (one row per file, then a total and a median line) and keeps every
output and log under the output folder. bench/corpus.sh is the usual way in;
it fills in the defaults:

    bench/corpus_report.py --pdf2word PATH --out DIR [--jobs N] [--timeout S] [--format F] INPUT...

INPUT is a folder (its *.pdf files, not recursive) or a PDF file. Exit status:
0 when every file converted cleanly and LibreOffice opened every RTF, 1 when
any did not, 2 for a usage error."""

import argparse
import collections
import concurrent.futures
import os
import pathlib
import queue
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# Lines that mark a sanitizer report in a program's output.
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer",
                   "UndefinedBehaviorSanitizer", "ThreadSanitizer", "MemorySanitizer")

# Scripts written without spaces: each ideograph or kana counts as a word of its
# own, otherwise a whole line would be one word and any re-wrap would lose it.
_CJK = "\u3040-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\U00020000-\U0003134f"
WORD = re.compile(rf"[{_CJK}]|(?:(?![{_CJK}])[^\W_])+")


def words(text):
    """Multiset of the words of text: runs of letters and digits, case-folded."""
    return collections.Counter(w.casefold() for w in WORD.findall(text))


def share_found(source, result):
    """(found, total): how many of the source's words the result holds, counted as multisets."""
    total = sum(source.values())
    found = sum(min(n, result[w]) for w, n in source.items())
    return found, total


TIME = "/usr/bin/time"  # GNU time, for the peak memory of pdf2word


class Run:
    """Outcome of one program run."""

    def __init__(self, code=None, timed_out=False, wall=0.0, peak_mib=0.0):
        self.code = code  # exit status, or -N for signal N
        self.timed_out = timed_out
        self.wall = wall
        self.peak_mib = peak_mib


class Runner:
    """Runs programs in their own process group, so a timeout or an interrupt
    can stop them together with whatever they started."""

    def __init__(self, timeout):
        self.timeout = timeout
        self.lock = threading.Lock()
        self.groups = set()
        self.stopped = False

    def run(self, argv, stdout_path, stderr_path, env=None, cwd=None, measure_path=None):
        """Runs argv with its output in the given files. With measure_path, the peak memory
        comes from GNU time, which writes it there: the rusage of a child forked from this
        interpreter would count the interpreter's own memory from before the exec."""
        if measure_path:
            argv = [TIME, "-o", str(measure_path), "-f", "%M"] + list(argv)
        with open(stdout_path, "wb") as out, open(stderr_path, "wb") as err:
            start = time.perf_counter()
            # Under the lock, so that stop_all() cannot miss a program being started.
            with self.lock:
                if self.stopped:
                    return Run(code=-signal.SIGINT)
                try:
                    proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out, stderr=err, env=env,
                                            cwd=cwd, start_new_session=True)
                except OSError as e:
                    err.write(f"cannot start {argv[0]}: {e}\n".encode())
                    return Run(code=127)
                self.groups.add(proc.pid)
            fired = threading.Event()

            def stop():
                fired.set()
                self._kill(proc.pid)

            timer = threading.Timer(self.timeout, stop)
            timer.start()
            try:
                # Wait without reaping: while the leader is a zombie its group id cannot be reused,
                # so helpers it left behind (a LibreOffice child, say) can be stopped safely.
                os.waitid(os.P_PID, proc.pid, os.WEXITED | os.WNOWAIT)
                wall = time.perf_counter() - start
                timer.cancel()
                timer.join()
                self._kill(proc.pid)
                _, status, usage = os.wait4(proc.pid, 0)
            finally:
                proc.returncode = 0  # reaped above; keeps Popen from waiting again
                with self.lock:
                    self.groups.discard(proc.pid)
        run = Run(code=os.waitstatus_to_exitcode(status), timed_out=fired.is_set(), wall=wall,
                  peak_mib=usage.ru_maxrss / 1024.0)
        if measure_path:
            run.peak_mib = None
            try:
                lines = pathlib.Path(measure_path).read_text().splitlines()
            except OSError:
                lines = []
            for line in lines:
                # GNU time exits with 128 + N for a signal; the real cause is in its report.
                killed = re.match(r"Command terminated by signal (\d+)", line)
                if killed:
                    run.code = -int(killed.group(1))
                elif line.strip().isdigit():
                    run.peak_mib = int(line) / 1024.0
        return run

    @staticmethod
    def _kill(group):
        try:
            os.killpg(group, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass

    def stop_all(self):
        with self.lock:
            self.stopped = True
            for group in list(self.groups):
                self._kill(group)


def run_text(runner, argv, log_dir, name):
    """Runs a poppler tool; returns its stdout as text, or None when it failed."""
    out, err = log_dir / f"{name}.out", log_dir / f"{name}.err"
    run = runner.run(argv, out, err)
    if run.code != 0 or run.timed_out:
        return None
    return out.read_bytes().decode("utf-8", errors="replace")


def page_count(runner, pdf, log_dir, name):
    info = run_text(runner, ["pdfinfo", str(pdf)], log_dir, name)
    match = re.search(r"^Pages:\s+(\d+)", info or "", re.MULTILINE)
    return int(match.group(1)) if match else None


def signal_name(code):
    try:
        return signal.Signals(-code).name
    except ValueError:
        return f"signal {-code}"


def sanitizer_excerpt(paths, lines=12):
    """The first lines of the first sanitizer report in the given logs, or None."""
    for path in paths:
        try:
            text = path.read_text(errors="replace").splitlines()
        except OSError:
            continue
        for i, line in enumerate(text):
            if any(mark in line for mark in SANITIZER_MARKS):
                return "\n".join(text[i:i + lines])
    return None


def sanitizer_kind(excerpt):
    if "runtime error:" in excerpt and "Sanitizer" not in excerpt.splitlines()[0]:
        return "UndefinedBehaviorSanitizer"
    match = re.search(r"(\w+Sanitizer)", excerpt)
    return match.group(1) if match else "sanitizer"


def first_line(path):
    try:
        for line in path.read_text(errors="replace").splitlines():
            if line.strip():
                return line.strip()
    except OSError:
        pass
    return ""


def picture_count(runner, pdf, log):
    """Images and image masks the PDF draws, by `pdfimages -list` (soft masks and
    explicit masks belong to their image and are not counted); None when it fails."""
    listing = run_text(runner, ["pdfimages", "-list", str(pdf)], log, "pdfimages")
    if listing is None:
        return None
    count = 0
    for line in listing.splitlines()[2:]:
        fields = line.split()
        if len(fields) > 2 and fields[2] in ("image", "stencil"):
            count += 1
    return count


class Result:
    def __init__(self, name, folder):
        self.name = name
        self.folder = folder
        self.converted = False
        self.status = ""  # what went wrong with pdf2word, empty when nothing did
        self.seconds = None
        self.peak_mib = None
        self.pages_in = None
        self.pages_out = None
        self.found = None  # (found, total) source words
        self.pictures_in = None  # images drawn by the source (pdfimages -list)
        self.pictures_out = None  # picture groups in the RTF
        self.office_error = ""
        self.sanitizer = None  # first lines of a sanitizer report
        self.note = ""

    @property
    def failed(self):
        return not self.converted or bool(self.office_error)


def convert_one(pdf, folder, args, runner, profiles, sanitizer_env):
    res = Result(pdf.name, folder)
    log = folder / "logs"
    log.mkdir(parents=True)

    res.pages_in = page_count(runner, pdf, log, "pdfinfo-source")
    res.pictures_in = picture_count(runner, pdf, log)
    source_text = run_text(runner, ["pdftotext", "-enc", "UTF-8", str(pdf), "-"], log, "pdftotext-source")

    # pdf2word, with its temporary folder next to its output.
    work = folder / "work"
    work.mkdir()
    run = runner.run([args.pdf2word, "--force", "-f", args.format, "-o", str(folder), "--work-dir", str(work),
                      str(pdf)],
                     log / "pdf2word.out", log / "pdf2word.err", env=sanitizer_env,
                     measure_path=log / "pdf2word.time")
    res.seconds, res.peak_mib = run.wall, run.peak_mib
    rtfs = sorted(folder.glob(f"*.{args.format}"))
    rtf = rtfs[0] if rtfs else None
    res.sanitizer = sanitizer_excerpt([log / "pdf2word.err", log / "pdf2word.out"])
    if run.timed_out:
        res.status = f"timeout ({args.timeout:g} s)"
    elif run.code < 0:
        res.status = f"crash ({signal_name(run.code)})"
    elif res.sanitizer:
        res.status = f"sanitizer report ({sanitizer_kind(res.sanitizer)})"
    elif run.code != 0:
        res.status = f"exit {run.code}"
        message = first_line(log / "pdf2word.err")
        if message:
            res.status += f": {message}"
    elif rtf is None:
        res.status = f"exit 0 but no .{args.format}"
    res.converted = not res.status
    if not any(work.iterdir()):
        work.rmdir()
    if rtf is None:
        return res
    res.pictures_out = rtf.read_bytes().count(b"\\pict")

    # LibreOffice back to PDF, in a profile no other worker uses at the time.
    office_dir = folder / "libreoffice"
    office_dir.mkdir()
    profile = profiles.get()
    try:
        office = runner.run(["soffice", f"-env:UserInstallation={profile.as_uri()}", "--headless",
                             "--norestore", "--convert-to", "pdf", "--outdir", str(office_dir), str(rtf)],
                            log / "soffice.out", log / "soffice.err")
    finally:
        profiles.put(profile)
    round_trip = office_dir / f"{rtf.stem}.pdf"
    if office.timed_out:
        res.office_error = f"LibreOffice timed out ({args.timeout:g} s)"
    elif not round_trip.is_file():
        res.office_error = f"LibreOffice could not open the output (exit {office.code})"
    else:
        res.pages_out = page_count(runner, round_trip, log, "pdfinfo-roundtrip")
        if res.pages_out is None:
            res.office_error = "LibreOffice wrote an unreadable PDF"
    if res.office_error:
        return res

    result_text = run_text(runner, ["pdftotext", "-enc", "UTF-8", str(round_trip), "-"], log,
                           "pdftotext-roundtrip")
    if source_text is None or result_text is None:
        res.note = "pdftotext failed, see logs"
    else:
        found, total = share_found(words(source_text), words(result_text))
        res.found = (found, total) if total else None
    return res


def cell(text):
    return str(text).replace("|", "\\|")


def fmt(value, pattern, missing="-"):
    return missing if value is None else format(value, pattern)


def share_cell(res):
    if res.office_error or res.pages_out is None:
        return "-"
    if res.note:
        return "?"
    if res.found is None:
        return "n/a"
    found, total = res.found
    return f"{found / total * 100:.1f}"


def table(results):
    lines = ["| File | Converted | Seconds | Peak MiB | Pages in | Pages out | Words found % | Pictures in/out | Notes |",
             "|---|---|---:|---:|---:|---:|---:|---:|---|"]
    for r in results:
        notes = [n for n in (r.office_error, r.note) if n]
        converted = "yes" if r.converted else f"**no**: {r.status}"
        lines.append(f"| {cell(r.name)} | {cell(converted)} | {fmt(r.seconds, '.3f')} "
                     f"| {fmt(r.peak_mib, '.1f', '?')} | {fmt(r.pages_in, 'd', '?')} "
                     f"| {fmt(r.pages_out, 'd')} "
                     f"| {share_cell(r)} "
                     f"| {fmt(r.pictures_in, 'd', '?')}/{fmt(r.pictures_out, 'd')} "
                     f"| {cell('; '.join(notes))} |")

    ok = sum(r.converted for r in results)
    seconds = [r.seconds for r in results if r.seconds is not None]
    peaks = [r.peak_mib for r in results if r.peak_mib is not None]
    shares = [r.found[0] / r.found[1] * 100 for r in results if r.found]
    found = sum(r.found[0] for r in results if r.found)
    total = sum(r.found[1] for r in results if r.found)
    office_fail = sum(bool(r.office_error) for r in results)
    pages_in = sum(r.pages_in or 0 for r in results)
    pages_out = sum(r.pages_out or 0 for r in results)
    pictures_in = sum(r.pictures_in or 0 for r in results)
    pictures_out = sum(r.pictures_out or 0 for r in results)
    files = f"{len(results)} file{'' if len(results) == 1 else 's'}"
    lines.append(f"| **total** ({files}) | {ok}/{len(results)} | {sum(seconds):.3f} "
                 f"| max {max(peaks, default=0):.1f} | {pages_in} | {pages_out} "
                 f"| {fmt(found / total * 100 if total else None, '.1f', 'n/a')} (all words) "
                 f"| {pictures_in}/{pictures_out} "
                 f"| LibreOffice failed on {office_fail} |")
    lines.append(f"| **median** | | {fmt(statistics.median(seconds) if seconds else None, '.3f')} "
                 f"| {fmt(statistics.median(peaks) if peaks else None, '.1f')} | | "
                 f"| {fmt(statistics.median(shares) if shares else None, '.1f', 'n/a')} | | |")
    return "\n".join(lines)


def usage_error(message):
    print(f"corpus: {message}", file=sys.stderr)
    sys.exit(2)


def collect(inputs):
    """The PDFs of the inputs, in order, each with its table name and folder label."""
    pdfs = []
    for item in inputs:
        path = pathlib.Path(item)
        if path.is_dir():
            found = sorted(p for p in path.iterdir() if p.suffix.lower() == ".pdf" and p.is_file())
            if not found:
                print(f"corpus: no PDF in {path}", file=sys.stderr)
            pdfs.extend(found)
        elif path.is_file():
            pdfs.append(path)
        else:
            usage_error(f"{item}: no such file or folder")
    pdfs = list(dict.fromkeys(p.resolve() for p in pdfs))  # each file once, first place kept
    # A name seen twice gets its folder in front, in the table and for its output folder.
    counts = collections.Counter(p.name for p in pdfs)
    labels, used = [], set()
    for p in pdfs:
        name = p.name if counts[p.name] == 1 else f"{p.parent.name}/{p.name}"
        label = re.sub(r"\.pdf$", "", name, flags=re.IGNORECASE).replace("/", "_")
        base, n = label, 2
        while label in used:
            label, n = f"{base}-{n}", n + 1
        used.add(label)
        labels.append((p, name, label))
    return labels


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pdf2word", required=True)
    parser.add_argument("--out", required=True, help="output folder (created; must be empty if it exists)")
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=300.0, help="seconds allowed to each program run")
    parser.add_argument("--format", choices=("rtf", "doc", "docx"), default="rtf", help="pdf2word's output format")
    parser.add_argument("inputs", nargs="+", metavar="INPUT")
    args = parser.parse_args()
    if args.jobs < 1 or args.timeout <= 0:
        parser.error("--jobs and --timeout must be positive")
    args.pdf2word = os.path.abspath(args.pdf2word)

    out = pathlib.Path(args.out).resolve()
    if out.exists() and any(out.iterdir()):
        usage_error(f"the output folder {out} is not empty")
    entries = collect(args.inputs)
    if not entries:
        usage_error("no PDF to convert")
    out.mkdir(parents=True, exist_ok=True)

    # Sanitizer builds: leaks count, and UBSan says where.
    sanitizer_env = dict(os.environ)
    sanitizer_env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    sanitizer_env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")

    # A plain kill ends the run as an interrupt does: children stopped, profiles removed.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    runner = Runner(args.timeout)
    profile_root = pathlib.Path(tempfile.mkdtemp(prefix="pdf2word-corpus-lo-"))
    profiles = queue.Queue()
    for i in range(args.jobs):
        profiles.put(profile_root / f"profile-{i}")
    results = [None] * len(entries)
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs)
    try:
        futures = {}
        for i, (pdf, name, label) in enumerate(entries):
            futures[pool.submit(convert_one, pdf, out / "files" / label, args, runner, profiles,
                                sanitizer_env)] = (i, name)
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            i, name = futures[future]
            res = future.result()
            res.name = name
            results[i] = res
            state = "ok" if not res.failed else (res.status or res.office_error)
            print(f"[{done}/{len(entries)}] {name}: {state}", file=sys.stderr, flush=True)
    except BaseException:
        # Interrupted: the programs run in their own sessions and did not see the signal.
        runner.stop_all()
        pool.shutdown(wait=True, cancel_futures=True)
        raise
    finally:
        pool.shutdown(wait=True)
        shutil.rmtree(profile_root, ignore_errors=True)

    report = [table(results)]
    findings = [r for r in results if r.sanitizer]
    if findings:
        report.append("\nSanitizer reports (first lines):")
        for r in findings:
            report.append(f"\n{r.name}:\n```\n{r.sanitizer}\n```")
    text = "\n".join(report) + "\n"
    (out / "table.md").write_text(text)
    sys.stdout.write(text)
    failed = [r.name for r in results if r.failed]
    print(f"\nOutputs, logs and table.md: {out}", file=sys.stderr)
    if failed:
        print(f"{len(failed)} file(s) failed: {', '.join(failed)}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
