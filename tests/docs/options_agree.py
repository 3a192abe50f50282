#!/usr/bin/env python3
"""The options --help prints, the manual page's OPTIONS and the README's option table name the
same long options, and the manual page carries the program's version.

Usage: options_agree.py GAME MANPAGE README"""
import re
import subprocess
import sys


def help_options(game):
    text = subprocess.run([game, "--help"], capture_output=True, text=True, check=True).stdout
    # Option lines start with the option: "  --frames N   Run ...", "  -h,--help  ...".
    return {m.group(1) for m in re.finditer(r"^\s+(?:-\w,)?(--[a-z][a-z-]*)", text, re.M)}


def man_options(manpage):
    text = open(manpage, encoding="utf-8").read()
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", text, re.M | re.S)
    if not section:
        sys.exit(f"{manpage}: no OPTIONS section")
    lines = section.group(1).splitlines()
    # The term of each entry is the line after .TP or .TQ.
    terms = [lines[i + 1] for i, line in enumerate(lines[:-1]) if line in (".TP", ".TQ")]
    return {"--" + m.replace("\\-", "-") for term in terms
            for m in re.findall(r"\\-\\-([a-z](?:[a-z]|\\-)*)", term)}


def readme_options(readme):
    text = open(readme, encoding="utf-8").read()
    table = re.search(r"^\| option \| meaning \|\n\|---\|---\|\n((?:\|.*\n)+)", text, re.M)
    if not table:
        sys.exit(f"{readme}: no option table")
    first_cells = [row.split("|")[1] for row in table.group(1).splitlines()]
    return {m for cell in first_cells for m in re.findall(r"--[a-z][a-z-]*", cell)}


def main():
    game, manpage, readme = sys.argv[1:4]
    wanted = help_options(game)
    if len(wanted) < 2:
        sys.exit("--help lists no options")
    failed = False
    for name, found in (("the manual page", man_options(manpage)), ("the README", readme_options(readme))):
        if missing := sorted(wanted - found):
            print(f"{name} lacks {', '.join(missing)}")
            failed = True
        if extra := sorted(found - wanted):
            print(f"{name} names {', '.join(extra)}, which --help does not list")
            failed = True
    version = subprocess.run([game, "--version"], capture_output=True, text=True, check=True).stdout.split()[1]
    header = open(manpage, encoding="utf-8").readline()
    if f'"Brickwave {version}"' not in header:
        print(f"the manual page's header is not of version {version}: {header.strip()}")
        failed = True
    if failed:
        sys.exit(1)
    print(f"{len(wanted)} options agree")


main()
