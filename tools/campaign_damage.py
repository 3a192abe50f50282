#!/usr/bin/env python3
"""Damaged files: every file the game reads, flipped, cut, emptied or replaced by garbage.

A played data folder is made once (logged in, coins flushed, a talent learned, quit
cleanly, so the backups exist; a window.json beside). Then, one file at a time, for every
file of that folder and the configuration files under assets/config, each damage is
applied to a copy and the game started on it:
  - it must not crash or hang, and must start to a usable screen and quit with 0, except a
    damaged build.json, which must stop with 4 and a message (or start, when the damage
    left it valid);
  - every row of the store (and of its backup) gets a changed byte in its key and one after
    it, where SQLite's own checks do not look;
  - what the player had (the coins, the talent level) must still be there when the damaged
    file has a sound backup (the store, the talent file) or is not where it lives;
  - a damaged file the game replaced must be kept aside (".corrupt-", ".bad-", ".empty-")
    with its damaged bytes, never silently overwritten (a backup may simply be renewed).
window.json is read by the window only: with --display it is checked in a window run.

    tools/campaign_damage.py [--jobs 8] [--binary build/dev/brickwave] [--display :72]
"""
import argparse
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from campaign_common import (DEFAULT_BINARY, LEARN, ROOT, Game, Tally, log_in, open_talents,  # noqa: E402
                             reopen, run_parallel, talent_level)

COINS = 777
TALENT_PRICE = 80  # the first level of the first talent
SKIPPED = ("brickwave.log", "brickwave.lock", ".lock")


def prepare(binary, data):
    game = Game(binary, data)
    log_in(game)
    game.ask({"cmd": "prefs.set", "key": "PlayerCoin", "value": COINS + TALENT_PRICE})
    game.ask({"cmd": "prefs.flush"})
    open_talents(game)
    game.ask({"cmd": "click", "path": LEARN})
    game.ask({"cmd": "advance", "seconds": 1})
    coins = game.ask({"cmd": "prefs.get", "key": "PlayerCoin"}).get("value")
    if game.quit() != 0 or coins != COINS or talent_level(data) != 1:
        raise SystemExit(f"the played folder could not be made (coins {coins}, talent {talent_level(data)})")
    with open(os.path.join(data, "window.json"), "w") as f:
        json.dump({"width": 540, "height": 960}, f)


