#!/usr/bin/env python3
"""Mixes copies of the board's sound clips the way the sound device sums
simultaneous voices (plain addition, clamped to full scale) and prints the
share of samples that hit full scale.

Each mix is a list of clip:copies[@seconds]; the default mixes are the runs
of 3, 4 and 5 bricks (every brick of the run starts the run's clip at the same
instant) and an opening cascade whose scan finds runs of 3, 3 and 4 at once.
    python3 tools/measure_clipping.py
    python3 tools/measure_clipping.py "Lop-1:3" "Lop-1:6 Lop-3:4"
Standard library only.
"""
import os
import struct
import sys
import wave

MUSIC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Music")
FULL_SCALE = 32767

DEFAULT_MIXES = {
    "run of 3": "Lop-1:3",
    "run of 4": "Lop-3:4",
    "run of 5": "Lop-4:5",
    "opening cascade (3 + 3 + 4)": "Lop-1:6 Lop-3:4",
}


def read(name):
    with wave.open(os.path.join(MUSIC, name + ".wav"), "rb") as clip:
        if clip.getsampwidth() != 2:
            raise SystemExit(f"{name}: only 16-bit clips are measured")
        rate, channels = clip.getframerate(), clip.getnchannels()
        raw = clip.readframes(clip.getnframes())
    samples = struct.unpack(f"<{len(raw) // 2}h", raw)
    return rate, list(samples[::channels])


def parse(spec):
    voices = []
    for part in spec.split():
        name, _, rest = part.partition(":")
        copies, _, start = rest.partition("@")
        voices.append((name, int(copies or 1), float(start or 0)))
    return voices


def mix(spec):
    """(clipped share, peak of the unclamped sum in full scales) of one mix."""
    total, rate = [], None
    for name, copies, start in parse(spec):
        clip_rate, samples = read(name)
        if rate not in (None, clip_rate):
            raise SystemExit("clips of different rates cannot be mixed here")
        rate = clip_rate
        offset = int(start * rate)
        if len(total) < offset + len(samples):
            total.extend([0] * (offset + len(samples) - len(total)))
        for i, s in enumerate(samples):
            total[offset + i] += copies * s
    clipped = sum(1 for s in total if abs(s) >= FULL_SCALE)
    peak = max((abs(s) for s in total), default=0) / FULL_SCALE
    return clipped / max(1, len(total)), peak


def main(argv):
    mixes = {spec: spec for spec in argv} if argv else DEFAULT_MIXES
    for label, spec in mixes.items():
        share, peak = mix(spec)
        print(f"{label:32s} clipped {100 * share:6.2f} %   peak of the sum {peak:5.2f} x full scale")


if __name__ == "__main__":
    main(sys.argv[1:])
