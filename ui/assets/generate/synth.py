# SPDX-License-Identifier: GPL-3.0-or-later
"""A tiny additive synthesiser for the trainer's feedback sounds: bell and
pluck voices, filtered noise and a small room reverb. Pure Python, seeded,
so the clips come out the same on every run."""
import math
import random


def silence(n):
    return [0.0] * n


def add(dst, src, at=0, gain=1.0):
    for i, v in enumerate(src):
        j = at + i
        if j >= len(dst):
            break
        dst[j] += v * gain
    return dst


def taper(x, rate, seconds=0.012):
    """Ends a note smoothly: a note cut off while it still sounds clicks."""
    n = min(len(x), int(rate * seconds))
    for i in range(n):
        x[len(x) - n + i] *= 0.5 * (1 + math.cos(math.pi * (i + 1) / n))
    return x


def bell(rate, freq, length, decay=0.35, bright=1.0):
    """A soft bell: a few partials with slightly inharmonic ratios; the upper
    partials die away faster, which is what makes it sound struck."""
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45 * bright, 1.8), (3.01, 0.22 * bright, 2.7),
                (4.16, 0.12 * bright, 3.6), (5.43, 0.06 * bright, 4.5)]
    n = int(rate * length)
    out = [0.0] * n
    attack = max(1, int(rate * 0.004))
    for ratio, amp, speed in partials:
        f = freq * ratio
        if f >= rate / 2:
            continue
        w = 2 * math.pi * f / rate
        k = 1.0 / (decay * rate / speed)
        for i in range(n):
            env = math.exp(-i * k) * (i / attack if i < attack else 1.0)
            out[i] += amp * env * math.sin(w * i)
    return taper(out, rate)


def blip(rate, f0, f1, length, decay):
    """A sine whose pitch glides from f0 to f1, with a quick attack."""
    n = int(rate * length)
    out = [0.0] * n
    phase = 0.0
    attack = max(1, int(rate * 0.006))
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        phase += 2 * math.pi * f / rate
        env = math.exp(-i / (decay * rate)) * (i / attack if i < attack else 1.0)
        out[i] = env * (math.sin(phase) + 0.25 * math.sin(2 * phase))
    return taper(out, rate)


def brass(rate, freq, length, attack=0.02, release=0.3):
    """A mellow horn-like voice: a band-limited saw through a one-pole low-pass."""
    n = int(rate * length)
    out = [0.0] * n
    harmonics = [h for h in range(1, 12) if freq * h < rate / 2]
    rel = int(rate * release)
    for i in range(n):
        t = i / rate
        vib = 1 + 0.004 * math.sin(2 * math.pi * 5.5 * t) * min(1, t / 0.15)
        s = 0.0
        for h in harmonics:
            s += math.sin(2 * math.pi * freq * h * vib * t) / h
        env = min(1.0, t / attack)
        if i > n - rel:
            env *= (n - i) / rel
        out[i] = s * env * 0.6
    return lowpass(out, rate, freq * 3)


def noise(n, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) for _ in range(n)]


def lowpass(x, rate, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / rate)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def sweep_band(x, rate, f0, f1):
    """A resonant band-pass (state-variable filter) whose centre glides from f0 to f1."""
    low = band = 0.0
    out = []
    n = len(x)
    q = 0.35
    for i, v in enumerate(x):
        f = f0 * (f1 / f0) ** (i / n)
        k = 2 * math.sin(math.pi * min(f, rate / 6) / rate)
        low += k * band
        high = v - low - q * band
        band += k * high
        out.append(band)
    return out


def reverb(x, rate, mix=0.25, room=0.78, seed_delays=(1557, 1617, 1491, 1422)):
    """A small Schroeder room: four parallel combs and two all-passes.
    Delays are given for 44.1 kHz and scaled to the clip's rate."""
    scale = rate / 44100
    out = [0.0] * len(x)
    for d in seed_delays:
        d = max(1, int(d * scale))
        buf = [0.0] * d
        damp = 0.0
        for i, v in enumerate(x):
            y = buf[i % d]
            damp = y * 0.6 + damp * 0.4
            buf[i % d] = v + damp * room
            out[i] += y / len(seed_delays)
    for d, g in ((int(225 * scale), 0.5), (int(556 * scale), 0.5)):
        buf = [0.0] * d
        for i in range(len(out)):
            b = buf[i % d]
            v = out[i]
            buf[i % d] = v + b * g
            out[i] = b - v * g
    return [a * (1 - mix) + b * mix for a, b in zip(x, out)]


def fade_out(x, rate, seconds):
    n = min(len(x), int(rate * seconds))
    for i in range(n):
        x[len(x) - n + i] *= 0.5 * (1 + math.cos(math.pi * i / n))
    return x


def normalise(x, peak=0.7):
    top = max(abs(v) for v in x) or 1.0
    return [v * peak / top for v in x]


def to_int16(x):
    return [max(-32768, min(32767, int(round(v * 32767)))) for v in x]
