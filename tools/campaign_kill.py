#!/usr/bin/env python3
"""kill -9 at random moments, then check that nothing acknowledged is lost.

Each round starts the driver on a fresh data folder and kills it with SIGKILL at a random
moment of one of five kinds of work (round i does kind i mod 5):
  flush    loops of values that belong together (a counter, a value and a clock derived from
           it, a long text), each loop one flush;
  play     the same loops while layer 1 is played (swipes, frames, the stamina clock);
  startup  a first run acknowledges values and quits, the second is killed while it starts;
  talent   talent levels learned on the talent screen (the talent file rewritten each time);
  runsave  levels of layer 1 won in a row, each next level saving the run.
Then the folder is opened again: every acknowledged value must read back (a flush, a
learned level, a saved run), no store or file may have been moved aside, the start must
reach a usable screen and quit with 0, and no run may hang or crash.

    tools/campaign_kill.py --rounds 1000 [--jobs 8] [--binary build/dev/brickwave]
"""
import argparse
import json
import os
import random
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from campaign_common import (DEFAULT_BINARY, LEARN, ROOT, Game, Tally, log_in, moved_aside, open_talents,  # noqa: E402
                             reopen, run_parallel, talent_level)

KINDS = ("flush", "play", "startup", "talent", "runsave")
with open(os.path.join(ROOT, "assets", "Jsons", "LvDif.json"), encoding="utf-8") as table:
    LAYER_ONE_LEVELS = sum(1 for row in json.load(table) if row["layer"] == 1)
with open(os.path.join(ROOT, "assets", "Jsons", "Skill.json"), encoding="utf-8") as table:
    # Level n of the first talent costs the price of row 100 + n - 1.
    TALENT_PRICES = {row["id"]: row["cost"] for row in json.load(table)}
TALENT_PURSE = 10_000_000
CLOCK = 639_000_000_000_000_000


def campaign_values(i, rng):
    return {"Campaign.Count": i, "Campaign.Pair": i % 6, "Campaign.Clock": str(CLOCK + i),
            "Campaign.Text": "x" * rng.randint(0, 5000) + str(i)}


def flush_loop(game, rng, ack, steps=None, deadline=None):
    i = ack.get("count", 0)
    while (deadline is None or time.monotonic() < deadline) and (steps is None or steps > 0):
        i += 1
        values = campaign_values(i, rng)
        for key, value in values.items():
            game.ask({"cmd": "prefs.set", "key": key, "value": value})
        if rng.random() < 0.3:
            game.ask({"cmd": "frames", "n": rng.randint(1, 30)})
        if game.ask({"cmd": "prefs.flush"}).get("ok"):
            ack["count"] = i
        if steps is not None:
            steps -= 1


def start_layer_one(game):
    log_in(game)
    game.ask({"cmd": "layer.start", "layer": 1})
    for guide in ("GuidePop", "DrawGuidePop"):
        game.ask({"cmd": "advance", "seconds": 1})
        game.ask({"cmd": "click", "path": f"Canvas/Pop/{guide}(Clone)/Close"})
    game.ask({"cmd": "advance", "seconds": 1})


def play(game, rng, ack):
    start_layer_one(game)
    while True:
        x = rng.randint(100, 980)
        y = rng.randint(500, 1300)
        game.ask({"cmd": "swipe", "from": [x, y], "to": [x + rng.choice((-160, 160)), y], "frames": 10})
        game.ask({"cmd": "advance", "seconds": rng.uniform(0.1, 2)})
        flush_loop(game, rng, ack, steps=1)


def talent(game, rng, ack, data):
    log_in(game)
    game.ask({"cmd": "prefs.set", "key": "PlayerCoin", "value": TALENT_PURSE})
    if game.ask({"cmd": "prefs.flush"}).get("ok"):
        ack["purse"] = TALENT_PURSE
    open_talents(game)
    while True:
        game.ask({"cmd": "click", "path": LEARN})
        ack["talent"] = talent_level(data)
        game.ask({"cmd": "frames", "n": rng.randint(1, 5)})


def run_save(game, rng, ack):
    start_layer_one(game)
    for x in (0, 2, 4, 6):
        game.ask({"cmd": "board.change", "x": x, "y": 5, "spriteType": "column", "lv": 8})
    while True:
        game.ask({"cmd": "battle.start"})
        game.ask({"cmd": "advance", "seconds": rng.uniform(5, 30)})
        if game.ask({"cmd": "prefs.get", "key": "GameProgress"}).get("value") == 1:
            level = game.ask({"cmd": "prefs.get", "key": "GameProgressFieldModelLevel"}).get("value")
            if "the run could not be stored" not in json.dumps(game.ask({"cmd": "log", "count": 50})):
                ack["level"] = level


