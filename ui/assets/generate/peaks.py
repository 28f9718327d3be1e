# SPDX-License-Identifier: GPL-3.0-or-later
"""Mountain ranges drawn pixel by pixel: peaks with a lit and a shaded
flank, snow on the heights streaked down the gullies, and a haze toward the
foot. Used by the start picture (cold colours) and the main picture (ink)."""
import math
import random


def smooth_noise(width, seed, scale, octaves=4):
    """1-D value noise in [-1, 1], summed over octaves."""
    rnd = random.Random(seed)
    out = [0.0] * width
    amp, total = 1.0, 0.0
    for _ in range(octaves):
        points = [rnd.uniform(-1, 1) for _ in range(int(width / scale) + 3)]
        for x in range(width):
            f = x / scale
            i = int(f)
            t = f - i
            t = t * t * (3 - 2 * t)
            out[x] += amp * (points[i] * (1 - t) + points[i + 1] * t)
        total += amp
        amp *= 0.5
        scale /= 2.1
    return [v / total for v in out]


def range_profile(width, peaks, seed, crag=10.0, round_top=0.0):
    """Ridge height per column (y in pixels, smaller is higher) and, per column,
    whether it lies on the lit (left-facing) flank of its peak. round_top
    softens the summits into domes, as brush-painted hills have."""
    jag = smooth_noise(width, seed, 40.0, 5)
    ridge, lit = [], []
    for x in range(width):
        best, side = 1e9, True
        for px, py, slope in peaks:
            dx = x - px
            y = py + slope * (math.sqrt(dx * dx + round_top * round_top) - round_top)
            if y < best:
                best, side = y, x <= px
        ridge.append(best + jag[x] * crag)
        lit.append(side)
    return ridge, lit


def paint_range(rgba, width, height, ridge, lit, colours, seed, snow_depth=40, haze_from=None):
    """Paints one range into an RGBA bytearray (alpha-over).

    colours: dict with 'lit', 'shade', 'snow_lit', 'snow_shade', 'haze' RGB tuples.
    Snow covers the upper part, its lower edge streaked by gully noise; the
    range fades into haze toward haze_from (a y) if given."""
    streak = smooth_noise(width, seed + 1, 6.0, 3)
    depth_noise = smooth_noise(width, seed + 2, 30.0, 3)
    top = min(ridge)
    for x in range(width):
        r0 = ridge[x]
        start = max(0, int(math.ceil(r0)))
        depth = snow_depth * (0.55 + 0.45 * depth_noise[x]) + 18 * streak[x]
        # Snow reaches further down near the summits than on the low saddles.
        depth *= max(0.0, 1.0 - (r0 - top) / (snow_depth * 3.0))
        for y in range(start, height):
            below = y - r0
            base = colours["lit"] if lit[x] else colours["shade"]
            if below < depth:
                snow = colours["snow_lit"] if lit[x] else colours["snow_shade"]
                edge = min(1.0, (depth - below) / 4.0)
                base = tuple(b + (s - b) * edge for b, s in zip(base, snow))
            if haze_from is not None and y > haze_from:
                k = min(1.0, (y - haze_from) / 60.0)
                base = tuple(b + (h - b) * k for b, h in zip(base, colours["haze"]))
            a = min(1.0, below + 1.0)  # anti-alias the ridge line
            i = (y * width + x) * 4
            inv = 1.0 - a
            rgba[i] = int(rgba[i] * inv + base[0] * a)
            rgba[i + 1] = int(rgba[i + 1] * inv + base[1] * a)
            rgba[i + 2] = int(rgba[i + 2] * inv + base[2] * a)
            rgba[i + 3] = max(rgba[i + 3], int(255 * a))
    return rgba
