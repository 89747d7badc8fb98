#!/usr/bin/env python3
"""Writes the boss tables of blotball: styles/<style>/levels/LEVEL_boss for wood, steam
and neon. A boss round has one ball and one flipper swing, so each boss table is a skill
shot: a small picture (tools/contentgen/recipes/boss.json) ringed by more bumpers than the
ordinary tables, lasers with a switch, a bridge and moving cells, placed so that a good
launch and the single swing can paint every cell.

Uses the pieces and the table base of make_tables.py (same units: table units, origin at
the table's centre, y up). Run from the repository root:
    python3 tools/tables/make_boss_tables.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_tables as mt  # noqa: E402

LEVEL = "boss"


def boss_objects(style):
    """The boss table's own pieces: (children, the level's object lists, and where the
    background decoration moves to when the table needs its corner, or None)."""
    pal = mt.palette(style)
    lists = {"buttons": [], "bricks": [], "bridges": [], "lasers": [], "engines": [], "flippers": [], "cells": []}
    children = []
    deco_at = None
    if style == "wood":  # owl on a branch
        children += [mt.bumper(style, "bumper_1", [-3.3, 4.6]), mt.bumper(style, "bumper_2", [3.3, 4.6]),
                     mt.bumper(style, "bumper_3", [-2.6, 1.4]), mt.bumper(style, "bumper_4", [2.6, 1.4]),
                     mt.bumper(style, "bumper_5", [0.5, -3.3], upper=True),
                     mt.bridge(style, "bridge_1", [3.95, 1.3], 3.4, True),
                     mt.laser(style, "laser_1", [-4.85, -1.0], [-3.4, -1.0]),
                     mt.laser(style, "laser_auto", [4.85, -1.0], [3.4, -1.0], auto=True),
                     mt.button(style, "button_laser", [-3.9, 2.9], mt.BUTTON_LAZER)]
        children += mt.corner_mover(style, "mover_corners", "cell_moving", 7.25, -2.0, 2.0, pal[1], 0.6)
        lists.update(bridges=["bridge_1"], lasers=["laser_1", "laser_auto"], buttons=["button_laser"],
                     cells=["cell_moving"], engines=["mover_corners"])
    elif style == "steam":  # boiler king with a gear crown
        children += [mt.bumper(style, "bumper_1", [-3.3, 4.8]), mt.bumper(style, "bumper_2", [3.3, 4.8]),
                     mt.bumper(style, "bumper_3", [-2.55, 1.9]), mt.bumper(style, "bumper_4", [2.9, 1.6]),
                     mt.bumper(style, "bumper_path", [0, -3.4], upper=True),
                     mt.path_mover("mover_path", "bumper_path", [[0, -3.4], [-1.5, -3.0], [0, -2.6], [1.5, -3.0]]),
                     mt.bridge(style, "bridge_1", [-3.95, 1.2], 3.2, False),
                     mt.laser(style, "laser_auto", [4.85, -1.2], [3.3, -1.2], auto=True),
                     mt.button(style, "button_laser", [2.3, 7.3], mt.BUTTON_LAZER),
                     mt.clip_mask(style, "mask_1", [-2.15, 6.8], 0.55, 1)]
        children += mt.spinner(style, "spinner", [-2.8, 6.8], 0.65, [pal[0], pal[2]], 150, 2.5, clip="mask_1")
        deco_at = [3.3, 6.8]
        lists.update(bridges=["bridge_1"], lasers=["laser_auto"], buttons=["button_laser"],
                     cells=["spinner/cell_a", "spinner/cell_b"], engines=["mover_path", "mover_rotate"])
    elif style == "neon":  # flying saucer with its tractor beam
        children += [mt.bumper(style, "bumper_1", [-3.4, 5.6]), mt.bumper(style, "bumper_2", [3.4, 5.6]),
                     mt.bumper(style, "bumper_3", [-3.0, 2.2]), mt.bumper(style, "bumper_4", [3.0, 2.2]),
                     mt.bumper(style, "bumper_5", [0.5, 7.2], upper=True),
                     mt.laser(style, "laser_auto", [-4.85, -0.9], [-3.3, -0.9], auto=True),
                     mt.laser(style, "laser_1", [4.85, -0.9], [3.3, -0.9]),
                     mt.button(style, "button_laser", [-1.9, 6.9], mt.BUTTON_LAZER),
                     mt.node("brick_1", position=[-2.6, -2.9], rotation=20),
                     mt.node("brick_2", position=[2.6, -2.9], rotation=-20)]
        children += mt.corner_mover(style, "mover_corners", "cell_moving", -0.2, -2.6, 2.6, pal[0], 0.5)
        lists.update(lasers=["laser_auto", "laser_1"], buttons=["button_laser"], bricks=["brick_1", "brick_2"],
                     cells=["cell_moving"], engines=["mover_corners"])
    return children, lists, deco_at


def boss_level(style, o):
    """The boss table: the base every table shares (frame, glow, walls, dead pit,
    decoration) from make_tables, with the boss pieces added."""
    doc = mt.level(style, 0, o)  # no table numbered 0: only the shared base
    root = doc["template"]
    root["name"] = "LEVEL_" + LEVEL
    fields = root["components"][0]
    fields["level_name"] = LEVEL
    fields.pop("clock", None)
    children, lists, deco_at = boss_objects(style)
    if deco_at:
        next(c for c in root["children"] if c["name"] == "deco_back")["position"] = deco_at
    root["children"] = root["children"] + children
    fields.update({"buttonCirclesList": lists["buttons"], "nodesBricksList": lists["bricks"],
                   "bridgesList": lists["bridges"], "lazersList": lists["lasers"], "enginesList": lists["engines"],
                   "flippersLevel": lists["flippers"], "colorCellList": lists["cells"],
                   "nodesCirclesList": [c["name"] for c in root["children"] if c["name"].startswith("bumper")]})
    return doc


def main():
    for style in mt.STYLES:
        mt.write("styles/%s/levels/LEVEL_%s" % (style, LEVEL), boss_level(style, mt.outline(style)))


if __name__ == "__main__":
    main()
