# SPDX-License-Identifier: GPL-3.0-or-later
"""The eight feedback clips. Sample counts follow from the data sizes the
window templates and constants expect (data bytes / bytes per frame)."""
import synth as s
from formats import pcm16, adpcm_wave

NOTE = {"G3": 196.0, "C4": 261.63, "E4": 329.63, "G4": 392.0, "A4": 440.0, "C5": 523.25,
        "D5": 587.33, "E5": 659.25, "G5": 783.99, "A5": 880.0, "C6": 1046.5, "E6": 1318.5,
        "G6": 1568.0}

INFO = [(b"ISFT", "Veldaran3 trainer sound generator"), (b"ICMT", "")]
# The battle-end clip has room for only a short list after its data.
SHORT_INFO = [(b"ISFT", "Veldaran3 trainer")]


def finish(x, rate, tail=0.02, peak=0.7):
    return s.to_int16(s.fade_out(s.normalise(x, peak), rate, tail))


def read_clip():
    """A soft blip, answered by a quieter echo a little higher."""
    rate, n = 22050, 8544
    x = s.silence(n)
    s.add(x, s.blip(rate, 1250, 1050, 0.12, 0.035))
    s.add(x, s.blip(rate, 1570, 1400, 0.12, 0.03), at=int(rate * 0.07), gain=0.45)
    x = s.reverb(x, rate, mix=0.18)
    return pcm16(finish(x, rate, 0.05, 0.6), rate, 1)


def write_clip():
    """Two bell tones, a fourth apart and rising: done, confirmed."""
    rate, n = 22050, 22046
    x = s.silence(n)
    s.add(x, s.bell(rate, NOTE["E5"], 0.9, decay=0.28))
    s.add(x, s.bell(rate, NOTE["A5"], 0.85, decay=0.32), at=int(rate * 0.13))
    x = s.reverb(x, rate, mix=0.22)
    return pcm16(finish(x, rate, 0.15), rate, 1)


def window_open_clip():
    """A short rising whoosh that ends in a sparkle of high bells."""
    rate, n = 22050, 21266
    x = s.silence(n)
    whoosh = s.sweep_band(s.noise(int(rate * 0.42), 7), rate, 400, 3600)
    env_len = len(whoosh)
    for i in range(env_len):
        t = i / env_len
        whoosh[i] *= (t ** 1.6) * (1 - t) ** 0.5 * 2.2
    s.add(x, whoosh, gain=0.55)
    for k, name in enumerate(("C6", "E6", "G6")):
        s.add(x, s.bell(rate, NOTE[name], 0.6, decay=0.18, bright=0.6), at=int(rate * (0.3 + 0.05 * k)),
              gain=0.5 - 0.08 * k)
    x = s.reverb(x, rate, mix=0.3)
    return pcm16(finish(x, rate, 0.2), rate, 1)


def restore_clip():
    """A short, round pop: a quick downward pitch drop with a puff of air.
    Info chunks after the data fill the file to its stored size."""
    rate, n = 22050, 5933
    x = s.silence(n)
    s.add(x, s.blip(rate, 620, 180, 0.16, 0.04))
    puff = s.lowpass(s.noise(int(rate * 0.02), 11), rate, 2500)
    for i in range(len(puff)):
        puff[i] *= (1 - i / len(puff)) ** 2
    s.add(x, puff, gain=0.3)
    return pcm16(finish(x, rate, 0.04, 0.65), rate, 1, total=13882, info=INFO)


