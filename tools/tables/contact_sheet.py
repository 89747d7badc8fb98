#!/usr/bin/env python3
"""Makes the contact sheet of the game's tables: one picture (docs/tables.png) with the
base picture of every table of the one table list, a row per style in level order, each
labelled with its style and level. Uses ImageMagick's montage.

    python3 tools/tables/contact_sheet.py [--out docs/tables.png] [--tile 108x192]
"""
import argparse
import os
import shutil
import subprocess
import sys

import table_list

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"  # fonts-dejavu-core, as the game uses


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes the contact sheet of every table's base picture.")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "tables.png"))
    parser.add_argument("--tile", default="108x192", help="size of each table's picture on the sheet")
    args = parser.parse_args(argv)
    if not shutil.which("montage"):
        print("contact_sheet: ImageMagick's montage is not installed", file=sys.stderr)
        return 1
    try:
        tables = table_list.tables(ASSETS)
    except ValueError as e:
        print("contact_sheet: %s" % e, file=sys.stderr)
        return 1
    per_row = max(sum(1 for t in tables if t[0] == s) for s in table_list.STYLES)
    inputs = []
    for style in table_list.STYLES:
        row = [t for t in tables if t[0] == style]
        for _, level in row:
            picture = os.path.join(ASSETS, "preview", "%s_%s_base.png" % (style, level))
            if not os.path.exists(picture):
                print("contact_sheet: %s: no base picture; run blotball --make-previews" % picture, file=sys.stderr)
                return 1
            inputs += ["-label", "%s %s" % (style, level), picture]
        inputs += ["null:"] * (per_row - len(row))
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    cmd = ["montage", *inputs, "-tile", "%dx" % per_row, "-geometry", args.tile + "+4+4", "-background", "#202020",
           "-fill", "#E0E0E0", "-font", FONT, "-pointsize", "12", "-define", "png:compression-level=9", "-depth", "8", "-strip", args.out]
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        print("contact_sheet: montage failed: %s" % done.stderr.strip().splitlines()[-1:], file=sys.stderr)
        return 1
    print("contact_sheet: %d tables on %s" % (len(tables), os.path.relpath(args.out, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
