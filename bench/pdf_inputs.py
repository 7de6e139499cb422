"""The PDFs a benchmark script is given: files as they are, folders by their
PDFs in name order."""

import pathlib
import sys


def pdfs_of(inputs, program):
    """Paths of the PDFs named by `inputs`; exits with `program`'s name when one is missing."""
    found = []
    for item in inputs:
        path = pathlib.Path(item)
        if path.is_dir():
            found.extend(sorted(p for p in path.iterdir() if p.suffix.lower() == ".pdf"))
        elif path.is_file():
            found.append(path)
        else:
            sys.exit(f"{program}: {item}: no such file or folder")
    return found
