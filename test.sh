#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh --test
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMALVO_SANITIZE=ON -DMALVO_WERROR=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks of the libraries used, not of the program (see the file).
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
cd build-asan
ctest --output-on-failure -j"$(nproc)" "$@"
