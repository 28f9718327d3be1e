# SPDX-License-Identifier: GPL-3.0-or-later
"""The trainer's icon: a gold-rimmed round badge of ice with the letters V3,
as a 256-colour icon file with a 50x50 and a 32x32 image (the one the program
carries), and as full-colour PNG pictures for the desktop's hicolor icon theme,
each drawn at its own size."""
from magick import convert, raw_rgba, SERIF_BOLD
from formats import ico8

SIZES = (50, 32)
THEME_SIZES = (16, 24, 32, 48, 64, 128, 256)
EDGE = (20, 26, 44)  # what half-covered edge pixels are blended toward


def disc(big, paint, c, r):
    """Arguments that lay a disc of the given paint over the current image."""
    return ["(", "-size", "%dx%d" % (big, big), paint,
            "(", "-size", "%dx%d" % (big, big), "xc:black", "-fill", "white",
            "-draw", "circle %g,%g %g,%g" % (c, c, c, c - r), ")",
            "-alpha", "off", "-compose", "CopyOpacity", "-composite", ")",
            "-compose", "Over", "-composite"]


def badge(scratch, size):
    """Drawn at four times the size and scaled down, for smooth edges."""
    big = size * 4
    c = big / 2
    r = big / 2 - 2
    out = scratch.name("icon_%d" % size)
    convert("-size", "%dx%d" % (big, big), "xc:none",
            "-fill", "#3a2406", "-draw", "circle %g,%g %g,%g" % (c, c, c, c - r),
            *disc(big, "gradient:#fff1a0-#a86a10", c, r * 0.93),
            *disc(big, "gradient:#9fdcff-#103a7a", c, r * 0.78),
            "-font", SERIF_BOLD, "-pointsize", big * 0.44, "-gravity", "center",
            "-fill", "#0a1a3a", "-annotate", "+%d+%d" % (big // 40 + 2, big // 40 + 3), "V3",
            "-fill", "#ffffff", "-stroke", "#0a1a3a", "-strokewidth", big / 60, "-annotate", "+0+1", "V3",
            "-resize", "%dx%d" % (size, size), out)
    return out


def indexed(rgba, size):
    """Palette, indices and opacity: pixels under half covered are transparent
    (index 0); the others are blended toward the edge colour and mapped to
    their palette entry."""
    palette = [(0, 0, 0)]
    lookup = {(0, 0, 0): 0}
    indices, opaque = [], []
    for i in range(size * size):
        r, g, b, a = rgba[i * 4:i * 4 + 4]
        if a < 128:
            indices.append(0)
            opaque.append(False)
            continue
        k = a / 255
        colour = tuple(int(v * k + e * (1 - k)) for v, e in zip((r, g, b), EDGE))
        if colour not in lookup:
            lookup[colour] = len(palette)
            palette.append(colour)
        indices.append(lookup[colour])
        opaque.append(True)
    assert len(palette) <= 256
    return palette, indices, opaque


def trainer_icon(scratch):
    images = []
    for size in SIZES:
        quantised = scratch.name("icon_q_%d" % size)
        # Reduce the colours but keep the alpha channel for the mask.
        convert(badge(scratch, size), "-channel", "RGB", "-dither", "None", "-colors", 250, "+channel",
                quantised)
        palette, indices, opaque = indexed(raw_rgba(quantised, size, size), size)
        images.append((size, size, palette, indices, opaque))
    return ico8(images)


def theme_pictures(scratch):
    """{size: PNG bytes} for the hicolor theme, without the time stamps
    ImageMagick would write, so that every run gives the same files."""
    pictures = {}
    for size in THEME_SIZES:
        out = scratch.name("theme_%d" % size)
        convert(badge(scratch, size), "-strip", "-define", "png:exclude-chunks=date,time", "png32:" + out)
        with open(out, "rb") as f:
            pictures[size] = f.read()
    return pictures
