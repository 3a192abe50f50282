#!/usr/bin/env python3
"""Writes the battle's short sounds (assets/Music/*.wav): the shots of the
spear and missile towers (the arrow's "Shoot" and the chest's "TreasureOpen"
come with the game's other effects), a monster hit, a monster's death and the
home base hit, and the deaths of the kinds that go their own way: a frog's
croak, a golem's crystals shattering, a crab's bubbles and an imp's hiss of
flame.

Noise comes from a fixed-seed generator, so the files come out the same on
every run. Standard library only:  python3 tools/make_battle_sounds.py
"""
import math
import os
import random

from make_board_sounds import RATE, ROOT, write


def render(length, voice):
    return [voice(i / RATE) for i in range(int(RATE * length))]


def normalise(samples, peak=0.85):
    top = max(1e-6, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def attack(t, rise=0.003):
    return min(1.0, t / rise)


def noise_source(seed):
    rng = random.Random(seed)
    state = [0.0]

    def noise(smooth):
        # One-pole low-pass: smooth near 1 gives a darker noise.
        state[0] = smooth * state[0] + (1 - smooth) * rng.uniform(-1, 1)
        return state[0]

    return noise


def sweep(t, f0, f1, length):
    """Phase of a tone gliding exponentially from f0 to f1 over length."""
    k = math.log(f1 / f0) / length
    return 2 * math.pi * f0 * (math.exp(k * t) - 1) / k


def spear_shot():
    noise = noise_source(2)
    return render(0.22, lambda t: attack(t, 0.02) * noise(0.85) * math.sin(math.pi * min(1, t / 0.22))
                  + 0.25 * math.sin(sweep(t, 300, 900, 0.22)) * math.exp(-t * 12))


def missile_shot():
    noise = noise_source(3)
    return render(0.25, lambda t: attack(t) * (0.8 * math.sin(sweep(t, 180, 60, 0.25)) * math.exp(-t * 14)
                                               + 0.4 * noise(0.6) * math.exp(-t * 22)))


def monster_hit():
    noise = noise_source(4)
    return render(0.12, lambda t: attack(t) * (0.7 * math.sin(2 * math.pi * 220 * t) * math.exp(-t * 35)
                                               + 0.6 * noise(0.5) * math.exp(-t * 45)))


def monster_death():
    noise = noise_source(5)
    return render(0.4, lambda t: attack(t) * (0.6 * math.sin(sweep(t, 700, 120, 0.4)) * math.exp(-t * 6)
                                              + 0.5 * noise(0.4) * math.exp(-t * 14)))


def base_hit():
    noise = noise_source(6)
    return render(0.45, lambda t: attack(t) * (0.9 * math.sin(sweep(t, 110, 45, 0.45)) * math.exp(-t * 7)
                                               + 0.5 * noise(0.75) * math.exp(-t * 10)))


def frog_death():
    # Two falling croaks: a buzzy low tone pulsed at 30 Hz.
    def voice(t):
        croak = 0.0
        for start in (0.0, 0.16):
            u = t - start
            if 0 <= u < 0.14:
                croak += (math.sin(sweep(u, 260, 150, 0.14)) * (0.6 + 0.4 * math.sin(2 * math.pi * 30 * u))
                          * math.sin(math.pi * u / 0.14))
        return croak
    return render(0.32, voice)


def golem_death():
    # A rumble under bright glassy partials that ring out.
    noise = noise_source(7)
    partials = ((1870, 9), (2630, 12), (3310, 15), (4420, 20))
    return render(0.6, lambda t: attack(t) * (0.5 * noise(0.9) * math.exp(-t * 6)
                                              + sum(0.22 * math.sin(2 * math.pi * f * t) * math.exp(-t * d)
                                                    for f, d in partials)))


def crab_death():
    # Bubbles: short rising blips, one after another.
    starts = (0.0, 0.07, 0.12, 0.2, 0.26)

    def voice(t):
        out = 0.0
        for i, start in enumerate(starts):
            u = t - start
            if 0 <= u < 0.06:
                out += math.sin(sweep(u, 500 + 120 * i, 1300 + 200 * i, 0.06)) * math.sin(math.pi * u / 0.06)
        return out
    return render(0.34, voice)


def imp_death():
    # A hiss of flame with a falling squeal inside it.
    noise = noise_source(8)
    return render(0.45, lambda t: attack(t, 0.01) * (0.55 * noise(0.2) * math.exp(-t * 5)
                                                     + 0.4 * math.sin(sweep(t, 1400, 300, 0.45)) * math.exp(-t * 7)))


SOUNDS = {
    "ShootSpear": spear_shot,
    "ShootMissile": missile_shot,
    "MonsterHit": monster_hit,
    "MonsterDeath": monster_death,
    "BaseHit": base_hit,
    "FrogDeath": frog_death,
    "GolemDeath": golem_death,
    "CrabDeath": crab_death,
    "ImpDeath": imp_death,
}


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, make in SOUNDS.items():
        write(name, normalise(make()))


if __name__ == "__main__":
    main()
