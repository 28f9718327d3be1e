# SPDX-License-Identifier: GPL-3.0-or-later
"""Thin helpers around ImageMagick's `convert`: every picture is drawn into
PNG files in a scratch folder and read back as raw RGB at the end."""
import os
import random
import subprocess

CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


class Scratch:
    """A folder for intermediate images, with numbered names."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        os.makedirs(folder, exist_ok=True)

    def name(self, stem):
        self.count += 1
        return os.path.join(self.folder, "%03d_%s.png" % (self.count, stem))


def convert(*args):
    subprocess.run(["convert", *[str(a) for a in args]], check=True)


def raw_rgb(path, width, height):
    data = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout
    assert len(data) == width * height * 3, (path, len(data))
    return data


def raw_rgba(path, width, height):
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"],
                          check=True, capture_output=True).stdout
    assert len(data) == width * height * 4, (path, len(data))
    return data


def ridge(width, base, rough, seed, detail=7):
    """A mountain ridge as one height per column, by midpoint displacement:
    large features from the first splits, fine crags from the later ones."""
    rnd = random.Random(seed)
    size = 1
    while size < width:
        size *= 2
    pts = [0.0] * (size + 1)
    pts[0], pts[size] = rnd.uniform(-1, 1) * rough, rnd.uniform(-1, 1) * rough
    step, amp = size, rough
    while step > 1:
        half = step // 2
        for i in range(half, size, step):
            pts[i] = (pts[i - half] + pts[i + half]) / 2 + rnd.uniform(-1, 1) * amp
        step, amp = half, amp * (0.52 if detail > 0 else 0.3)
        detail -= 1
    return [base + pts[x] for x in range(width)]


def polygon_below(heights, bottom):
    """Points of the polygon that fills everything below a ridge line."""
    pts = ["%d,%d" % (x, round(y)) for x, y in enumerate(heights)]
    pts += ["%d,%d" % (len(heights) - 1, bottom), "0,%d" % bottom]
    return "polygon " + " ".join(pts)
