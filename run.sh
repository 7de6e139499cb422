#!/usr/bin/env bash
# Installs what is missing, builds a Release build and converts the given PDFs
# (with no argument, the bundled sample) into ./out/, printing the output paths.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMALVO_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

files=("$@")
[[ ${#files[@]} -eq 0 ]] && files=(data/sample.pdf)
mkdir -p out
build/bin/pdf2word --force -o out "${files[@]}"
