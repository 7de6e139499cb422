#!/usr/bin/env bash
# Converts real PDFs with pdf2word, opens each output (RTF, or .doc/.docx with --format) in LibreOffice (headless, back
# to PDF) and prints a Markdown table: converted or not, seconds, peak memory,
# pages in and out, and the share of the source's words found after the round trip.
#
# Usage: bench/corpus.sh [--pdf2word PATH] [--jobs N] [--out DIR] [--timeout S] [--format rtf|doc|docx] [FOLDER|FILE.pdf...]
#
# With no FOLDER, the PDFs of ../shared/corpus/peer next to the project; with
# folders or files, only those. Outputs, logs and table.md go to --out (default
# a fresh folder under $TMPDIR). Exit status 1 when a file failed to convert,
# crashed, raised a sanitizer report or could not be opened by LibreOffice.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")

usage() {
  sed -n '6p' "$0" | sed 's/^# //' >&2
  exit 2
}

pdf2word="$root/build/bin/pdf2word"
jobs=1
out=""
timeout=300
format=rtf
inputs=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --pdf2word) [[ $# -ge 2 ]] || usage; pdf2word=$2; shift 2 ;;
    --jobs) [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage; jobs=$2; shift 2 ;;
    --out) [[ $# -ge 2 ]] || usage; out=$2; shift 2 ;;
    --timeout) [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage; timeout=$2; shift 2 ;;
    --format) [[ $# -ge 2 && "$2" =~ ^(rtf|doc|docx)$ ]] || usage; format=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    --) shift; inputs+=("$@"); break ;;
    -*) echo "corpus: unknown option $1" >&2; usage ;;
    *) inputs+=("$1"); shift ;;
  esac
done

if [[ ${#inputs[@]} -eq 0 ]]; then
  peer="$root/../shared/corpus/peer"
  if [[ ! -d "$peer" ]]; then
    echo "corpus: the sample folder $peer is missing; name the folders to convert" >&2
    exit 2
  fi
  inputs=("$(cd "$peer" && pwd)")
fi

if [[ ! -x "$pdf2word" ]]; then
  echo "corpus: pdf2word is missing at $pdf2word" >&2
  echo "  build it first (./run.sh makes a Release build in build/) or pass --pdf2word PATH" >&2
  exit 2
fi
missing=()
for tool in python3 soffice pdfinfo pdftotext pdfimages; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ -x /usr/bin/time ]] || missing+=("/usr/bin/time")
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "corpus: missing programs: ${missing[*]}" >&2
  echo "  Debian packages: python3 libreoffice-writer-nogui poppler-utils time" >&2
  exit 2
fi

if [[ -z "$out" ]]; then
  out=$(mktemp -d "${TMPDIR:-/tmp}/pdf2word-corpus-XXXXXX")
fi

exec python3 "$here/corpus_report.py" --pdf2word "$pdf2word" --jobs "$jobs" --timeout "$timeout" \
  --format "$format" --out "$out" -- "${inputs[@]}"
