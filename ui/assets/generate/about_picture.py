# SPDX-License-Identifier: GPL-3.0-or-later
"""The about window's background: a pale framed panel with the heading 关于
and five centred lines. The "确定" button sits at (144,184)-(216,208), so the
lines end above it and the panel there is plain."""
from magick import convert, CJK_FONT

W, H = 360, 220
LINES = [
    "修改器版本：V1.0",
    "适用游戏版本：1.1.0",
    "制作工具：C++20 / Qt 6",
    "制作日期：2011-12-28",
    "作者：Tavisk",
]
FIRST_BASELINE, LINE_STEP = 72, 24


def corner_ornaments():
    """Small quarter-circle flourishes in the frame's four corners."""
    draws = []
    for cx, cy, sx, sy in ((14, 14, 1, 1), (W - 15, 14, -1, 1), (14, H - 15, 1, -1), (W - 15, H - 15, -1, -1)):
        draws += ["-draw", "path 'M %d,%d Q %d,%d %d,%d'" % (cx, cy + sy * 16, cx, cy, cx + sx * 16, cy),
                  "-draw", "circle %d,%d %d,%d" % (cx + sx * 5, cy + sy * 5, cx + sx * 5, cy + sy * 7)]
    return draws


def about_picture(scratch):
    panel = scratch.name("panel")
    convert("-size", "%dx%d" % (W, H), "gradient:#fff8f0-#fbe4d2",
            "(", "-size", "%dx%d" % (W, H), "xc:gray50", "-seed", 51, "+noise", "Random", "-colorspace", "gray",
            "-blur", "0x0.6", "-auto-level", "+level", "46%,54%", ")", "-compose", "SoftLight", "-composite",
            panel)
    frame = scratch.name("frame")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-fill", "none",
            "-stroke", "#c7866c", "-strokewidth", 2, "-draw", "rectangle 5,5 %d,%d" % (W - 6, H - 6),
            "-stroke", "#e0b09a", "-strokewidth", 1, "-draw", "rectangle 10,10 %d,%d" % (W - 11, H - 11),
            "-stroke", "#c7866c", "-strokewidth", 1.2, *corner_ornaments(), frame)
    text = ["-size", "%dx%d" % (W, H), "xc:none", "-gravity", "north", "-font", CJK_FONT,
            "-pointsize", 22, "-kerning", 8, "-fill", "#c0304a", "-annotate", "+4+16", "关于",
            "-kerning", 0,
            "-stroke", "#d89a8a", "-strokewidth", 1, "-draw", "line 110,30 150,30", "-draw", "line 210,30 250,30",
            "-stroke", "none", "-fill", "#d89a8a", "-draw", "circle 106,30 106,28", "-draw", "circle 254,30 254,28",
            "-pointsize", 14, "-fill", "#6a3a2a"]
    for i, line in enumerate(LINES):
        text += ["-annotate", "+0+%d" % (FIRST_BASELINE - 14 + i * LINE_STEP), line]
    lettering = scratch.name("about_text")
    convert(*text, lettering)
    out = scratch.name("about")
    convert(panel, frame, "-compose", "Over", "-composite", lettering, "-compose", "Over", "-composite", out)
    return out