def damages(original, is_store, rng):
    """(name, bytes) for each way the file is damaged."""
    size = len(original)
    out = [("empty", b""), ("one-byte", original[:1]), ("half", original[:size // 2]), ("minus-1", original[:-1]),
           ("garbage", bytes(rng.randrange(256) for _ in range(max(size, 64)))),
           ("bad-utf8", b"\xff\xfe{\"\xc3\x28\":\"\xa0\xa1\"}"), ("huge-number", b'{"100":{"Id":100,"Lv":1e400}}'),
           ("deep", b"[" * 100000), ("nul", b"\0" * max(size, 16))]
    for n in range(4):
        flipped = bytearray(original)
        if flipped:
            at = rng.randrange(size)
            flipped[at] ^= 1 << rng.randrange(8)
        out.append((f"flip-{n}", bytes(flipped)))
    if is_store and size >= 100:
        for offset, value in ((18, 3), (19, 3), (47, 127), (47, 255), (16, 0), (17, 7), (56, 9)):
            changed = bytearray(original)
            changed[offset] = value
            out.append((f"header-{offset}-{value}", bytes(changed)))
        for page in range(1, size // 4096):
            changed = bytearray(original)
            at = page * 4096 + rng.randrange(4096)
            changed[at] ^= 0xFF
            out.append((f"page-{page}", bytes(changed)))
    return out


def row_damages(path, original):
    """One changed byte inside each row of a store, where SQLite's own checks do not look:
    the last byte of its key, and the byte after the key (its value, or its checksum when
    the value takes no bytes)."""
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro&immutable=1", uri=True)
        keys = [row[0] for row in db.execute("SELECT key FROM prefs")]
        db.close()
    except sqlite3.Error:
        return []
    out = []
    for key in keys:
        encoded = key.encode("utf-8")
        at = original.find(encoded)
        if not encoded or at < 0:
            continue
        for name, offset in (("key", at + len(encoded) - 1), ("value", at + len(encoded))):
            if offset < len(original):
                changed = bytearray(original)
                changed[offset] = (changed[offset] + 1) % 256
                out.append((f"{name}-byte-{key}", bytes(changed)))
    return out


def data_files(data):
    for folder, _, names in os.walk(data):
        for name in names:
            if not any(name.endswith(skip) for skip in SKIPPED):
                yield os.path.relpath(os.path.join(folder, name), data)


def kept(folder, relative, damaged):
    """A damaged file the game turned down is kept aside with its bytes.

    A file the game accepted (a flip in an unused part, a number that stays valid) may be
    written again; one it turned down names itself in the log, and then its damaged bytes
    must still be in place or in a copy kept beside it. An empty file has nothing to keep.
    """
    path = os.path.join(folder, relative)
    here = os.path.dirname(path)
    base = os.path.basename(path)
    candidates = [path] + [os.path.join(here, n) for n in os.listdir(here) if n.startswith(base + ".") and
                           any(mark in n for mark in (".corrupt-", ".bad-", ".empty-"))]
    for candidate in candidates:
        try:
            with open(candidate, "rb") as f:
                if f.read() == damaged:
                    return True
        except OSError:
            pass
    if not damaged:
        return True
    try:
        with open(os.path.join(folder, "brickwave.log"), encoding="utf-8", errors="replace") as log:
            return not any(base in line and ("[W]" in line or "[E]" in line) for line in log)
    except OSError:
        return True


def window_run(binary, folder, display):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    try:
        done = subprocess.run([binary, "--data-dir", folder, "--assets", os.path.join(ROOT, "assets"),
                               "--seconds", "1.5"], env=env, capture_output=True, timeout=60)
        return done.returncode, done.stderr
    except subprocess.TimeoutExpired:
        return None, b""


def one_case(binary, played, case, display, tally):
    relative, name, damaged = case
    label = f"{relative} {name}"
    with tempfile.TemporaryDirectory(prefix="bw-damage-") as work:
        data = os.path.join(work, "data")
        shutil.copytree(played, data)
        assets = None
        if relative.startswith("config/"):
            assets = os.path.join(work, "assets")
            os.makedirs(assets)
            for entry in os.listdir(os.path.join(ROOT, "assets")):
                if entry != "config":
                    os.symlink(os.path.join(ROOT, "assets", entry), os.path.join(assets, entry))
            shutil.copytree(os.path.join(ROOT, "assets", "config"), os.path.join(assets, "config"))
            target = os.path.join(assets, relative)
        else:
            target = os.path.join(data, relative)
        with open(target, "wb") as f:
            f.write(damaged)

        if relative == "window.json":
            if not display:
                return
            code, stderr = window_run(binary, data, display)
            if code is None:
                tally.add("hangs", note=label)
            elif code != 0:
                tally.add("crashes" if code not in (2, 3, 4, 5, 6, 7) else "blocked", note=f"{label}: exit {code}")
            if not kept(data, relative, damaged):
                tally.add("corrupt", note=f"{label}: the damaged file was replaced without a copy")
            tally.add("rounds")
            return

        result, faults = reopen(binary, data, assets=assets)
        if relative == "config/build.json" and result["exit"] == 4 and result["stderr"]:
            faults = []  # the documented answer to a bad configuration
            result["checked"] = False
        for fault in faults:
            tally.add(fault, note=f"{label}: exit={result['exit']} {result['stderr'][-200:]!r}")
        if not faults and result.get("checked", True):
            coins = result["prefs"].get("PlayerCoin")
            if coins != COINS:
                tally.add("lost", note=f"{label}: coins {coins}")
            if talent_level(data) != 1:
                tally.add("lost", note=f"{label}: talent level {talent_level(data)}")
        # A backup is only read when its file is bad; the next good save replaces it.
        replaceable = relative.startswith("config/") or relative.endswith(".bak")
        if not replaceable and not kept(data, relative, damaged):
            tally.add("corrupt", note=f"{label}: the damaged file was replaced without a copy")
        tally.add("rounds")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--binary", default=DEFAULT_BINARY)
    parser.add_argument("--display", default="", help="an X display for the window.json cases")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory(prefix="bw-damage-played-") as played:
        prepare(args.binary, played)
        cases = []
        for relative in sorted(data_files(played)):
            with open(os.path.join(played, relative), "rb") as f:
                original = f.read()
            is_store = relative.startswith("prefs.sqlite")
            for name, damaged in damages(original, is_store, rng):
                cases.append((relative, name, damaged))
            if is_store:
                cases.extend((relative, name, damaged)
                             for name, damaged in row_damages(os.path.join(played, relative), original))
        for relative in ("config/build.json", "config/sdk.json"):
            with open(os.path.join(ROOT, "assets", relative), "rb") as f:
                original = f.read()
            for name, damaged in damages(original, False, rng):
                cases.append((relative, name, damaged))
        print(f"damage: {len(cases)} cases over {len({c[0] for c in cases})} files: "
              + " ".join(sorted({c[0] for c in cases})))
        tally = Tally()
        run_parallel(len(cases), args.jobs, lambda i: one_case(args.binary, played, cases[i], args.display, tally))
    return tally.report("damaged-file campaign")


if __name__ == "__main__":
    sys.exit(main())
