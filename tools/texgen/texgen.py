#!/usr/bin/python3
"""Draws every picture of the game into a folder, plus a contact sheet.

    texgen.py --out data/Texture [--sheet sheet.png] [--layout layout.json] [--only name.png ...]
    texgen.py --list        prints the file names, one per line

The layout file lists, per picture, the boxes of its words, decorations and
frames (logical units), for the layout checks.
"""

import argparse
import json
import os
import sys
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

import catalog  # noqa: E402
import palette  # noqa: E402
from canvas import Canvas  # noqa: E402


# Worker processes for drawing; the build shares the machine.
MAX_WORKERS = 6


def render(picture):
    """Draws a picture: the texture-sized image and its layout."""
    lw, lh = picture.logical
    cv = Canvas(lw, lh, picture.ss)
    picture.draw(cv)
    return cv.finish(picture.size), cv.layout


def write_picture(job):
    name, out_dir = job
    picture = catalog.BY_NAME[name]
    img, layout = render(picture)
    path = os.path.join(out_dir, name)
    tmp = path + ".tmp"
    img.convert("RGBA").save(tmp, format="PNG", compress_level=6)
    os.replace(tmp, path)
    return name, layout


def write_layout(path, layouts):
    doc = {"logical": {n: catalog.BY_NAME[n].logical for n in layouts},
           "pictures": {n: [{"kind": k, "box": b, "what": w, "radius": r} for k, b, w, r in layouts[n]]
                        for n in layouts}}
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(doc, f, indent=1, sort_keys=True)
    os.replace(tmp, path)


def contact_sheet(out_dir, names, path):
    """All pictures in a grid, at the proportions the game shows them, on a checkerboard."""
    cell_w, cell_h, label_h, cols = 220, 200, 34, 8
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell_w, rows * (cell_h + label_h)), (40, 44, 52, 255))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(palette.FONTS["regular"], 11)
    for i, name in enumerate(names):
        picture = catalog.BY_NAME[name]
        img = Image.open(os.path.join(out_dir, name)).convert("RGBA")
        lw, lh = picture.logical
        scale = min((cell_w - 16) / lw, (cell_h - 12) / lh)
        tw, th = max(1, int(lw * scale)), max(1, int(lh * scale))
        thumb = img.resize((tw, th), Image.LANCZOS)
        x0 = (i % cols) * cell_w + (cell_w - tw) // 2
        y0 = (i // cols) * (cell_h + label_h) + (cell_h - th) // 2
        checker = Image.new("RGBA", (tw, th), (150, 150, 150, 255))
        cd = ImageDraw.Draw(checker)
        for cy in range(0, th, 10):
            for cx in range(0, tw, 10):
                if (cx // 10 + cy // 10) % 2:
                    cd.rectangle([cx, cy, cx + 9, cy + 9], fill=(190, 190, 190, 255))
        checker.alpha_composite(thumb)
        sheet.paste(checker, (x0, y0))
        label_x = (i % cols) * cell_w + cell_w // 2
        label_y = (i // cols) * (cell_h + label_h) + cell_h
        draw.text((label_x, label_y + 4), name, font=font, fill=(230, 230, 230, 255), anchor="mm")
        draw.text((label_x, label_y + 19), "%d x %d" % picture.size, font=font, fill=(160, 170, 180, 255),
                  anchor="mm")
    sheet.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", help="folder the pictures are written to")
    parser.add_argument("--sheet", help="path of the contact sheet to write")
    parser.add_argument("--layout", help="path of the layout file to write")
    parser.add_argument("--only", nargs="*", help="draw only these pictures")
    parser.add_argument("--list", action="store_true", help="print the picture names and stop")
    args = parser.parse_args()

    if args.list:
        print("\n".join(catalog.NAMES))
        return 0
    if not args.out:
        parser.error("--out is required")
    for path in palette.FONTS.values():
        if not os.path.exists(path):
            print("texgen: font not found: %s (install fonts-yanone-kaffeesatz)" % path)
            return 1

    names = args.only if args.only else catalog.NAMES
    unknown = [n for n in names if n not in catalog.BY_NAME]
    if unknown:
        print("texgen: unknown picture(s): %s" % ", ".join(unknown))
        return 1
    os.makedirs(args.out, exist_ok=True)
    # Biggest first so the pool finishes together.
    order = sorted(names, key=lambda n: -(catalog.BY_NAME[n].logical[0] * catalog.BY_NAME[n].logical[1] *
                                          catalog.BY_NAME[n].ss ** 2))
    layouts = {}
    with Pool(min(len(order), os.cpu_count() or 1, MAX_WORKERS)) as pool:
        for name, layout in pool.imap_unordered(write_picture, [(n, args.out) for n in order]):
            layouts[name] = layout
    if args.layout:
        write_layout(args.layout, layouts)
    if args.sheet:
        contact_sheet(args.out, catalog.NAMES if not args.only else names, args.sheet)
    print("texgen: wrote %d pictures to %s" % (len(names), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
