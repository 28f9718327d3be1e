#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws and writes every picture, the icon and the sound clips of the trainer
into ui/assets. The results are committed; the build only embeds them, so this
runs only when an asset is changed on purpose.

Needs Python 3 and ImageMagick's `convert` with the WenQuanYi Micro Hei and
DejaVu fonts. Usage: make_assets.py [--previews FOLDER]
"""
import argparse
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import about_picture  # noqa: E402
import buttons  # noqa: E402
import icon  # noqa: E402
import instructions_picture  # noqa: E402
import main_picture  # noqa: E402
import sounds  # noqa: E402
import start_picture  # noqa: E402
from formats import bmp24  # noqa: E402
from magick import Scratch, convert, raw_rgb  # noqa: E402

ASSETS = os.path.dirname(HERE)
LAUNCHER_NAMES = ["enter", "about", "author_page", "forum"]


def write(relative, data):
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("%-40s %9d bytes" % (relative, len(data)))


def write_picture(relative, png, width, height, previews):
    write(relative, bmp24(width, height, raw_rgb(png, width, height)))
    if previews:
        convert(png, os.path.join(previews, os.path.basename(relative).replace(".bmp", ".png")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--previews", help="also write PNG copies of the pictures here")
    args = parser.parse_args()
    if args.previews:
        os.makedirs(args.previews, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        scratch = Scratch(tmp)
        launcher = buttons.launcher_images(scratch)
        for (index, look), png in sorted(launcher.items()):
            write_picture("pictures/launcher_%s_%s.bmp" % (LAUNCHER_NAMES[index - 1], look), png,
                          buttons.W, buttons.H, args.previews)
        write_picture("pictures/start.bmp", start_picture.start_picture(scratch, launcher),
                      start_picture.W, start_picture.H, args.previews)
        write_picture("pictures/main.bmp", main_picture.main_picture(scratch),
                      main_picture.W, main_picture.H, args.previews)
        picture, corner = instructions_picture.instructions_picture(scratch)
        write_picture("pictures/instructions.bmp", picture, instructions_picture.W, instructions_picture.H,
                      args.previews)
        for look, png in buttons.close_images(scratch, corner).items():
            write_picture("pictures/close_%s.bmp" % look, png, 40, 40, args.previews)
        write_picture("pictures/about.bmp", about_picture.about_picture(scratch),
                      about_picture.W, about_picture.H, args.previews)
        write("icon/trainer.ico", icon.trainer_icon(scratch))
        for size, png in icon.theme_pictures(scratch).items():
            write("icon/hicolor/%dx%d.png" % (size, size), png)
    for name, make in sounds.CLIPS.items():
        write("clips/%s.wav" % name, make())


if __name__ == "__main__":
    main()
