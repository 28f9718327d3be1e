# SPDX-License-Identifier: GPL-3.0-or-later
"""The start window's title art: a night sky over ice mountains, the logo
"Veldaran3" with 多功能修改器 beneath it, two figures on an ice ridge in front
of the moon at the lower left, and the launcher's menu column at the lower right."""
from magick import convert, CJK_FONT, SERIF_BOLD
from peaks import range_profile, paint_range

W, H = 638, 467
# Where the launcher's picture buttons lie; the picture carries their
# normal images there, so the column reads as a menu even without the buttons.
MENU_LEFT, MENU_TOPS = 443, (297, 324, 351, 378)

SWORDSMAN = [
    # cloak blown to the right
    "path 'M 8,-124 C -10,-120 -30,-110 -50,-98 C -58,-80 -64,-60 -76,-42 C -60,-46 -48,-50 -34,-48 "
    "C -26,-70 -18,-90 -8,-100 Z'",
    # head, hair tail
    "circle 0,-136 0,-126",
    "path 'M -3,-143 C -14,-143 -22,-134 -29,-120 C -22,-123 -14,-128 -5,-132 Z'",
    # torso and coat
    "path 'M -9,-126 L 9,-126 C 13,-112 15,-96 14,-78 C 18,-56 22,-40 24,-30 L -22,-30 "
    "C -18,-44 -14,-60 -13,-78 C -14,-96 -13,-112 -9,-126 Z'",
    # legs
    "path 'M -12,-34 L -4,-34 L -10,0 L -22,0 Z'",
    "path 'M 4,-34 L 13,-34 L 20,0 L 8,0 Z'",
    # arm and sword, lowered and pointing forward
    "path 'M 8,-120 C 18,-108 24,-96 26,-84 L 21,-82 C 18,-94 12,-104 6,-112 Z'",
    "path 'M 21,-86 L 88,-26 L 84,-24 L 18,-82 Z'",
    "path 'M 14,-88 L 26,-96 L 28,-93 L 16,-85 Z'",
]

MAIDEN = [
    # long hair streaming right
    "path 'M 2,-122 C -14,-122 -26,-108 -40,-96 C -52,-86 -62,-80 -74,-78 C -58,-72 -42,-76 -30,-84 "
    "C -20,-92 -12,-100 -6,-104 Z'",
    "circle 0,-116 0,-107",
    # robe flaring in the wind
    "path 'M 8,-106 L -8,-106 C -12,-92 -12,-80 -10,-70 C -20,-44 -34,-20 -48,-4 C -30,-2 -10,0 20,0 "
    "C 16,-24 14,-48 11,-70 C 12,-82 12,-94 8,-106 Z'",
    # sleeve
    "path 'M -6,-100 C -18,-90 -30,-78 -40,-60 C -30,-62 -22,-66 -14,-74 Z'",
    # staff
    "path 'M 22,-150 L 19,-150 L 17,0 L 20,0 Z'",
    "path 'M 14,-100 C 18,-98 20,-96 21,-94 L 18,-92 C 16,-94 14,-96 10,-97 Z'",
]


def figure(commands, x, y, scale):
    return ["-draw", "translate %d,%d scale %.3f,%.3f %s" % (x, y, scale, scale, " ".join(commands))]


def sky(scratch):
    base = scratch.name("sky")
    convert("-size", "%dx%d" % (W, 330), "gradient:#07102a-#5d86bd",
            "(", "-size", "%dx%d" % (W, H - 330), "gradient:#9fc0e2-#dfeefa", ")", "-append", base)
    # An aurora: soft sinuous green-cyan veils across the upper sky.
    aurora = scratch.name("aurora")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-fill", "none", "-stroke", "#5ff0c8",
            "-strokewidth", 22,
            "-draw", "path 'M -20,190 C 120,120 260,210 380,150 C 470,105 560,150 660,110'",
            "-stroke", "#7fd0ff", "-strokewidth", 12,
            "-draw", "path 'M -20,215 C 140,160 260,235 400,180 C 500,140 580,175 660,140'",
            "-blur", "0x14", "-channel", "A", "-evaluate", "multiply", 0.55, "+channel", aurora)
    stars = scratch.name("stars")
    convert("-size", "%dx%d" % (W, H), "xc:black", "-seed", 41, "+noise", "Random",
            "-colorspace", "gray", "-threshold", "99.6%",
            "(", "-size", "%dx%d" % (W, H), "gradient:white-black", ")",
            "-compose", "Multiply", "-composite", "-morphology", "Dilate", "Disk:0.6", "-blur", "0x0.5", stars)
    moon = scratch.name("moon")
    convert("-size", "%dx%d" % (W, H), "xc:none",
            "-fill", "#e8f3ff", "-draw", "circle 175,238 175,150",
            "-blur", "0x30", "-channel", "A", "-evaluate", "multiply", 0.7, "+channel",
            "-fill", "#f4f8ff", "-draw", "circle 175,238 175,162", moon)
    out = scratch.name("sky_all")
    convert(base, stars, "-compose", "Screen", "-composite", aurora, "-compose", "Over", "-composite",
            moon, "-compose", "Over", "-composite", out)
    return out


