#!/usr/bin/env python3
"""Measures the shipped tables with the balance bot and writes docs/balance.md.

Runs build/release/bw_balance (the bot, in-process and headless) for every layer
and each of the three strategies, seeded 1..N, in at most --jobs processes at once; collects one JSON line
per run; writes the report with a small SVG chart per layer (docs/balance/)
and the raw runs (docs/balance/runs.jsonl, so the report can be rewritten
with --from-runs without playing again).

    python3 tools/balance.py [--runs 200] [--jobs 4] [--bot build/release/bw_balance] [--layers 1,2,3]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DOCS = os.path.join(ROOT, "docs")
STRATEGIES = ("greedy", "novice", "random")
COLOURS = {"greedy": "#2f6fdf", "novice": "#3a9a4a", "random": "#e8873a"}
# Win % goals: the first layer for a newcomer, the last one still a challenge.
GOAL_FIRST = {"novice": 75.0, "greedy": 97.0}
GOAL_LAST_NOVICE = (20.0, 40.0)
GOAL_LAST_GREEDY = 60.0
GOAL_RANDOM = 10.0  # from layer 2 on
Z95 = 1.959964


def layer_count():
    with open(os.path.join(ROOT, "assets", "Jsons", "LvDif.json"), encoding="utf-8") as f:
        return max(row["layer"] for row in json.load(f))


def play(bot, layer, strategy, first, count):
    args = [bot, "--layer", str(layer), "--strategy", strategy, "--first-seed", str(first), "--runs", str(count),
            "--assets", os.path.join(ROOT, "assets")]
    out = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def percent(part, whole):
    return 100.0 * part / whole if whole else 0.0


def wilson(part, whole):
    """The 95 % interval of a share, in percent (Wilson's score interval)."""
    if not whole:
        return (0.0, 100.0)
    p = part / whole
    centre = (p + Z95 * Z95 / (2 * whole)) / (1 + Z95 * Z95 / whole)
    half = Z95 * ((p * (1 - p) / whole + Z95 * Z95 / (4 * whole * whole)) ** 0.5) / (1 + Z95 * Z95 / whole)
    return (100.0 * max(0.0, centre - half), 100.0 * min(1.0, centre + half))


def summarise(runs):
    wins = sum(r["end"] == "win" for r in runs)
    # Without the revive a revived run would have ended at its defeat.
    plain_wins = sum(r["end"] == "win" and not r.get("revived") for r in runs)
    levels = sorted({l["level"] for r in runs for l in r.get("levels", [])})
    by_level = []
    for level in levels:
        ends = [l for r in runs for l in r.get("levels", []) if l["level"] == level]
        cleared = [l for l in ends if l["cleared"]]
        by_level.append({
            "level": level,
            "reached": len(ends),
            "cleared": percent(len(cleared), len(runs)),
            "hp": statistics.mean(l["hpLeft"] for l in cleared) if cleared else 0.0,
        })
    return {
        "runs": len(runs),
        "win": percent(wins, len(runs)),
        "interval": wilson(wins, len(runs)),
        "plain_win": percent(plain_wins, len(runs)),
        "stuck": sum(r["end"] not in ("win", "lose") for r in runs),
        "revived": percent(sum(bool(r.get("revived")) for r in runs), len(runs)),
        "retries": sum(r.get("videoRetries", 0) for r in runs),
        "blind": sum(1 for r in runs for l in r.get("levels", []) if l["choices"] == 0),
        "seconds": statistics.median(r["gameSeconds"] for r in runs) if runs else 0.0,
        "levels": by_level,
    }


def chart(layer, summaries):
    """Share of runs that cleared each level (solid) and the home's hit points left
    after it (dashed, right axis), greedy in blue, novice in green and random in orange."""
    width, height, left, right, top, bottom = 420, 220, 44, 44, 24, 36
    levels = max((len(s["levels"]) for s in summaries.values()), default=1) or 1
    max_hp = max([l["hp"] for s in summaries.values() for l in s["levels"]] + [1.0])
    plot_w, plot_h = width - left - right, height - top - bottom

    def x_of(i):
        return left + (plot_w * (i + 0.5) / levels)

    def y_of(value, top_value):
        return top + plot_h * (1 - value / top_value)

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="11">',
             f'<rect width="{width}" height="{height}" fill="#ffffff"/>',
             f'<text x="{left}" y="15" font-size="12" font-weight="bold">Layer {layer}: cleared % and hit points '
             f'left by level</text>']
    for pct in (0, 50, 100):
        y = y_of(pct, 100)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#dddddd"/>')
        parts.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{pct}%</text>')
    parts.append(f'<text x="{width - right + 6}" y="{top + 4}">{max_hp:.0f} hp</text>')
    parts.append(f'<text x="{width - right + 6}" y="{top + plot_h + 4}">0 hp</text>')
    for i in range(levels):
        parts.append(f'<text x="{x_of(i):.1f}" y="{height - bottom + 16}" text-anchor="middle">{i + 1}</text>')
    for strategy, colour in COLOURS.items():
        s = summaries.get(strategy)
        if not s or not s["levels"]:
            continue
        cleared = " ".join(f'{x_of(i):.1f},{y_of(l["cleared"], 100):.1f}' for i, l in enumerate(s["levels"]))
        hp = " ".join(f'{x_of(i):.1f},{y_of(l["hp"], max_hp):.1f}' for i, l in enumerate(s["levels"]))
        parts.append(f'<polyline points="{cleared}" fill="none" stroke="{colour}" stroke-width="2.5"/>')
        parts.append(f'<polyline points="{hp}" fill="none" stroke="{colour}" stroke-width="1.5" '
                     f'stroke-dasharray="5 4"/>')
    for i, (strategy, colour) in enumerate(COLOURS.items()):
        parts.append(f'<text x="{left + 54 * i}" y="{height - 6}" fill="{colour}">{strategy}</text>')
    parts.append(f'<text x="{width - right}" y="{height - 6}" text-anchor="end" fill="#666666">level</text>')
    parts.append("</svg>\n")
    return "".join(parts)


