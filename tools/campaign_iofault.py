#!/usr/bin/env python3
"""Disk failures on purpose: write, pwrite, fsync, fdatasync or ftruncate fails at the N-th call.

The shim tools/iofault/iofault.c (built here with cc) is preloaded into the game; it counts
those calls on files in the data folder and makes call N fail with EIO or ENOSPC (once, or
from N on with --sticky). A first run without the shim acknowledges values and quits; the
faulted run starts on that folder, flushes three loops of values that belong together,
leaves one more pending and quits. The campaign sweeps N over every counted call of that
run, for both errors, once and sticky. It checks that
  - a flush during which the store's journal could not be written or synced answers
    failed (a success then counts as lost: "false_ok"),
  - the game ends with 0 only when the last values were saved, else 7 (or, when the store
    could not even be opened, 5), never a crash or a hang,
  - a clean start afterwards reads every acknowledged value and the earlier data, moves
    nothing aside and reaches a usable screen.

    tools/campaign_iofault.py [--jobs 8] [--binary build/dev/brickwave]
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from campaign_common import DEFAULT_BINARY, ROOT, Game, Tally, moved_aside, reopen, run_parallel  # noqa: E402

CLOCK = 639_000_000_000_000_000
BASE = 1000
LOOPS = 3


def build_shim(out_dir):
    shim = os.path.join(out_dir, "iofault.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", shim, os.path.join(ROOT, "tools", "iofault", "iofault.c"),
                    "-ldl"], check=True)
    return shim


def values(i):
    return {"Campaign.Count": i, "Campaign.Pair": i % 6, "Campaign.Clock": str(CLOCK + i),
            "Campaign.Text": "y" * (300 * (i % 7)) + str(i)}


def set_values(game, i):
    for key, value in values(i).items():
        game.ask({"cmd": "prefs.set", "key": key, "value": value})


def prepare(binary, data):
    game = Game(binary, data)
    set_values(game, BASE)
    ok = game.ask({"cmd": "prefs.flush"}).get("ok")
    if game.quit() != 0 or not ok:
        raise SystemExit("the first run without faults failed")


def report_lines(report):
    try:
        with open(report, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except OSError:
        return []


def commit_fault(lines):
    """A failed call that belongs to a commit: the store's journal written or synced."""
    return any(line.split()[2].endswith("prefs.sqlite-wal") for line in lines if len(line.split()) >= 3)


def faulted_run(binary, data, env, report, tally, case):
    """Runs the faulted session; returns the count that must read back afterwards."""
    acknowledged = BASE
    game = Game(binary, data, env)
    try:
        game.ask({"cmd": "frames", "n": 2})
        for loop in range(1, LOOPS + 1):
            set_values(game, BASE + loop)
            before = len(report_lines(report))
            ok = game.ask({"cmd": "prefs.flush"}).get("ok")
            during = report_lines(report)[before:]
            if ok and commit_fault(during):
                tally.add("false_ok", note=f"{case}: flush answered ok after {during}")
                tally.add("lost")
            if ok:
                acknowledged = BASE + loop
        set_values(game, BASE + LOOPS + 1)
    except TimeoutError:
        game.kill()
        tally.add("hangs", note=case)
        return acknowledged
    except (EOFError, BrokenPipeError):
        pass
    code = game.quit()
    if code is None:
        tally.add("hangs", note=f"{case}: quit")
    elif code == 0:
        acknowledged = BASE + LOOPS + 1  # exit 0 says the last values were saved
    elif code in (5, 7):
        tally.add(f"exit{code}")
    else:
        tally.add("crashes", note=f"{case}: exit {code} {game.stderr[-300:]!r}")
    return acknowledged


def one_case(binary, shim, call, errno_name, sticky, tally):
    case = f"N={call} {errno_name}{' sticky' if sticky else ''}"
    with tempfile.TemporaryDirectory(prefix="bw-iofault-") as data:
        prepare(binary, data)
        report = os.path.join(os.path.dirname(data), os.path.basename(data) + ".report")
        env = {"LD_PRELOAD": shim, "IOFAULT_DIR": os.path.realpath(data), "IOFAULT_AT": str(call),
               "IOFAULT_ERRNO": errno_name, "IOFAULT_STICKY": "1" if sticky else "0", "IOFAULT_REPORT": report}
        acknowledged = faulted_run(binary, data, env, report, tally, case)
        if report_lines(report):
            tally.add("faulted")
        result, faults = reopen(binary, data)
        for fault in faults:
            tally.add(fault, note=f"{case}: reopen exit={result['exit']}")
        if not faults:
            count = result["prefs"].get("Campaign.Count")
            if not isinstance(count, int) or count < acknowledged:
                tally.add("lost", note=f"{case}: Campaign.Count {count} < acknowledged {acknowledged}")
            elif result["prefs"].get("Campaign.Clock") != str(CLOCK + count):
                tally.add("corrupt", note=f"{case}: values of flush {count} torn apart")
        if moved_aside(data):
            tally.add("corrupt", note=f"{case}: moved aside {moved_aside(data)}")
        try:
            os.remove(report)
        except OSError:
            pass
        tally.add("rounds")


def count_calls(binary, shim):
    with tempfile.TemporaryDirectory(prefix="bw-iofault-") as data:
        prepare(binary, data)
        report = data + ".count"
        env = {"LD_PRELOAD": shim, "IOFAULT_DIR": os.path.realpath(data), "IOFAULT_AT": "0", "IOFAULT_REPORT": report}
        tally = Tally("false_ok", "faulted", "exit5", "exit7")
        faulted_run(binary, data, env, report, tally, "count")
        lines = report_lines(report)
        os.remove(report)
        return int(lines[-1].split()[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--binary", default=DEFAULT_BINARY)
    parser.add_argument("--sample", type=int, default=0, help="only this many values of N, picked at random")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="bw-iofault-shim-") as build:
        shim = build_shim(build)
        total = count_calls(args.binary, shim)
        calls = list(range(1, total + 1))
        if args.sample and args.sample < total:
            calls = sorted(random.Random(1).sample(calls, args.sample))
        print(f"iofault: {total} counted calls in the faulted run; sweeping {len(calls)} of them x 4")
        cases = [(n, e, s) for n in calls for e in ("EIO", "ENOSPC") for s in (False, True)]
        tally = Tally("false_ok", "faulted", "exit5", "exit7")
        run_parallel(len(cases), args.jobs, lambda i: one_case(args.binary, shim, *cases[i], tally))
    return tally.report("iofault campaign")


if __name__ == "__main__":
    sys.exit(main())