RANGES = [
    # peaks (x, summit y, slope), seed, colours, blur
    ([(40, 238, 0.8), (150, 222, 1.0), (300, 246, 0.7), (455, 208, 0.95), (610, 232, 0.8)], 3,
     dict(lit=(128, 152, 190), shade=(98, 120, 160), snow_lit=(214, 228, 246), snow_shade=(170, 190, 220),
          haze=(168, 196, 228)), 1.0),
    ([(0, 292, 0.6), (120, 268, 0.85), (262, 290, 0.6), (395, 258, 0.8), (540, 282, 0.7), (640, 300, 0.5)], 8,
     dict(lit=(78, 106, 148), shade=(52, 76, 116), snow_lit=(200, 218, 240), snow_shade=(140, 164, 202),
          haze=(150, 182, 220)), 0.5),
    ([(90, 330, 0.45), (310, 340, 0.35), (520, 318, 0.5)], 14,
     dict(lit=(52, 78, 118), shade=(34, 54, 90), snow_lit=(190, 210, 236), snow_shade=(120, 146, 186),
          haze=(170, 200, 232)), 0.0),
]


def mountains(scratch, canvas):
    out = canvas
    for peaks, seed, colours, blur in RANGES:
        ridge, lit = range_profile(W, peaks, seed)
        rgba = paint_range(bytearray(W * H * 4), W, H, ridge, lit, colours, seed,
                           haze_from=max(p[1] for p in peaks) + 30)
        raw = scratch.name("range").replace(".png", ".rgba")
        with open(raw, "wb") as f:
            f.write(rgba)
        nxt = scratch.name("with_range")
        convert(out, "(", "-size", "%dx%d" % (W, H), "-depth", "8", "rgba:" + raw,
                *(["-blur", "0x%s" % blur] if blur else []), ")", "-compose", "Over", "-composite", nxt)
        out = nxt
    return out


def ice_field(scratch, canvas):
    """Frozen ground across the bottom, pale enough for the dark red credit line."""
    field = scratch.name("field")
    convert("-size", "%dx%d" % (W, H), "xc:none",
            "-fill", "#cfe2f4", "-draw", "path 'M 0,392 C 160,372 330,380 460,372 C 540,368 600,372 638,366 "
            "L 638,467 L 0,467 Z'",
            "-blur", "0x1", field)
    sheen = scratch.name("sheen")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-fill", "#ffffff90",
            "-draw", "ellipse 470,420 150,14 0,360", "-draw", "ellipse 300,440 120,8 0,360",
            "-blur", "0x6", sheen)
    # The ice ridge the two figures stand on, dark against the moonlit sky.
    ledge = scratch.name("ledge")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-fill", "#16233c",
            "-draw", "path 'M 0,372 L 40,360 L 70,366 L 110,356 L 150,362 L 200,354 L 240,366 L 285,380 "
            "L 300,404 L 250,420 L 160,432 L 60,440 L 0,444 Z'",
            "-fill", "#6f8db4", "-draw", "path 'M 40,360 L 70,366 L 110,356 L 112,360 L 72,370 L 42,364 Z'",
            "-draw", "path 'M 150,362 L 200,354 L 240,366 L 236,369 L 200,359 L 152,366 Z'",
            ledge)
    out = scratch.name("with_field")
    convert(canvas, field, "-compose", "Over", "-composite", sheen, "-compose", "Over", "-composite",
            ledge, "-compose", "Over", "-composite", out)
    return out


def figures(scratch, canvas):
    layer = scratch.name("figures")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-fill", "#0b1322", "-stroke", "none",
            *figure(SWORDSMAN, 128, 360, 1.05), *figure(MAIDEN, 222, 358, 1.0), layer)
    rim = scratch.name("rim")
    # A thin cold rim light on the figures' edges facing the moon.
    convert(layer, "-alpha", "extract", "-morphology", "EdgeOut", "Disk:1", "-blur", "0x0.6",
            "-background", "#bfe4ff", "-alpha", "shape", rim)
    glow = scratch.name("staff_glow")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-fill", "#aef3ff", "-draw", "circle 242,208 242,202",
            "-blur", "0x5", "-fill", "#f4feff", "-draw", "circle 242,208 242,205", glow)
    out = scratch.name("with_figures")
    convert(canvas, rim, "-compose", "Over", "-composite", layer, "-compose", "Over", "-composite",
            glow, "-compose", "Screen", "-composite", out)
    return out


