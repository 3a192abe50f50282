#!/usr/bin/env python3
"""Power cuts: images of the data folder taken during writes, each opened and checked.

A driver session flushes loops of values that belong together (a counter, a value and a
clock derived from it, a long text). At random moments, often while a flush is under way,
the game is frozen with SIGSTOP and the data folder is copied, the way a power cut would
find it: the store, its write-ahead log and the backup, without the shared-memory index
and the lock, which do not outlive a power cut. Writes that were not yet acknowledged may
also not have reached the disk, so each image is opened again with its log cut at every
frame boundary past the last acknowledged flush and inside frames (all of them up to
--cuts per image, else a random choice). Every opening must read at least the
acknowledged loop, whole, move nothing aside and reach a usable screen.

    tools/campaign_powercut.py [--images 150] [--jobs 8] [--binary build/dev/brickwave]
"""
import argparse
import os
import random
import shutil
import signal
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from campaign_common import DEFAULT_BINARY, Game, Tally, moved_aside, reopen, run_parallel  # noqa: E402

CLOCK = 639_000_000_000_000_000
WAL_HEADER = 32
FRAME_HEADER = 24


def values(i, rng):
    return {"Campaign.Count": i, "Campaign.Pair": i % 6, "Campaign.Clock": str(CLOCK + i),
            "Campaign.Text": "z" * rng.randint(0, 9000) + str(i)}


def wal_size(data):
    try:
        return os.path.getsize(os.path.join(data, "prefs.sqlite-wal"))
    except OSError:
        return 0


def take_image(data, into):
    os.makedirs(into)
    for name in os.listdir(data):
        source = os.path.join(data, name)
        if name.endswith("-shm") or name.endswith(".lock") or name == "brickwave.lock":
            continue
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(into, name))
        elif os.path.isfile(source):
            shutil.copy2(source, os.path.join(into, name))


def cut_points(image, acknowledged_size, limit, rng):
    """Lengths to cut the image's log at: frame boundaries and inside frames, past the acknowledged part."""
    wal = os.path.join(image, "prefs.sqlite-wal")
    size = wal_size(image)
    if size <= WAL_HEADER:
        return [size]
    with open(wal, "rb") as f:
        page_size = struct.unpack(">I", f.read(WAL_HEADER)[8:12])[0]
    frame = FRAME_HEADER + page_size
    start = max(acknowledged_size, WAL_HEADER)
    points = set()
    boundary = WAL_HEADER
    while boundary <= size:
        if boundary >= start:
            points.update({boundary, boundary + 1, boundary + FRAME_HEADER, boundary + FRAME_HEADER + page_size // 2})
        boundary += frame
    points = sorted(p for p in points if start <= p <= size) or [size]
    if len(points) > limit:
        points = sorted(rng.sample(points, limit - 1)) + [size]
    return points


def session(binary, work, index, rng, images):
    """One driver session: flush loops, frozen now and then to take an image."""
    data = os.path.join(work, "data")
    os.makedirs(data)
    game = Game(binary, data)
    acknowledged = (0, 0)  # count, log size after its flush
    taken = 0
    i = 0
    try:
        while taken < images:
            i += 1
            for key, value in values(i, rng).items():
                game.ask({"cmd": "prefs.set", "key": key, "value": value})
            game.send({"cmd": "prefs.flush"})
            if rng.random() < 0.5:
                time.sleep(rng.uniform(0, 0.004))
                os.kill(game.process.pid, signal.SIGSTOP)
                image = os.path.join(work, f"image-{taken}")
                take_image(data, image)
                os.kill(game.process.pid, signal.SIGCONT)
                yield image, acknowledged
                taken += 1
            if game.answer().get("ok"):
                acknowledged = (i, wal_size(data))
    finally:
        game.kill()


def check_image(binary, image, acknowledged, limit, rng, tally, name):
    count, size = acknowledged
    for cut in cut_points(image, size, limit, rng):
        trial = image + f"-cut{cut}"
        shutil.copytree(image, trial)
        wal = os.path.join(trial, "prefs.sqlite-wal")
        if os.path.exists(wal):
            os.truncate(wal, cut)
        result, faults = reopen(binary, trial)
        for fault in faults:
            tally.add(fault, note=f"{name} cut {cut}: exit={result['exit']} {result['stderr'][-300:]!r}")
        if not faults:
            dump = result["prefs"]
            got = dump.get("Campaign.Count", 0)
            if count and (not isinstance(got, int) or got < count):
                tally.add("lost", note=f"{name} cut {cut}: Campaign.Count {got} < acknowledged {count}")
            elif got and (dump.get("Campaign.Pair") != got % 6 or dump.get("Campaign.Clock") != str(CLOCK + got) or
                          not str(dump.get("Campaign.Text", "")).endswith(str(got))):
                tally.add("corrupt", note=f"{name} cut {cut}: values of flush {got} torn apart")
        if moved_aside(trial):
            tally.add("corrupt", note=f"{name} cut {cut}: moved aside {moved_aside(trial)}")
        tally.add("opened")
        shutil.rmtree(trial, ignore_errors=True)


def one_session(binary, seed, index, per_session, limit, tally):
    rng = random.Random(seed * 7919 + index)
    with tempfile.TemporaryDirectory(prefix="bw-power-") as work:
        images = list(session(binary, work, index, rng, per_session))
        for n, (image, acknowledged) in enumerate(images):
            check_image(binary, image, acknowledged, limit, rng, tally, f"session {index} image {n}")
            tally.add("rounds")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--images", type=int, default=150)
    parser.add_argument("--per-session", type=int, default=10)
    parser.add_argument("--cuts", type=int, default=6, help="openings per image at most")
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--binary", default=DEFAULT_BINARY)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    tally = Tally("opened")
    sessions = max(1, args.images // args.per_session)
    run_parallel(sessions, args.jobs,
                 lambda i: one_session(args.binary, args.seed, i, args.per_session, args.cuts, tally))
    return tally.report("power-cut campaign")


if __name__ == "__main__":
    sys.exit(main())
