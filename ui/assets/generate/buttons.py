# SPDX-License-Identifier: GPL-3.0-or-later
"""The launcher's picture buttons (lettering on a stone plate) and the
instructions window's close button (a letter X on the paper texture)."""
from magick import convert, CJK_FONT, SANS_BOLD

LAUNCHER_CAPTIONS = ["进入修改", "关于修改器", "我的网盘", "修改器论坛"]
LOOKS = ["normal", "hover", "pressed"]
W, H = 119, 28

# Lettering colours per look: gradient top, gradient bottom, outline.
LETTERING = {
    "normal": ("#fff4b8", "#d9961c", "#24160a"),
    "hover": ("#ffb09a", "#d4180e", "#200604"),
    "pressed": ("#d8d0bc", "#9c9282", "#5a544c"),
}


def stone_plate(scratch, seed):
    """A bevelled plate of grey-brown stone: fine grain over a few soft blotches."""
    grain = scratch.name("grain")
    convert("-size", "%dx%d" % (W, H), "xc:gray50", "-seed", seed, "-attenuate", "0.9",
            "+noise", "Gaussian", "-colorspace", "gray", "-blur", "0x0.5", grain)
    blotch = scratch.name("blotch")
    convert("-size", "%dx%d" % (W * 2, H * 2), "xc:gray50", "-seed", seed + 1, "+noise", "Random",
            "-colorspace", "gray", "-blur", "0x6", "-auto-level", "-resize", "%dx%d!" % (W, H), blotch)
    plate = scratch.name("plate")
    convert("-size", "%dx%d" % (W, H), "xc:#7d766b",
            blotch, "-compose", "SoftLight", "-composite",
            grain, "-compose", "Overlay", "-composite",
            "-fill", "#3a342c", "-draw", "line 0,%d %d,%d" % (H - 1, W - 1, H - 1),
            "-shave", "1x1", "-bordercolor", "#2b2620", "-border", "1",
            "-raise", "2", plate)
    return plate


def lettering(scratch, caption, look, dx=0, dy=0):
    """Lettering with a dark outline and soft shadow, the fill a vertical
    gradient, on a transparent layer."""
    top, bottom, outline = LETTERING[look]
    pos = "%+d%+d" % (dx, dy)
    mask = scratch.name("mask")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-font", CJK_FONT, "-pointsize", 17,
            "-gravity", "center", "-fill", "white", "-annotate", pos, caption, mask)
    fill = scratch.name("fill")
    convert("-size", "%dx%d" % (W, H), "gradient:%s-%s" % (top, bottom), mask,
            "-compose", "CopyOpacity", "-composite", fill)
    edge = scratch.name("edge")
    outline_strength = 0.6 if look == "pressed" else 1.0
    convert("-size", "%dx%d" % (W, H), "xc:none", "-font", CJK_FONT, "-pointsize", 17,
            "-gravity", "center", "-fill", outline, "-stroke", outline, "-strokewidth", 2.4,
            "-annotate", pos, caption, "-channel", "A", "-evaluate", "multiply",
            outline_strength, "+channel", edge)
    out = scratch.name("letters")
    convert(edge, fill, "-compose", "Over", "-composite", out)
    return out


def launcher_images(scratch):
    """{(button 1..4, look): png path}; the three looks of a button share its plate."""
    images = {}
    for index, caption in enumerate(LAUNCHER_CAPTIONS, start=1):
        plate = stone_plate(scratch, 100 + index * 7)
        for look in LOOKS:
            base = plate
            dx = dy = 0
            if look == "pressed":
                # The plate sinks a little and the lettering moves with it.
                base = scratch.name("pressed_plate")
                convert(plate, "-modulate", "88,90", base)
                dx = dy = 1
            out = scratch.name("launcher_%d_%s" % (index, look))
            convert(base, lettering(scratch, caption, look, dx, dy), "-compose", "Over", "-composite", out)
            images[(index, look)] = out
    return images


def close_images(scratch, paper_corner):
    """The close button's three looks over a 40x40 piece of the instructions paper."""
    images = {}
    for look, colour, shift in (("normal", "#141210", 0), ("hover", "#d0141a", 0), ("pressed", "#141210", 1)):
        out = scratch.name("close_" + look)
        convert(paper_corner,
                "-font", SANS_BOLD, "-pointsize", 30, "-gravity", "center",
                "-fill", "#00000030", "-annotate", "+%d+%d" % (1 + shift, 2 + shift), "X",
                "-fill", colour, "-annotate", "+%d+%d" % (shift, shift), "X", out)
        images[look] = out
    return images
