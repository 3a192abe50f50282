#!/usr/bin/env python3
"""Writes the board's sounds (assets/Music/*.wav).

Elimination plucks, rising with the size of the run: three bricks (Lop-1),
four (Lop-3), five (Lop-4). The board starts the run's pluck once for every
brick of the run, all at the same instant, so the copies add up exactly: each
pluck is mastered to peak at ELIMINATION_PEAK, which keeps five of them below
full scale. The runs open on different notes, so plucks of different runs that
start together do not stack their peaks.

Small cues: Swish (two bricks swap), Land (bricks settle after a fall; played
once for all the bricks landing together) and Dim (the board dims when the
player's turn ends).
Standard library only; run from anywhere:
    python3 tools/make_board_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Music")
COPIES_AT_ONCE = 5
ELIMINATION_PEAK = 0.89 / COPIES_AT_ONCE  # five aligned copies peak at -1 dBFS


def master(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def pluck(notes, length=0.32, gap=0.045):
    """A little arpeggio of decaying sine-plus-overtone tones."""
    total = int(RATE * (length + gap * (len(notes) - 1)))
    samples = [0.0] * total
    for index, freq in enumerate(notes):
        start = int(RATE * gap * index)
        for i in range(int(RATE * length)):
            if start + i >= total:
                break
            t = i / RATE
            envelope = math.exp(-t * 11.0) * min(1.0, t * 400.0)
            tone = math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(4 * math.pi * freq * t)
            samples[start + i] += envelope * tone
    return master(samples, ELIMINATION_PEAK)


def swish(length=0.16):
    """Noise through a resonant band-pass that sweeps up: air moved by a quick slide."""
    rng = random.Random(7)
    out, low, band = [], 0.0, 0.0
    count = int(RATE * length)
    for i in range(count):
        p = i / count
        centre = 900 + 3200 * p
        f = 2 * math.sin(math.pi * centre / RATE)
        q = 0.35
        noise = rng.uniform(-1, 1)
        high = noise - low - q * band
        band += f * high
        low += f * band
        envelope = math.sin(math.pi * p) ** 1.5
        out.append(band * envelope)
    return master(out, 0.3)


def tick(length=0.06):
    """A soft wooden knock: a low sine with a fast decay and a click of noise."""
    rng = random.Random(3)
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        body = math.sin(2 * math.pi * 320 * t) * math.exp(-t * 70)
        click = rng.uniform(-1, 1) * math.exp(-t * 900) * 0.4
        out.append((body + click) * min(1.0, t * 2000))
    return master(out, 0.25)


def dim(length=0.55):
    """A low falling sweep that fades: the lights go down for the battle."""
    out, phase = [], 0.0
    count = int(RATE * length)
    for i in range(count):
        p = i / count
        freq = 330 * (1 - 0.45 * p)
        phase += 2 * math.pi * freq / RATE
        envelope = min(1.0, p * 25) * (1 - p) ** 2
        out.append((math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)) * envelope)
    return master(out, 0.3)


def write(name, samples):
    path = os.path.join(ROOT, name + ".wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))
    print("wrote", os.path.relpath(path))


def main():
    os.makedirs(ROOT, exist_ok=True)
    c5, d5, e5, g5, a5, c6, d6, e6, g6 = 523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1174.66, 1318.5, 1567.98
    write("Lop-1", pluck([c5, e5, g5]))
    write("Lop-3", pluck([d5, g5, a5, d6]))
    write("Lop-4", pluck([e5, g5, c6, e6, g6], length=0.4))
    write("Swish", swish())
    write("Land", tick())
    write("Dim", dim())


if __name__ == "__main__":
    main()
