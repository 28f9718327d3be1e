# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window's background: a pale ink-wash landscape on rice paper,
with the trainer's title lettered in red along the bottom edge, below the
status line and buttons, beside a red seal."""
from magick import convert, CJK_FONT
from peaks import range_profile, paint_range

W, H = 429, 404
PAPER = (247, 244, 235)
TITLE = "Veldaran3多功能修改器"

# Ink ranges from far to near, multiplied onto the paper; each fades to white
# (no ink) toward its foot, which is what gives the wash its mist.
RANGES = [
    ([(70, 150, 1.3), (190, 120, 1.1), (330, 140, 1.2), (420, 165, 1.0)], 21,
     dict(lit=(218, 220, 216), shade=(213, 216, 212), snow_lit=(186, 190, 188), snow_shade=(176, 180, 178),
          haze=(255, 255, 255)), 2.2, 175),
    ([(-10, 200, 0.9), (120, 178, 1.2), (260, 206, 0.9), (385, 186, 1.1)], 22,
     dict(lit=(184, 188, 184), shade=(176, 181, 178), snow_lit=(136, 142, 140), snow_shade=(122, 128, 127),
          haze=(255, 255, 255)), 1.4, 225),
    ([(30, 262, 0.8), (390, 250, 0.75)], 23,
     dict(lit=(150, 156, 154), shade=(142, 149, 148), snow_lit=(92, 100, 100), snow_shade=(80, 88, 88),
          haze=(255, 255, 255)), 0.8, 290),
]


def paper(scratch):
    """Rice paper: warm off-white with long soft fibres and a faint mottling."""
    fibres = scratch.name("fibres")
    convert("-size", "%dx%d" % (W, H), "xc:gray50", "-seed", 5, "+noise", "Random", "-colorspace", "gray",
            "-motion-blur", "0x5+20", "-blur", "0x0.4", "-auto-level", "+level", "40%,60%", fibres)
    mottle = scratch.name("mottle")
    convert("-size", "%dx%d" % (W // 4, H // 4), "xc:gray50", "-seed", 6, "+noise", "Random",
            "-colorspace", "gray", "-blur", "0x3", "-resize", "%dx%d!" % (W, H), "-auto-level", "+level", "42%,58%", mottle)
    out = scratch.name("paper")
    convert("-size", "%dx%d" % (W, H), "xc:rgb(%d,%d,%d)" % PAPER,
            mottle, "-compose", "SoftLight", "-composite",
            fibres, "-compose", "SoftLight", "-composite", out)
    return out


def main_picture(scratch):
    canvas = paper(scratch)
    for peaks, seed, colours, blur, haze_from in RANGES:
        ridge, lit = range_profile(W, peaks, seed, crag=9.0, round_top=30.0)
        rgba = paint_range(bytearray(W * H * 4), W, H, ridge, lit, colours, seed, snow_depth=22,
                           haze_from=haze_from)
        raw = scratch.name("ink").replace(".png", ".rgba")
        with open(raw, "wb") as f:
            f.write(rgba)
        nxt = scratch.name("with_ink")
        convert(canvas, "(", "-size", "%dx%d" % (W, H), "-depth", "8", "rgba:" + raw, "-blur", "0x%s" % blur,
                ")", "-compose", "Multiply", "-composite", nxt)
        canvas = nxt
    # A pine on the near left bank, a boat on the still water, two birds.
    details = scratch.name("details")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-stroke", "#4a4e4c", "-fill", "none",
            "-strokewidth", 1.1,
            "-draw", "path 'M 30,332 C 32,318 30,306 36,292'", "-draw", "path 'M 36,332 C 40,318 44,310 52,300'",
            "-draw", "path 'M 24,332 C 22,320 18,312 12,304'", "-draw", "path 'M 42,332 C 48,324 54,320 62,318'",
            "-stroke", "none",
            "-fill", "#3e4240", "-draw", "path 'M 344,302 C 352,306 372,306 382,301 L 378,306 L 348,306 Z'",
            "-stroke", "#3e4240", "-strokewidth", 1, "-draw", "line 362,303 362,290",
            "-stroke", "#6a6e6c", "-fill", "none", "-strokewidth", 1.2,
            "-draw", "path 'M 300,60 Q 305,55 310,59 Q 315,55 320,60'",
            "-draw", "path 'M 322,72 Q 326,68 330,71 Q 334,68 338,72'",
            "-blur", "0x0.5", details)
    ripples = scratch.name("ripples")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-stroke", "#8c929080", "-strokewidth", 1,
            "-draw", "line 330,310 396,310", "-draw", "line 340,316 390,316", "-draw", "line 70,322 150,322",
            "-blur", "0x0.7", ripples)
    title = scratch.name("title")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-font", CJK_FONT, "-pointsize", 24, "-kerning", 1,
            "-gravity", "south", "-fill", "#b3221a", "-annotate", "-12+10", TITLE, title)
    seal = scratch.name("seal")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-fill", "#c0281c",
            "-draw", "roundrectangle 388,364 414,390 3,3",
            "-font", CJK_FONT, "-pointsize", 11, "-fill", "#f6e9dc", "-gravity", "northwest",
            "-annotate", "+390+364", "修改", "-annotate", "+390+376", "之印", seal)
    out = scratch.name("main")
    convert(canvas, details, "-compose", "Multiply", "-composite", ripples, "-compose", "Multiply", "-composite",
            title, "-compose", "Over", "-composite", seal, "-compose", "Over", "-composite", out)
    return out
