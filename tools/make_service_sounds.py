#!/usr/bin/env python3
"""Writes the game's music and its effect sounds as small OGG files
(assets/Music/*.ogg): the menu tune and the battle tune, each a seamless loop,
and the effects of the pops, the towers and the talent screen.

Everything is synthesised here from sine, triangle and noise voices with
simple envelopes; oggenc (Debian package vorbis-tools) compresses the result.
Run from anywhere:  python3 tools/make_service_sounds.py
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Music")
A4 = 440.0


def freq(note):
    """Semitones from A4 -> Hz."""
    return A4 * 2 ** (note / 12)


# Semitone offsets from A4 for the notes used below.
N = {name: i - 9 for i, name in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def note(name, octave):
    return freq(N[name] + 12 * (octave - 4))


def triangle(phase):
    x = phase % 1.0
    return 4 * x - 1 if x < 0.5 else 3 - 4 * x


def add_tone(buf, start, length, hz, volume, decay=3.0, attack=0.01, wave_kind="sine", wrap=False, bend=0.0):
    """Mixes one tone into `buf` from `start` seconds; `bend` glides the pitch
    by that factor over the note; with `wrap` the tail wraps to the start."""
    first = int(start * RATE)
    count = int(length * RATE)
    size = len(buf)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        release = min(1.0, (count - i) / (0.02 * RATE))
        f = hz * (1 + bend * t / length)
        phase += f / RATE
        if wave_kind == "sine":
            v = math.sin(2 * math.pi * phase) + 0.25 * math.sin(4 * math.pi * phase)
        elif wave_kind == "triangle":
            v = triangle(phase)
        else:  # a soft square for the battle's lead
            v = math.tanh(3 * math.sin(2 * math.pi * phase)) * 0.7
        index = first + i
        if index >= size:
            if not wrap:
                break
            index -= size
        buf[index] += volume * env * release * v


def add_noise(buf, start, length, volume, decay=30.0, seed=1):
    rnd = random.Random(seed)
    first = int(start * RATE)
    prev = 0.0
    for i in range(int(length * RATE)):
        if first + i >= len(buf):
            break
        t = i / RATE
        white = rnd.uniform(-1, 1)
        prev = 0.6 * prev + 0.4 * white  # a little darker than white noise
        buf[first + i] += volume * math.exp(-t * decay) * prev


def normalise(buf, peak=0.85):
    top = max(1e-6, max(abs(s) for s in buf))
    return [s * peak / top for s in buf]


def write_ogg(name, samples, quality=1):
    os.makedirs(ROOT, exist_ok=True)
    target = os.path.join(ROOT, name + ".ogg")
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, name + ".wav")
        with wave.open(wav_path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-o", target, wav_path], check=True)
    print("wrote", os.path.relpath(target), os.path.getsize(target), "bytes")


def music(bpm, bars, chords, melody, lead, bass_pattern, drums):
    beat = 60.0 / bpm
    length = bars * 4 * beat
    buf = [0.0] * int(length * RATE)
    for bar in range(bars):
        root, third, fifth = chords[bar % len(chords)]
        t0 = bar * 4 * beat
        # Pad: the chord, soft and long.
        for hz in (root * 2, third * 2, fifth * 2):
            add_tone(buf, t0, 4 * beat, hz, 0.06, decay=0.5, attack=0.15, wave_kind="triangle", wrap=True)
        for step, octave_up in bass_pattern:
            add_tone(buf, t0 + step * beat, beat * 0.9, root * (2 if octave_up else 1), 0.22, decay=4, wrap=True)
        for step, kind in drums:
            if kind == "kick":
                add_tone(buf, t0 + step * beat, 0.18, 110, 0.35, decay=18, attack=0.002, bend=-0.6)
            else:
                add_noise(buf, t0 + step * beat, 0.12, 0.12 if kind == "hat" else 0.25, decay=40 if kind == "hat" else 18,
                          seed=bar * 16 + int(step * 4))
    for start, dur, hz in melody:
        add_tone(buf, start * beat, dur * beat + 0.2, hz, 0.18, decay=2.2, wave_kind=lead, wrap=True)
    return normalise(buf, 0.7)


def menu_music():
    c, a, f, g = (note("C", 3), note("E", 3), note("G", 3)), (note("A", 2), note("C", 3), note("E", 3)), \
        (note("F", 2), note("A", 2), note("C", 3)), (note("G", 2), note("B", 2), note("D", 3))
    tune = [("E", 5, 0, 1), ("G", 5, 1, 1), ("C", 6, 2, 1.5), ("B", 5, 3.5, 0.5),
            ("A", 5, 4, 1), ("E", 5, 5, 1), ("C", 5, 6, 2),
            ("F", 5, 8, 1), ("A", 5, 9, 1), ("C", 6, 10, 1), ("A", 5, 11, 1),
            ("G", 5, 12, 1.5), ("F", 5, 13.5, 0.5), ("D", 5, 14, 2)]
    melody = []
    for repeat in range(2):
        for name, octave, start, dur in tune:
            melody.append((start + 16 * repeat, dur, note(name, octave)))
    return music(100, 8, [c, a, f, g], melody, "sine", [(0, False), (2, False), (3, True)],
                 [(0, "kick"), (2, "kick"), (1, "hat"), (3, "hat")])


def battle_music():
    am, f, c, g = (note("A", 2), note("C", 3), note("E", 3)), (note("F", 2), note("A", 2), note("C", 3)), \
        (note("C", 3), note("E", 3), note("G", 3)), (note("G", 2), note("B", 2), note("D", 3))
    riff = [("A", 4), ("C", 5), ("E", 5), ("A", 5), ("G", 5), ("E", 5), ("C", 5), ("E", 5)]
    melody = []
    chords = [am, f, c, g]
    for bar in range(8):
        shift = [0, -4, 3, -2][bar % 4]
        for i, (name, octave) in enumerate(riff):
            melody.append((bar * 4 + i * 0.5, 0.45, note(name, octave) * 2 ** (shift / 12)))
    return music(140, 8, chords, melody, "square", [(0, False), (0.5, True), (1, False), (1.5, True), (2, False),
                                                    (2.5, True), (3, False), (3.5, True)],
                 [(0, "kick"), (1, "snare"), (2, "kick"), (2.5, "kick"), (3, "snare")]
                 + [(s * 0.5, "hat") for s in range(8)])


def effect(length):
    return [0.0] * int(length * RATE)


def game_win():
    buf = effect(1.6)
    for i, (name, octave) in enumerate([("C", 5), ("E", 5), ("G", 5), ("C", 6)]):
        add_tone(buf, i * 0.12, 0.5, note(name, octave), 0.4, decay=4)
    for hz in (note("C", 6), note("E", 6), note("G", 6)):
        add_tone(buf, 0.5, 1.1, hz, 0.25, decay=2.5)
    return normalise(buf)


def game_end():
    buf = effect(1.5)
    for i, (name, octave) in enumerate([("G", 4), ("F#", 4), ("F", 4)]):
        add_tone(buf, i * 0.3, 0.45, note(name, octave), 0.4, decay=3, wave_kind="triangle")
    add_tone(buf, 0.9, 0.6, note("E", 4), 0.45, decay=2, wave_kind="triangle", bend=-0.05)
    return normalise(buf, 0.75)


def button_click():
    buf = effect(0.09)
    add_tone(buf, 0, 0.08, 1400, 0.5, decay=60, attack=0.001)
    add_noise(buf, 0, 0.03, 0.2, decay=120)
    return normalise(buf, 0.7)


def shoot():
    buf = effect(0.22)
    add_tone(buf, 0, 0.2, 1500, 0.5, decay=14, attack=0.002, wave_kind="square", bend=-0.7)
    add_noise(buf, 0, 0.06, 0.25, decay=60, seed=7)
    return normalise(buf, 0.6)


def treasure_open():
    buf = effect(1.1)
    add_noise(buf, 0, 0.08, 0.3, decay=40, seed=3)  # the lid
    for i, (name, octave) in enumerate([("G", 5), ("C", 6), ("E", 6), ("G", 6), ("C", 7)]):
        add_tone(buf, 0.08 + i * 0.07, 0.6, note(name, octave), 0.25, decay=5)
    return normalise(buf, 0.75)


def skill_up():
    buf = effect(0.8)
    for i, (name, octave) in enumerate([("D", 5), ("F#", 5), ("A", 5), ("D", 6)]):
        add_tone(buf, i * 0.08, 0.45, note(name, octave), 0.35, decay=5)
    return normalise(buf, 0.75)


def coin_short():
    buf = effect(0.5)
    add_tone(buf, 0, 0.18, note("D#", 3), 0.5, decay=6, wave_kind="square")
    add_tone(buf, 0.2, 0.26, note("C", 3), 0.5, decay=6, wave_kind="square")
    return normalise(buf, 0.6)


def main():
    write_ogg("MenuBgm", menu_music())
    write_ogg("BattleBgm", battle_music())
    write_ogg("GameWin", game_win(), 2)
    write_ogg("GameEnd", game_end(), 2)
    write_ogg("BtnClick", button_click(), 2)
    write_ogg("Shoot", shoot(), 2)
    write_ogg("TreasureOpen", treasure_open(), 2)
    write_ogg("SkillUp", skill_up(), 2)
    write_ogg("CoinShort", coin_short(), 2)


if __name__ == "__main__":
    main()
