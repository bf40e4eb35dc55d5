#!/usr/bin/python3
"""The gallery benchmark's Pillow peer, at the settings the benchmark gives our
generator: for every photo a picture fitted in 800x600 and a thumbnail fitted
in 200x150 made from that picture, both JPEG quality 100 without chroma
subsampling (4:4:4, as ours), on a pool of one worker per core this process
may use.

Usage: pillow_gallery.py INPUT_DIR OUTPUT_DIR   (Debian's python3 with python3-pil)"""
import os
import sys
from multiprocessing import Pool

from PIL import Image

PICTURE, THUMBNAIL = (800, 600), (200, 150)


def one(args):
    src, out = args
    name = os.path.splitext(os.path.basename(src))[0] + ".jpg"
    with Image.open(src) as im:
        im = im.convert("RGB")
        im.thumbnail(PICTURE, Image.LANCZOS)
        im.save(os.path.join(out, "picts", name), quality=100, subsampling=0)
        im.thumbnail(THUMBNAIL, Image.LANCZOS)
        im.save(os.path.join(out, "thumbs", name), quality=100, subsampling=0)


if __name__ == "__main__":
    src, out = sys.argv[1], sys.argv[2]
    for d in ("picts", "thumbs"):
        os.makedirs(os.path.join(out, d), exist_ok=True)
    files = sorted(os.path.join(src, f) for f in os.listdir(src) if f.lower().endswith(".jpg"))
    with Pool(len(os.sched_getaffinity(0))) as p:
        p.map(one, [(f, out) for f in files])
