#!/usr/bin/env python3
"""kill -9 at random moments of flush loops and play, then check the store.

Each round starts the game's driver on a data folder, runs a loop of writes and flushes
(coins, stamina and its clock, a long text), kills the process with SIGKILL after a random
delay, and reopens the folder: every value whose flush was acknowledged must read back,
the store must open without being moved aside, and no run may hang or crash.

    tools/campaign_kill.py --rounds 1000 [--binary build/dev/brickwave]
"""
import argparse, json, os, random, select, signal, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start(binary, data):
    return subprocess.Popen([binary, "--headless", "--drive", "--data-dir", data, "--assets",
                             os.path.join(ROOT, "assets")], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, bufsize=0)


def ask(game, command, timeout=20):
    game.stdin.write((json.dumps(command) + "\n").encode())
    ready, _, _ = select.select([game.stdout], [], [], timeout)
    if not ready:
        raise TimeoutError(command)
    line = game.stdout.readline()
    if not line:
        raise EOFError(command)
    return json.loads(line)


def one_round(binary, rng, stats):
    with tempfile.TemporaryDirectory() as data:
        acknowledged = {}
        game = start(binary, data)
        deadline = time.monotonic() + rng.uniform(0.05, 1.5)
        try:
            i = 0
            while time.monotonic() < deadline:
                i += 1
                values = {"PlayerCoin": i, "Strength": i % 6, "GetStrTime": str(639_000_000_000_000_000 + i),
                          "GameProgress": "x" * rng.randint(0, 5000) + str(i)}
                for key, value in values.items():
                    ask(game, {"cmd": "prefs.set", "key": key, "value": value})
                if rng.random() < 0.3:
                    ask(game, {"cmd": "frames", "n": rng.randint(1, 30)})
                if ask(game, {"cmd": "prefs.flush"}).get("ok"):
                    acknowledged = values
        except (TimeoutError, EOFError, BrokenPipeError):
            stats["hangs" if game.poll() is None else "crashes"] += 1
        game.send_signal(signal.SIGKILL)
        game.wait()

        check = start(binary, data)
        try:
            dump = ask(check, {"cmd": "prefs.dump"})["prefs"]
            ask(check, {"cmd": "quit"})
            check.wait(timeout=20)
        except Exception:
            stats["blocked"] += 1
            check.kill()
            return
        if acknowledged:
            coins = dump.get("PlayerCoin")
            # The acknowledged flush, or a later one that landed before the kill.
            if not isinstance(coins, int) or coins < acknowledged["PlayerCoin"]:
                stats["lost"] += 1
            elif dump.get("Strength") != coins % 6 or dump.get("GetStrTime") != str(639_000_000_000_000_000 + coins):
                stats["corrupt"] += 1  # values of one flush torn apart
        if any(name.startswith("prefs.sqlite.corrupt") for name in os.listdir(data)):
            stats["corrupt"] += 1
        if check.returncode not in (0,):
            stats["crashes"] += 1
        stats["rounds"] += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=1000)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "dev", "brickwave"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    stats = dict(rounds=0, lost=0, corrupt=0, blocked=0, crashes=0, hangs=0)
    for _ in range(args.rounds):
        one_round(args.binary, rng, stats)
    print(" ".join(f"{k}={v}" for k, v in stats.items()))
    return 0 if all(stats[k] == 0 for k in ("lost", "corrupt", "blocked", "crashes", "hangs")) else 1


if __name__ == "__main__":
    sys.exit(main())