def box_clip():
    """A tiny tick, one ADPCM block of stereo, a touch wider on the right."""
    rate, n = 22050, 1012
    left = s.silence(n)
    right = s.silence(n)
    tick = s.blip(rate, 2600, 2200, 0.03, 0.006)
    click = s.lowpass(s.noise(60, 3), rate, 6000)
    s.add(left, tick, at=20)
    s.add(left, click, at=20, gain=0.4)
    s.add(right, tick, at=24, gain=0.9)
    s.add(right, click, at=24, gain=0.4)
    top = max(max(abs(v) for v in left), max(abs(v) for v in right))
    left = s.to_int16(s.fade_out([v * 0.5 / top for v in left], rate, 0.01))
    right = s.to_int16(s.fade_out([v * 0.5 / top for v in right], rate, 0.01))
    return adpcm_wave([left, right], rate, 1024, 1192, INFO)


def switch_on_clip():
    """A rising major chime: C, E, G, then the octave."""
    rate, n = 44100, 35579
    x = s.silence(n)
    for k, name in enumerate(("C5", "E5", "G5", "C6")):
        s.add(x, s.bell(rate, NOTE[name], 0.7, decay=0.22), at=int(rate * 0.075 * k), gain=0.8 + 0.07 * k)
    x = s.reverb(x, rate, mix=0.22)
    return pcm16(finish(x, rate, 0.12), rate, 1)


def switch_off_clip():
    """The same voice, lower and falling: G to C."""
    rate, n = 44100, 9960
    x = s.silence(n)
    s.add(x, s.bell(rate, NOTE["G4"], 0.23, decay=0.1, bright=0.6))
    s.add(x, s.bell(rate, NOTE["C4"], 0.2, decay=0.09, bright=0.6), at=int(rate * 0.07))
    return pcm16(finish(x, rate, 0.05), rate, 1)


def battle_end_clip():
    """A little victory flourish: a quick run up to a held horn chord with a
    bell on top, spread across the stereo field, then a reverb tail. Info
    chunks after the data fill the file to its stored size."""
    rate, frames = 22050, 42752
    left, right = s.silence(frames), s.silence(frames)
    run = ("G4", "C5", "E5", "G5")
    for k, name in enumerate(run):
        note = s.brass(rate, NOTE[name], 0.16, attack=0.01, release=0.06)
        pan = 0.3 + 0.4 * k / (len(run) - 1)
        s.add(left, note, at=int(rate * 0.09 * k), gain=0.5 * (1 - pan) + 0.2)
        s.add(right, note, at=int(rate * 0.09 * k), gain=0.5 * pan + 0.2)
    start = int(rate * 0.38)
    for name, pan in (("C4", 0.5), ("G4", 0.3), ("C5", 0.7), ("E5", 0.4)):
        note = s.brass(rate, NOTE[name], 1.2, attack=0.03, release=0.6)
        s.add(left, note, at=start, gain=0.32 * (1 - pan) + 0.1)
        s.add(right, note, at=start, gain=0.32 * pan + 0.1)
    for name, at, pan in (("C6", 0.38, 0.35), ("G6", 0.5, 0.65)):
        b = s.bell(rate, NOTE[name], 1.3, decay=0.45, bright=0.5)
        s.add(left, b, at=int(rate * at), gain=0.35 * (1 - pan))
        s.add(right, b, at=int(rate * at), gain=0.35 * pan)
    left = s.reverb(left, rate, mix=0.28, seed_delays=(1557, 1617, 1491, 1422))
    right = s.reverb(right, rate, mix=0.28, seed_delays=(1580, 1640, 1514, 1445))
    top = max(max(abs(v) for v in left), max(abs(v) for v in right))
    left = s.to_int16(s.fade_out([v * 0.72 / top for v in left], rate, 0.35))
    right = s.to_int16(s.fade_out([v * 0.72 / top for v in right], rate, 0.35))
    inter = [v for pair in zip(left, right) for v in pair]
    return pcm16(inter, rate, 2, total=171100, info=SHORT_INFO)


CLIPS = {
    "window_open": window_open_clip,
    "write": write_clip,
    "read": read_clip,
    "box": box_clip,
    "restore": restore_clip,
    "switch_on": switch_on_clip,
    "switch_off": switch_off_clip,
    "battle_end": battle_end_clip,
}