def logo(scratch, canvas):
    mask = scratch.name("logo_mask")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-font", SERIF_BOLD, "-pointsize", 78,
            "-gravity", "north", "-fill", "white", "-annotate", "+0+18", "Veldaran3", mask)
    gold = scratch.name("logo_gold")
    convert("-size", "%dx%d" % (W, 120), "gradient:#fffbe0-#f2c14a",
            "(", "-size", "%dx%d" % (W, H - 120), "gradient:#b8761c-#6a3c08", ")", "-append",
            "(", "-size", "%dx%d" % (W, H), "xc:none", "-fill", "#ffffff50",
            "-draw", "rectangle 0,30 %d,62" % W, ")", "-compose", "Over", "-composite",
            mask, "-compose", "CopyOpacity", "-composite", gold)
    glow = scratch.name("logo_glow")
    convert(mask, "-channel", "RGB", "-fill", "#9fdcff", "-colorize", "100", "+channel",
            "-morphology", "Dilate", "Disk:3", "-blur", "0x9", glow)
    edge = scratch.name("logo_edge")
    convert(mask, "-channel", "RGB", "-fill", "#2a1404", "-colorize", "100", "+channel",
            "-morphology", "Dilate", "Disk:2.2", edge)
    shadow = scratch.name("logo_shadow")
    convert(edge, "-channel", "A", "-evaluate", "multiply", 0.7, "+channel", "-blur", "0x3",
            "-page", "+4+5", "-background", "none", "-flatten", shadow)
    sub = scratch.name("subtitle")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-font", CJK_FONT, "-pointsize", 30, "-kerning", 10,
            "-gravity", "north",
            "-fill", "#0a2a5c", "-stroke", "#0a2a5c", "-strokewidth", 5, "-annotate", "+6+114", "多功能修改器",
            "-blur", "0x1.5",
            "-fill", "#ffffff", "-stroke", "none", "-annotate", "+6+114", "多功能修改器", sub)
    rule = scratch.name("rule")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-stroke", "#e9c56a", "-strokewidth", 1.4,
            "-draw", "line 150,131 205,131", "-draw", "line 433,131 488,131",
            "-fill", "#e9c56a", "-stroke", "none",
            "-draw", "path 'M 212,131 L 218,126 L 224,131 L 218,136 Z'",
            "-draw", "path 'M 414,131 L 420,126 L 426,131 L 420,136 Z'", rule)
    out = scratch.name("with_logo")
    convert(canvas, glow, "-compose", "Screen", "-composite", shadow, "-compose", "Over", "-composite",
            edge, "-compose", "Over", "-composite", gold, "-compose", "Over", "-composite",
            rule, "-compose", "Over", "-composite", sub, "-compose", "Over", "-composite", out)
    return out


def menu_column(scratch, canvas, launcher):
    """A dim stone niche behind the menu, then the four captions at their buttons' places."""
    niche = scratch.name("niche")
    right = MENU_LEFT + 119
    convert("-size", "%dx%d" % (W, H), "xc:none", "-fill", "#0a1424a0",
            "-draw", "roundrectangle %d,%d %d,%d 8,8" % (MENU_LEFT - 9, MENU_TOPS[0] - 9, right + 8,
                                                       MENU_TOPS[-1] + 28 + 8),
            "-blur", "0x4", niche)
    args = [canvas, niche, "-compose", "Over", "-composite"]
    for index, top in enumerate(MENU_TOPS, start=1):
        args += [launcher[(index, "normal")], "-geometry", "+%d+%d" % (MENU_LEFT, top), "-compose", "Over",
                 "-composite"]
    out = scratch.name("with_menu")
    convert(*args, out)
    return out


def start_picture(scratch, launcher):
    canvas = sky(scratch)
    canvas = mountains(scratch, canvas)
    canvas = ice_field(scratch, canvas)
    canvas = figures(scratch, canvas)
    canvas = logo(scratch, canvas)
    snow = scratch.name("snow")
    convert("-size", "%dx%d" % (W, H), "xc:black", "-seed", 77, "+noise", "Random", "-colorspace", "gray",
            "-threshold", "99.75%", "-morphology", "Dilate", "Disk:1", "-blur", "0x0.8", snow)
    snowing = scratch.name("snowing")
    convert(canvas, snow, "-compose", "Screen", "-composite", snowing)
    # The menu goes on last, so that its captions are exactly the buttons' normal images.
    return menu_column(scratch, snowing, launcher)