def misses(layer, last, now, before):
    """The goals a layer misses, each in a few words; `before` is the previous layer's summaries."""
    g, n, r = now["greedy"], now["novice"], now["random"]
    out = []
    if layer == 1:
        if n["win"] < GOAL_FIRST["novice"]:
            out.append(f"novice under {GOAL_FIRST['novice']:.0f} %")
        if g["win"] < GOAL_FIRST["greedy"]:
            out.append(f"greedy under {GOAL_FIRST['greedy']:.0f} %")
    if before:
        for strategy in ("greedy", "novice"):
            if now[strategy]["interval"][0] > before[strategy]["interval"][1]:
                out.append(f"{strategy} easier than layer {layer - 1}")
    if layer == last:
        if not GOAL_LAST_NOVICE[0] <= n["win"] <= GOAL_LAST_NOVICE[1]:
            out.append(f"novice outside {GOAL_LAST_NOVICE[0]:.0f}–{GOAL_LAST_NOVICE[1]:.0f} %")
        if g["win"] < GOAL_LAST_GREEDY:
            out.append(f"greedy under {GOAL_LAST_GREEDY:.0f} %")
    if layer >= 2 and r["win"] >= GOAL_RANDOM:
        out.append(f"random {GOAL_RANDOM:.0f} % or more")
    if any(s["blind"] for s in now.values()):
        out.append("a level ended blind")
    if any(s["stuck"] for s in now.values()):
        out.append("a run got stuck")
    return out


def win_cell(s):
    low, high = s["interval"]
    return f"{s['win']:.1f} [{low:.0f}–{high:.0f}]"


