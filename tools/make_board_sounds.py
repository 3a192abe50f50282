#!/usr/bin/env python3
"""Writes the board's elimination sounds (assets/Music/Lop-*.wav).

Short bright plucks, rising with the size of the run: three bricks, four
bricks, five bricks. Standard library only; run from anywhere:
    python3 tools/make_board_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Music")


def pluck(notes, length=0.32, gap=0.045, volume=0.55):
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
            samples[start + i] += volume * envelope * tone / 1.35
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    return [s * scale for s in samples]


def write(name, samples):
    path = os.path.join(ROOT, name + ".wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))
    print("wrote", os.path.relpath(path))


def main():
    os.makedirs(ROOT, exist_ok=True)
    c5, e5, g5, c6, e6 = 523.25, 659.25, 783.99, 1046.5, 1318.5
    write("Lop-1", pluck([c5, e5, g5]))
    write("Lop-3", pluck([c5, e5, g5, c6]))
    write("Lop-4", pluck([c5, e5, g5, c6, e6], length=0.4))


if __name__ == "__main__":
    main()
