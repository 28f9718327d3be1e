# SPDX-License-Identifier: GPL-3.0-or-later
"""The instructions window's background: parchment with a rolled-scroll
ornament at the top left, the heading 使用说明 and four numbered notes on pale
bands. The top-right corner stays plain paper for the close button."""
from magick import convert, CJK_FONT

W, H = 600, 283
CLOSE_BOX = (559, 0, 40, 40)  # the close button's place: left, top, width, height

# The notes as lettered; the first is broken after its semicolon onto two lines.
NOTES = [
    ["修改人物属性，勾选“锁定”再点击“锁定”按钮锁定所有数值；", "不勾选“锁定”点击“写入”按钮写入所有数值。"],
    ["迷宫不遇敌在进入BOSS战前，务必要解锁，否则进入战场时会卡死。"],
    ["进入战场后，按F2可立即结束战斗。"],
    ["大地图瞬移只能在大地图下使用，按对应的热键即可瞬移。"],
]
BAND_TOPS = [74, 134, 178, 222]
LINE_HEIGHT = 22


def parchment(scratch):
    """Warm paper with fibres, faint stains and edges darkened toward the border."""
    fibres = scratch.name("fibres")
    convert("-size", "%dx%d" % (W, H), "xc:gray50", "-seed", 31, "+noise", "Random", "-colorspace", "gray",
            "-motion-blur", "0x4+0", "-blur", "0x0.3", "-auto-level", "+level", "42%,58%", fibres)
    stains = scratch.name("stains")
    convert("-size", "%dx%d" % (W // 6, H // 6), "xc:gray50", "-seed", 32, "+noise", "Random",
            "-colorspace", "gray", "-blur", "0x2", "-resize", "%dx%d!" % (W, H), "-auto-level",
            "+level", "40%,60%", stains)
    vignette = scratch.name("vignette")
    convert("-size", "%dx%d" % (W, H), "radial-gradient:#ffffff-#d9c3a0", "-resize", "%dx%d!" % (W, H),
            "-level", "0%,85%", vignette)
    out = scratch.name("parchment")
    convert("-size", "%dx%d" % (W, H), "xc:#f5ead0", stains, "-compose", "SoftLight", "-composite",
            fibres, "-compose", "SoftLight", "-composite", vignette, "-compose", "Multiply", "-composite", out)
    return out


def scroll_ornament(scratch):
    """A small rolled scroll: paper between two wooden rollers, tied with a red cord."""
    out = scratch.name("scroll")
    convert("-size", "%dx%d" % (W, H), "xc:none",
            # shadow
            "-fill", "#5a3a1a40", "-draw", "roundrectangle 20,20 72,52 4,4",
            # paper
            "-fill", "#fbf3dc", "-stroke", "#8a6a40", "-strokewidth", 1,
            "-draw", "rectangle 22,18 66,46",
            "-stroke", "#c9a878", "-draw", "line 28,25 60,25", "-draw", "line 28,31 60,31",
            "-draw", "line 28,37 52,37",
            # rollers with knobs
            "-stroke", "#4a2a10", "-fill", "#7a4a20",
            "-draw", "roundrectangle 16,14 20,50 2,2", "-draw", "roundrectangle 68,14 72,50 2,2",
            "-fill", "#c89a3a", "-draw", "circle 18,12 18,9", "-draw", "circle 18,52 18,55",
            "-draw", "circle 70,12 70,9", "-draw", "circle 70,52 70,55",
            # cord and tassel
            "-stroke", "#b0201a", "-strokewidth", 2, "-fill", "none",
            "-draw", "path 'M 70,30 C 78,34 80,42 76,54'",
            "-stroke", "none", "-fill", "#b0201a", "-draw", "path 'M 73,53 L 80,53 L 82,64 L 71,64 Z'",
            out)
    return out


def heading(scratch):
    out = scratch.name("heading")
    convert("-size", "%dx%d" % (W, H), "xc:none", "-font", CJK_FONT, "-pointsize", 28, "-kerning", 6,
            "-fill", "#00000030", "-annotate", "+96+50", "使用说明",
            "-fill", "#7a2410", "-annotate", "+94+48", "使用说明",
            "-stroke", "#9a6a3a", "-strokewidth", 1, "-draw", "line 94,60 540,60",
            "-stroke", "#c8a070", "-draw", "line 94,63 470,63",
            "-stroke", "none", "-fill", "#9a6a3a", "-draw", "path 'M 540,60 L 546,56 L 552,60 L 546,64 Z'",
            out)
    return out


def notes(scratch):
    args = ["-size", "%dx%d" % (W, H), "xc:none"]
    for number, (lines, top) in enumerate(zip(NOTES, BAND_TOPS), start=1):
        bottom = top + 12 + LINE_HEIGHT * len(lines)
        args += ["-stroke", "#d9bf94", "-strokewidth", 1, "-fill", "#fffaf0b8",
                 "-draw", "roundrectangle 24,%d 576,%d 6,6" % (top, bottom),
                 "-stroke", "none", "-fill", "#a8321c",
                 "-draw", "circle 44,%d 44,%d" % (top + 17, top + 6),
                 "-font", "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "-pointsize", 13,
                 "-fill", "#fff6e6", "-annotate", "+40+%d" % (top + 22), str(number),
                 "-font", CJK_FONT, "-pointsize", 15, "-fill", "#3a2616"]
        for i, line in enumerate(lines):
            args += ["-annotate", "+64+%d" % (top + 23 + i * LINE_HEIGHT), line]
    out = scratch.name("notes")
    convert(*args, out)
    return out


def instructions_picture(scratch):
    """Returns (picture, paper corner): the corner is the plain paper under the
    close button, on which its three images are drawn."""
    paper = parchment(scratch)
    corner = scratch.name("corner")
    left, top, width, height = CLOSE_BOX
    convert(paper, "-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage", corner)
    out = scratch.name("instructions")
    convert(paper, scroll_ornament(scratch), "-compose", "Over", "-composite",
            heading(scratch), "-compose", "Over", "-composite",
            notes(scratch), "-compose", "Over", "-composite", out)
    return out, corner