def report(runs, elapsed):
    layers = sorted({r["layer"] for r in runs})
    last = layer_count()
    table = {(l, s): summarise([r for r in runs if r["layer"] == l and r["strategy"] == s])
             for l in layers for s in STRATEGIES}
    per_run = min(s["runs"] for s in table.values()) if table else 0
    lines = ["# Balance", "",
             "Generated by `python3 tools/balance.py`; do not edit. The balance bot plays whole runs of each layer "
             "in-process and headless, from the layer's first board (started with the driver's `layer.start`, "
             "past the two guide pages) to the win or lose pop, through the taps, swipes and button clicks a "
             "finger makes, with the starting hit points and no talents. **greedy** takes each turn the swap "
             "that best grows towers (merges first, longer runs, higher levels, lower rows), uses the swap and "
             "destroy items when they merge what no swipe can (at most 3 of each per run, from their video when "
             "none is owned), opens treasure chests at the level's last step and watches the revive video; "
             "**novice**, a newcomer, takes any swap that lines up three, else any two neighbours, never taps a "
             "chest or an item and watches the revive video; **random** makes any swap of two neighbouring "
             "plain bricks and gives up at the first defeat. A video refused in the ad service's cool-down is "
             "asked for again a second later. Runs are seeded 1..N, so the figures are re-made exactly.", "",
             f"Goals: layer 1 won by novice in at least {GOAL_FIRST['novice']:.0f} % and by greedy in at least "
             f"{GOAL_FIRST['greedy']:.0f} %; each later layer no easier than the one before for novice and "
             "greedy (a layer counts as easier when its 95 % interval lies wholly above the previous layer's); the last layer won by "
             f"novice in {GOAL_LAST_NOVICE[0]:.0f}–{GOAL_LAST_NOVICE[1]:.0f} % and by greedy in at least "
             f"{GOAL_LAST_GREEDY:.0f} %; random under {GOAL_RANDOM:.0f} % from layer 2 on; no level ends before "
             "the player has made a choice (\"blind\" counts levels that did) and no run gets stuck. Win % "
             "counts the revive as players get it; the 95 % interval is in brackets; \"no revive\" counts a "
             "revived run as lost.", "",
             "| layer | greedy win % | novice win % | random win % | greedy / novice no revive | "
             "revived greedy / novice | blind | stuck | median game s (greedy) | goal |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    before = None
    all_met = True
    for layer in layers:
        now = {s: table[(layer, s)] for s in STRATEGIES}
        missed = misses(layer, last, now, before)
        all_met &= not missed
        before = now
        g, n, r = now["greedy"], now["novice"], now["random"]
        lines.append(f"| {layer} | {win_cell(g)} | {win_cell(n)} | {r['win']:.1f} | "
                     f"{g['plain_win']:.1f} / {n['plain_win']:.1f} | {g['revived']:.1f} / {n['revived']:.1f} | "
                     f"{sum(s['blind'] for s in now.values())} | {sum(s['stuck'] for s in now.values())} | "
                     f"{g['seconds']:.0f} | {'met' if not missed else '**not met**: ' + ', '.join(missed)} |")
    all_met &= layers == list(range(1, last + 1))
    retries = sum(s["retries"] for s in table.values())
    lines += ["", f"Goal met for every layer: **{'yes' if all_met else 'no'}**.", "",
              f"{len(runs)} runs, {per_run} or more per layer and strategy; {retries} videos were refused in the "
              f"cool-down and asked for again. The last playing ({elapsed['runs']} runs) took "
              f"{elapsed['seconds']:.0f} s of wall time in {elapsed['jobs']} processes at a load average of "
              f"{elapsed['load']:.0f}.", ""]
    os.makedirs(os.path.join(DOCS, "balance"), exist_ok=True)
    for layer in layers:
        summaries = {s: table[(layer, s)] for s in STRATEGIES}
        name = f"layer{layer}.svg"
        with open(os.path.join(DOCS, "balance", name), "w", encoding="utf-8") as f:
            f.write(chart(layer, summaries))
        lines += [f"## Layer {layer}", "", f"![layer {layer}](balance/{name})", "",
                  "| level | " + " | ".join(f"{s} cleared % | {s} hp left" for s in STRATEGIES) + " |",
                  "|---|" + "---|---|" * len(STRATEGIES)]
        count = max(len(summaries[s]["levels"]) for s in STRATEGIES)
        for i in range(count):
            cells = []
            for s in STRATEGIES:
                levels = summaries[s]["levels"]
                l = levels[i] if i < len(levels) else {"cleared": 0, "hp": 0}
                cells.append(f"{l['cleared']:.1f} | {l['hp']:.1f}")
            lines.append(f"| {i + 1} | " + " | ".join(cells) + " |")
        lines.append("")
    with open(os.path.join(DOCS, "balance.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return all_met


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--jobs", type=int, default=4, help="bot processes at once (the machine may be shared)")
    parser.add_argument("--bot", default=os.path.join(ROOT, "build", "release", "bw_balance"))
    parser.add_argument("--layers", default="")
    parser.add_argument("--from-runs", action="store_true", help="rewrite the report from docs/balance/runs.jsonl")
    options = parser.parse_args()
    runs_file = os.path.join(DOCS, "balance", "runs.jsonl")
    started = time.monotonic()
    if options.from_runs:
        with open(runs_file, encoding="utf-8") as f:
            runs = [json.loads(line) for line in f]
    else:
        layers = [int(x) for x in options.layers.split(",")] if options.layers else range(1, layer_count() + 1)
        chunk = max(1, options.runs // 10)
        work = [(layer, strategy, first, min(chunk, options.runs - first + 1))
                for layer in layers for strategy in STRATEGIES for first in range(1, options.runs + 1, chunk)]
        with ThreadPoolExecutor(options.jobs) as pool:
            batches = list(pool.map(lambda w: play(options.bot, *w), work))
        runs = [r for batch in batches for r in batch]
        # Runs of layers not played again are kept: a layer's monsters are its own,
        # so re-playing the layers whose tables changed is enough.
        if options.layers and os.path.exists(runs_file):
            with open(runs_file, encoding="utf-8") as f:
                runs = [r for r in map(json.loads, f) if r["layer"] not in layers] + runs
        os.makedirs(os.path.dirname(runs_file), exist_ok=True)
        with open(runs_file, "w", encoding="utf-8") as f:
            for r in runs:
                f.write(json.dumps(r) + "\n")
    timing_file = os.path.join(DOCS, "balance", "timing.json")
    if options.from_runs:
        with open(timing_file, encoding="utf-8") as f:
            timing = json.load(f)
    else:
        timing = {"runs": len(work) and sum(w[3] for w in work), "seconds": time.monotonic() - started,
                  "jobs": options.jobs, "load": os.getloadavg()[0]}
        with open(timing_file, "w", encoding="utf-8") as f:
            json.dump(timing, f)
    met = report(runs, timing)
    print(f"wrote docs/balance.md: goal {'met' if met else 'not met'}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
