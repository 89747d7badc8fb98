#!/usr/bin/env python3
"""Prints how hard each table of the one table list is, style by style in level order:
its cells and colours, the cells hidden under bridges and bricks, its moving parts,
lasers (with how many fire by themselves), extra flippers and inner walls, the flipper
gap at rest, the balls and time of a round, and, given a `blotball --verify-tables
--report FILE` report, the autopilot's win rate and mean game seconds.

    python3 tools/tables/difficulty.py [--report verify.json] [--json]
"""
import argparse
import json
import math
import os
import sys

import description
import make_tables
import table_list
import table_pieces as tp
from table_nodes import FLIPPER_DOWN, FLIPPER_LENGTH

ASSETS = make_tables.ASSETS
BALL = 0.5  # ball diameter, table units


def _load(path):
    with open(path) as f:
        return json.load(f)


def _inside(point, centre, half, degrees):
    """Whether point lies in the rectangle of half-size `half` at centre, turned by degrees."""
    a = math.radians(-degrees)
    dx, dy = point[0] - centre[0], point[1] - centre[1]
    x, y = dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)
    return abs(x) <= half[0] and abs(y) <= half[1]


def measure(style, level, data):
    """The measures of one table (a dict), from its description, cells and the game data."""
    doc = _load(make_tables.description_path(make_tables.DESCRIPTIONS, style, level))
    shape = description.shape_of("", doc, make_tables.outlines(style), make_tables.outline(style))
    objects = doc["objects"]
    kinds = [o["kind"] for o in objects]
    pieces = _load(os.path.join(ASSETS, "pieces", style, "level" + level, "pieces.json"))["pieces"]
    normal = [p for p in pieces if p["state"] == "normal"]
    covers = []
    for o in objects:
        if o["kind"] == "bridge":
            covers.append((o["position"], (0.82, o["length"] / 2), o.get("rotation", 0)))
        elif o["kind"] == "brick":
            covers.append((o["position"], (0.8, 0.32), o.get("rotation", 0)))
    hidden = sum(1 for p in normal if any(_inside(p["position"], c, h, r) for c, h, r in covers))
    extra_cells = kinds.count("cell") + 2 * kinds.count("spinner")
    colours = {p["colour"] for p in normal}
    lasers = [o for o in objects if o["kind"] == "laser"]
    hinge = shape["hinges"][1][0]
    gap = 2 * (hinge - FLIPPER_LENGTH * math.cos(math.radians(FLIPPER_DOWN)))
    boss = level == "boss"
    balls = 1 if boss or style == "steam" else data["DEFAULT_COUNT_BALL"]
    return {"style": style, "level": level, "picture": doc["picture"]["title"], "outline": shape["outline"],
            "cells": len(normal) + extra_cells, "colours": len(colours), "hidden": hidden,
            "moving": kinds.count("corner_mover") + kinds.count("path_mover") + kinds.count("rotator"),
            "lasers": len(lasers), "auto_lasers": sum(1 for o in lasers if o.get("auto")),
            "bumpers": kinds.count("bumper"), "bricks": kinds.count("brick"),
            "glass": sum(1 for o in objects if o["kind"] == "brick" and (o.get("glass") or style == "neon")),
            "bridges": kinds.count("bridge"),
            "flippers": kinds.count("flipper"), "rails": len(shape["rails"]) + kinds.count("rail"),
            "gap_balls": round(gap / BALL, 2),
            "balls": balls, "seconds": data["TIME_ROUND_GAME"] if style == "steam" and not boss else None,
            "ball_save": doc.get("ball_save", 0)}


def add_report(rows, report):
    """Adds the autopilot's win rate and mean game seconds of each table in the report."""
    for row in rows:
        rounds = [r for r in report.get("rounds", []) if r.get("style") == row["style"] and
                  str(r.get("level")) == row["level"]]
        if not rounds:
            continue
        won = [r for r in rounds if r.get("result") == "won"]
        row["win_rate"] = round(len(won) / len(rounds), 2)
        row["mean_seconds"] = round(sum(r.get("gameSeconds", 0) for r in rounds) / len(rounds), 1)


# (measure, heading, width); text columns are left-aligned, numbers right-aligned.
COLUMNS = [("level", "level", 5), ("cells", "cells", 5), ("colours", "col", 3), ("hidden", "hid", 3),
           ("moving", "mov", 3), ("lasers", "las", 3), ("auto_lasers", "aut", 3), ("bumpers", "bmp", 3),
           ("bricks", "brk", 3), ("glass", "gls", 3), ("bridges", "brg", 3), ("flippers", "flp", 3), ("rails", "wal", 3),
           ("gap_balls", "gap", 4), ("balls", "bal", 3), ("seconds", "time", 4), ("ball_save", "save", 4),
           ("win_rate", "win", 4), ("mean_seconds", "mean s", 6), ("outline", "outline", 10),
           ("picture", "picture", 0)]
TEXT = ("level", "outline", "picture")


def _cell(column, value, width):
    text = "-" if value is None else ("%.2f" % value if isinstance(value, float) else str(value))
    return text.ljust(width) if column in TEXT else text.rjust(width)


def render(rows):
    """One block per style: a heading line, then a line per table in level order."""
    lines = []
    for style in table_list.STYLES:
        mine = [r for r in rows if r["style"] == style]
        if not mine:
            continue
        lines.append(style)
        lines.append("  " + " ".join(_cell(c, t, w) if c in TEXT else t.rjust(w) for c, t, w in COLUMNS).rstrip())
        for r in mine:
            lines.append("  " + " ".join(_cell(c, r.get(c), w) for c, _, w in COLUMNS).rstrip())
    return "\n".join(lines)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Prints the difficulty of every table.")
    parser.add_argument("--report", help="a --verify-tables JSON report for the autopilot's results")
    parser.add_argument("--json", action="store_true", help="print the measures as JSON")
    args = parser.parse_args(argv)
    try:
        data = _load(os.path.join(ASSETS, "dataGameDefines.json"))
        rows = [measure(s, l, data) for s, l in table_list.tables(ASSETS)]
        if args.report:
            add_report(rows, _load(args.report))
    except (OSError, ValueError, KeyError, description.DescriptionError) as e:
        print("difficulty: %s" % e, file=sys.stderr)
        return 1
    print(json.dumps(rows, indent=1) if args.json else render(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
