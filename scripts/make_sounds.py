#!/usr/bin/env python3
"""Writes the program's sound effects (six for the program, the shutter for its capture helper) into resources/ (16-bit PCM, mono, 44.1 kHz).

Run from the repository root: python3 scripts/make_sounds.py
The output is deterministic, so the committed files can be made again byte for byte.
"""
import math
import os
import random
import struct
import wave

RATE = 44100
PEAK = 0.5  # about -6 dBFS


def envelope(t, length, attack, release):
    """Linear attack, then an exponential fall that reaches silence at the end."""
    if t < attack:
        return t / attack
    fall = math.exp(-(t - attack) / release)
    tail = max(0.0, 1.0 - max(0.0, t - (length - 0.01)) / 0.01)  # no click at the end
    return fall * tail


def sweep(f0, f1, length):
    """Phase of an exponential frequency sweep from f0 to f1, sample by sample."""
    phase, out = 0.0, []
    for i in range(int(length * RATE)):
        f = f0 * (f1 / f0) ** (i / (length * RATE))
        phase += 2 * math.pi * f / RATE
        out.append(phase)
    return out


def bip():
    n = 0.12
    return [math.sin(2 * math.pi * 1320 * i / RATE) * envelope(i / RATE, n, 0.004, 0.05)
            for i in range(int(n * RATE))]


def bop():
    n = 0.16
    return [(math.sin(p) + 0.25 * math.sin(2 * p)) * envelope(i / RATE, n, 0.006, 0.05)
            for i, p in enumerate(sweep(440, 260, n))]


def tic():
    n = 0.06
    rnd = random.Random(3)
    return [(0.6 * math.sin(2 * math.pi * 3200 * i / RATE) + 0.4 * rnd.uniform(-1, 1))
            * envelope(i / RATE, n, 0.0005, 0.006) for i in range(int(n * RATE))]


def msg():
    n = 0.55
    notes = [(0.0, 1318.5), (0.12, 1760.0)]  # E6 then A6, bell-like partials
    out = []
    for i in range(int(n * RATE)):
        t, s = i / RATE, 0.0
        for start, f in notes:
            if t >= start:
                u = t - start
                e = envelope(u, n - start, 0.003, 0.16)
                s += e * (math.sin(2 * math.pi * f * u) + 0.3 * math.sin(2 * math.pi * 2.76 * f * u) * math.exp(-u / 0.05))
        out.append(s)
    return out


def whit():
    """A whoosh: noise through a resonator whose pitch rises, swelling then fading."""
    n = 0.35
    rnd = random.Random(7)
    y1 = y2 = 0.0
    out = []
    for i in range(int(n * RATE)):
        t = i / RATE
        f = 600 * (3000 / 600) ** (t / n)
        r = 0.985
        a1, a2 = 2 * r * math.cos(2 * math.pi * f / RATE), -r * r
        y = rnd.uniform(-1, 1) * (1 - r) + a1 * y1 + a2 * y2
        y2, y1 = y1, y
        swell = math.sin(math.pi * t / n) ** 2
        out.append(y * swell)
    return out


def zoum():
    n = 0.45
    return [(math.sin(p) + 0.2 * math.sin(3 * p)) * math.sin(math.pi * i / (n * RATE)) ** 0.7
            for i, p in enumerate(sweep(180, 1600, n))]


def shutter():
    """The capture helper's shutter: two short bursts of noise, curtain opening then closing."""
    n = 0.2
    rnd = random.Random(11)
    out = []
    for i in range(int(n * RATE)):
        t = i / RATE
        s = 0.0
        for start in (0.0, 0.09):
            if t >= start:
                s += rnd.uniform(-1, 1) * envelope(t - start, n - start, 0.001, 0.012)
        out.append(s)
    return out


def write(path, samples):
    top = max(abs(s) for s in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(round(s / top * PEAK * 32767))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    for name, make in [("Bip", bip), ("Bop", bop), ("Tic", tic), ("Msg", msg), ("Whit", whit), ("Zoum", zoum),
                       ("Shutter", shutter)]:
        write(os.path.join(out, name + ".wav"), make())


if __name__ == "__main__":
    main()
