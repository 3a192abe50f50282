#!/usr/bin/env python3
"""The long monkey run: many seeds of `brickwave --monkey` side by side.

Each seed plays its own fresh data folder; a seed whose run breaks prints the step, the rule
and its last inputs (kept in the log folder given by --keep), and the summary counts it.

    tools/monkey_campaign.py --steps 100000 --seeds 1 2 3 4 5 [--binary build/release/brickwave]
                             [--jobs 5] [--keep /tmp/monkey-logs]

Prints one line per seed and then `steps seeds failures`; the exit code is 1 when a seed broke.
"""
import argparse, os, subprocess, sys, tempfile, time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_seed(binary, seed, steps, keep):
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix=f"brickwave-monkey-{seed}-") as data:
        game = subprocess.Popen([binary, "--monkey", "--seed", str(seed), "--steps", str(steps), "--data-dir", data,
                                 "--assets", os.path.join(ROOT, "assets")], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, errors="replace")
        output = []
        for line in game.stdout:
            output.append(line.rstrip("\n"))
            if "held so far" in line:  # a long run's progress, as it comes
                print(line.rstrip("\n"), flush=True)
        code = game.wait()
        log = os.path.join(data, "brickwave.log")
        if code != 0 and keep and os.path.exists(log):
            os.makedirs(keep, exist_ok=True)
            os.replace(log, os.path.join(keep, f"seed-{seed}.log"))
    return seed, code, "\n".join(output), time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "brickwave"))
    parser.add_argument("--steps", type=int, default=100_000)
    parser.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3, 4, 5])
    parser.add_argument("--jobs", type=int, default=5)
    parser.add_argument("--keep", help="folder for the logs of the seeds that broke")
    args = parser.parse_args()

    failures = 0
    steps = 0
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, code, output, seconds in pool.map(lambda s: run_seed(args.binary, s, args.steps, args.keep),
                                                    args.seeds):
            if code == 0:
                steps += args.steps
                print(f"seed {seed}: {args.steps} steps held in {seconds:.0f} s: {output.splitlines()[-1]}")
            else:
                failures += 1
                print(f"seed {seed}: BROKE (exit code {code}) after {seconds:.0f} s")
                print("\n".join("    " + line for line in output.strip().splitlines()[-60:]))
            sys.stdout.flush()
    print(f"steps {steps} seeds {len(args.seeds)} failures {failures}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
