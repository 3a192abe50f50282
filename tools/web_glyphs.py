#!/usr/bin/env python3
"""Writes the characters the game can show: printable ASCII and every other
character of the given folders' files (the content tables, the sources' texts).
The browser build cuts its font down to them.

    tools/web_glyphs.py OUT FOLDER...
"""
import pathlib
import sys


def main():
    out, folders = pathlib.Path(sys.argv[1]), sys.argv[2:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in (".json", ".cpp", ".h") and path.is_file():
                chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0xA0)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("".join(sorted(chars)), encoding="utf-8")


if __name__ == "__main__":
    main()
