#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing when all are there.
# Usage: scripts/install-deps.sh [--test]   (--test adds what the tests need)
# LibreOffice Writer (headless), which writes the .doc and .docx outputs, is
# large; MALVO_WITHOUT_WORD=1 leaves it out where only RTF is wanted (never
# with --test: the tests need it). Any LibreOffice Writer counts: the
# packages libreoffice-writer or libreoffice-writer-nogui, or a soffice on the
# PATH; only where there is none is the headless one installed.
# Nothing is installed when apt would remove a package to do so: the script
# names the packages and stops.
set -euo pipefail

installed() {
  [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" == "install ok installed" ]]
}

packages=(
  cmake g++ make pkg-config
  libpoppler-private-dev libpoppler-dev
  ghostscript
  libfontconfig-dev libfreetype-dev
  fonts-liberation2 fonts-urw-base35 fonts-crosextra-carlito fonts-crosextra-caladea fonts-dejavu-core
  # Faces documents commonly need: Latin Modern (twin of TeX's Computer
  # Modern), Amiri and Noto (Arabic, Hebrew and other scripts), Noto CJK.
  fonts-lmodern fonts-hosny-amiri fonts-noto-core fonts-noto-cjk
  googletest libgtest-dev
  qt6-base-dev                    # the desktop program
  # Text recognition of scanned pages: Tesseract, its orientation data, and
  # the languages the settings offer (ocr/recognition_languages.cpp).
  libtesseract-dev tesseract-ocr-osd tesseract-ocr-eng tesseract-ocr-deu tesseract-ocr-fra
  tesseract-ocr-spa tesseract-ocr-ita tesseract-ocr-por tesseract-ocr-nld
  dpkg-dev file                   # cpack -G DEB
)
if [[ "${1:-}" == "--test" || "${MALVO_WITHOUT_WORD:-}" != 1 ]]; then
  if ! installed libreoffice-writer && ! installed libreoffice-writer-nogui && ! command -v soffice >/dev/null; then
    packages+=(libreoffice-writer-nogui)
  fi
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(poppler-utils python3 fonts-dejavu-extra libjpeg-dev libpng-dev)
fi

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
# A dry run first: a package that apt would remove to make room stays.
removals=$(LC_ALL=C apt-get install -s -y -q --no-install-recommends "${missing[@]}" | sed -n 's/^Remv \([^ ]*\).*/\1/p')
if [[ -n "$removals" ]]; then
  echo "install-deps: installing ${missing[*]} would remove installed packages:" $removals >&2
  echo "install-deps: nothing installed; install the missing packages in a way that keeps them" >&2
  exit 1
fi
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