def first_run_then_start(binary, data, rng, ack, delay):
    game = Game(binary, data)
    flush_loop(game, rng, ack, steps=rng.randint(1, 5))
    game.quit()
    game = Game(binary, data)
    time.sleep(delay)
    return game


def check(binary, data, kind, ack, tally):
    result, faults = reopen(binary, data)
    for fault in faults:
        tally.add(fault, note=f"{kind} {data} exit={result['exit']} {result['stderr'][-300:]!r}")
    if faults:
        return
    dump = result["prefs"]
    for name, held in (("acked_flushes", "count"), ("acked_talents", "talent"), ("acked_saves", "level")):
        if ack.get(held):
            tally.add(name)
    if "count" in ack:
        count = dump.get("Campaign.Count")
        if not isinstance(count, int) or count < ack["count"]:
            tally.add("lost", note=f"{kind}: Campaign.Count {count} < acknowledged {ack['count']}")
        elif (dump.get("Campaign.Pair") != count % 6 or dump.get("Campaign.Clock") != str(CLOCK + count) or
              not str(dump.get("Campaign.Text", "")).endswith(str(count))):
            tally.add("corrupt", note=f"{kind}: the values of flush {count} are torn apart")
    if ack.get("talent") is not None:
        level = talent_level(data)
        if level is None or level < ack["talent"]:
            tally.add("lost", note=f"talent level {level} < acknowledged {ack['talent']}")
    if ack.get("purse") and talent_level(data) is not None:
        # Coins and levels are two stores: a kill between their writes must leave
        # neither coins spent without the level nor the level without its coins.
        level = talent_level(data)
        paid = sum(TALENT_PRICES.get(100 + n, 0) for n in range(level))
        if dump.get("PlayerCoin") != ack["purse"] - paid:
            tally.add("corrupt", note=f"talent level {level} paid {paid} but the purse holds {dump.get('PlayerCoin')}")
    if ack.get("level"):
        if dump.get("GameProgress") == 0 and ack["level"] == LAYER_ONE_LEVELS:
            pass  # the last level was won after the save: the win gives the record up
        elif dump.get("GameProgress") != 1 or dump.get("GameProgressFieldModelLevel", 0) < ack["level"]:
            tally.add("lost", note=f"saved run level {dump.get('GameProgressFieldModelLevel')} < {ack['level']}")
        else:
            resumed = Game(binary, data)
            try:
                resumed.ask({"cmd": "frames", "n": 3})
                if not resumed.ask({"cmd": "run.resume"}).get("ok"):
                    tally.add("blocked", note="the saved run does not resume")
            except (TimeoutError, EOFError):
                tally.add("hangs" if resumed.process.poll() is None else "crashes", note="resume")
            resumed.quit()
    talents = os.path.join(data, "JsonData")
    aside = moved_aside(data)
    leftovers = []
    if os.path.isdir(talents):
        aside += moved_aside(talents)
        leftovers = [name for name in os.listdir(talents) if ".tmp-" in name]
    if aside:
        tally.add("corrupt", note=f"{kind}: moved aside {aside}")
    if leftovers:
        tally.add("corrupt", note=f"{kind}: unfinished writes left {leftovers}")


def one_round(binary, seed, index, tally):
    rng = random.Random(seed * 1_000_003 + index)
    kind = KINDS[index % len(KINDS)]
    with tempfile.TemporaryDirectory(prefix="bw-kill-") as data:
        ack = {}
        delay = {"flush": (0.05, 1.5), "play": (1.0, 6.0), "startup": (0.0, 0.8), "talent": (1.0, 4.0),
                 "runsave": (3.0, 20.0)}[kind]
        if kind == "startup":
            game = first_run_then_start(binary, data, rng, ack, rng.uniform(*delay))
            game.kill()
        else:
            game = Game(binary, data)
            timer = threading.Timer(rng.uniform(*delay), game.process.kill)
            timer.start()
            try:
                if kind == "flush":
                    flush_loop(game, rng, ack)
                elif kind == "play":
                    play(game, rng, ack)
                elif kind == "talent":
                    talent(game, rng, ack, data)
                else:
                    run_save(game, rng, ack)
            except TimeoutError:
                tally.add("hangs", note=f"{kind}: no answer before the kill")
            except (EOFError, BrokenPipeError, OSError, ValueError):
                pass  # the kill
            timer.cancel()
            game.kill()
            if game.process.returncode not in (-9,):
                tally.add("crashes", note=f"{kind}: ended by itself with {game.process.returncode}")
        check(binary, data, kind, ack, tally)
        tally.add(kind)
        tally.add("rounds")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--binary", default=DEFAULT_BINARY)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    tally = Tally(*KINDS, "acked_flushes", "acked_talents", "acked_saves")
    run_parallel(args.rounds, args.jobs, lambda i: one_round(args.binary, args.seed, i, tally))
    return tally.report("kill campaign")


if __name__ == "__main__":
    sys.exit(main())
