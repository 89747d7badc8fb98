#!/usr/bin/env python3
"""Writes the authored templates of blotball: for every style the flippers, slopes, brick,
paint blots, style palette (and the steam timer of the steam style), the ball skins and
their physics material, the physics layers, and every table of the one table list
(table_list.py) from its description in tools/tables/descriptions/<style>/<level>.json.

All sizes are table units (100 pixels of the pictures per unit), origin at the table's
centre, y up. The frame walls come from each style's frame_outline.json. Run from the
repository root:
    python3 tools/tables/make_tables.py              # writes into assets/
    python3 tools/tables/make_tables.py --out DIR    # writes the same files under DIR
A bad description stops the tool with one line naming the file and the object.
"""
import argparse
import json
import math
import os
import struct
import sys

import description
import table_list
import table_pieces as tp
from table_nodes import (BALL_ABS_FORCE, BALL_ANGULAR_DRAG, BALL_DRAG, BALL_MASS, BALL_RADIUS, LAYER_BALL,
                         LAYER_BLOT, LAYER_FLIPPER, LAYER_FLIPPER_WATCH, LAYER_HARD, LAYER_MASK, LAYER_ZONE,
                         PUSHER_FORCE, SLOPE_FORCE, flipper, node, sprite, sr)

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
RECIPES = os.path.normpath(os.path.join(HERE, "..", "contentgen", "recipes"))
DESCRIPTIONS = os.path.join(HERE, "descriptions")
STYLES = table_list.STYLES
OUT = ASSETS  # where write() puts the templates


def write(path, doc):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def outlines(style):
    """The style's named table outlines: the inner walls (rails), hinges and slopes each adds
    to the style's frame."""
    path = os.path.join(HERE, "outlines", style + ".json")
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise description.DescriptionError(os.path.relpath(path, os.path.join(HERE, "..", "..")), None,
                                           "the outlines cannot be read (%s)" % e)


def outline(style):
    with open(os.path.join(ASSETS, "styles", style, "sprites", "frame_outline.json")) as f:
        return json.load(f)

# ---- ball ----

def ball_template(index):
    pic = "balls_textures/Ball_%d" % (index + 1)
    return {"template": node(
        "ball", layer=LAYER_BALL, tag="Ball",
        components=[
            {"type": "Rigidbody2D", "mass": BALL_MASS, "drag": BALL_DRAG, "angularDrag": BALL_ANGULAR_DRAG,
             "isBullet": True, "material": "physics/ball"},
            {"type": "CircleCollider2D", "radius": BALL_RADIUS},
            sr(pic, 500060),
            {"type": "BallController", "spriteRenderer": ".", "CircleCollider2D": ".", "thisBody": ".",
             "spriteColor": "color", "spriteOurLine": "outline", "trans3DView": "view3d", "meshView": "view3d",
             "DetectionWallSound": "wall_sound", "winParticles": "win", "ABS_FORCE": BALL_ABS_FORCE,
             "NeedLayer": [LAYER_BLOT], "NeedLayerMask": [LAYER_MASK], "speed_ball_rotate": 300},
        ],
        children=[
            node("color", layer=LAYER_BALL, components=[sr(pic, 500061, [1, 1, 1, 0])]),
            node("outline", layer=LAYER_BALL, scale=1.25,
                 components=[sr(pic, 500062, [1, 0.85, 0.3, 0], enabled=False, blendMode="Additive")]),
            node("view3d", layer=LAYER_BALL, components=[
                {"type": "BallView", "order": 500063, "diameter": 2 * BALL_RADIUS, "resolution": 64}]),
            node("wall_sound", layer=LAYER_FLIPPER_WATCH, components=[
                {"type": "CircleCollider2D", "isTrigger": True, "radius": BALL_RADIUS * 1.6},
                {"type": "DetectionWallSound"}]),
            node("win", components=[{"type": "ParticleEmitter", "order": 500064, "burstCount": 40,
                                     "duration": 0.3, "emissionRate": 0, "startSize": [0.05, 0.14],
                                     "startSpeed": [1.0, 3.0], "lifetime": [0.4, 0.9],
                                     "startColor": [1, 0.9, 0.4, 1], "endColor": [1, 0.5, 0.2, 0]}]),
        ])}


def write_balls():
    write("physics/ball", {"friction": 0.05, "bounciness": 0.35})
    write("balls/ball", ball_template(0))
    for i in range(12):
        write("balls/Ball_%d" % (i + 1), ball_template(i))



def write_flippers(style, o):
    pl, pr = o["flipper_pivots"]["left"], o["flipper_pivots"]["right"]
    zone = node("zone", position=[0, -6.9], components=[
        {"type": "BoxCollider2D", "isTrigger": True, "size": [4.6, 1.5]}, {"type": "DetectionZone"}])
    replay = node("zone_replay", position=[0, -6.3], components=[
        {"type": "BoxCollider2D", "isTrigger": True, "size": [5.6, 2.6]}, {"type": "DetectionZone"}])
    boost = node("slow_motion_zone", position=[0, -6.2], components=[
        {"type": "BoxCollider2D", "isTrigger": True, "size": [5.2, 2.2]}, {"type": "ColliderBoost"},
        sr(sprite(style, "start_point"), 4, [1, 1, 1, 0])], scale=1.0)
    target = node("target_line", position=[0, 20], children=[
        node("line", position=[0, 2.0], scale=[0.08, 4.0],
             components=[sr(sprite(style, "laser_beam"), 500059, [1, 1, 1, 0.55])])])
    write("styles/%s/Flippers" % style, {"template": node(
        "Flippers", components=[{"type": "FlipperZone", "targetLine": "target_line",
                                 "rightFlipper": "flipper_right", "leftFlipper": "flipper_left",
                                 "listRightFlipper": [], "listLeftFlipper": [], "DetectionZone": "zone",
                                 "DetectionZoneButtonReplay": "zone_replay",
                                 "viewZoneBoostSlowMotion": "slow_motion_zone"}],
        children=[flipper(style, "left", pl, "flipper_left"), flipper(style, "right", pr, "flipper_right"),
                  zone, replay, boost, node("target_line", position=[0, 20],
                                            components=[{"type": "TargetLine"}],
                                            children=target["children"])])})


# ---- slopes ----

def slope(style, side):
    left = side == "left"
    d = 1.0 if left else -1.0
    name = "slope_" + side
    # The picture is 1.6 x 2.9: a triangle with its upright edge to the wall and its
    # kicking edge facing the middle of the table.
    body = [[-0.62 * d, 1.28], [-0.62 * d, -1.3], [0.6 * d, -1.3]]
    if not left:
        body = list(reversed(body))
    a, b = (-0.5 * d, 1.22), (0.55 * d, -1.22)
    mid = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2]
    ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    # High enough over the inlane that a ball rolls under it down to the flipper.
    pos = [-3.45 * d, -3.65]
    return node(name, position=pos, layer=LAYER_HARD, components=[
        {"type": "PolygonCollider2D", "points": body},
        sr(sprite(style, name), 500030),
        {"type": "Sloper", "typeSloper": "Left" if left else "Right", "sloperView": name,
         "sloperCollider": name, "sloperActionPartNodeMove": name + "/kick",
         "sloperActionPartNodeScale": name + "/kick/scale", "sloperActionPartView": name + "/kick/scale/view",
         "sloperActionPartCollider": name + "/kick/collider", "nodeSlowMotion": name + "/aim",
         "force": SLOPE_FORCE, "sloperActionPartViewGlow": name + "/glow",
         "sloperActionPartViewWave": name + "/wave"},
    ], children=[
        node("aim", position=[0.75 * d, 0.9]),
        node("kick", children=[
            node("scale", scale=[1, 0.4, 1], children=[
                node("view", components=[sr(sprite(style, name + "_kick"), 500031, [1, 1, 1, 0])])]),
            node("collider", position=mid, rotation=ang, layer=LAYER_HARD, components=[
                {"type": "BoxCollider2D", "size": [length, 0.12]}, {"type": "SloperActionPartCollider"}]),
        ]),
        node("glow", components=[sr(sprite(style, name + "_glow"), 500033, [1, 1, 1, 0])]),
        node("wave", position=mid, scale=0, components=[sr(sprite(style, "bumper_wave"), 500032, [1, 1, 1, 0])]),
    ])


def write_slopes(style):
    write("styles/%s/Slopes" % style, {"template": node(
        "Slopes", components=[{"type": "SloppersZone", "leftSlopper": "slope_left", "rightSlopper": "slope_right"}],
        children=[slope(style, "left"), slope(style, "right")])})


# ---- brick ----

def write_brick(style, glass):
    """The style's brick, or its glass brick (glass: overlays on every view; neon's bricks are all glass)."""
    # The loader puts a brick at local scale 0.4; inside, sizes are 2.5 times the table's.
    children = [
        node("view1", scale=2.0, components=[sr(sprite(style, "brick"), 500010)]),
        node("view2", scale=2.0, active=False, components=[sr(sprite(style, "brick_damaged1"), 500010)]),
        node("view3", scale=2.0, active=False, components=[sr(sprite(style, "brick_damaged2"), 500010)]),
        node("wave", scale=0, components=[sr(sprite(style, "bumper_wave"), 500012, [1, 1, 1, 0])]),
    ]
    brick = {"type": "Brick", "spriteRenderer_view1": "view1", "spriteRenderer_view2": "view2",
             "spriteRenderer_view3": "view3", "brickCollider": ".", "effectWave": "wave"}
    overlays = [("view2", 0.5), ("view3", 0.3)]
    if glass and style != "neon":
        overlays.insert(0, ("view1", 0.7))  # an unhit glass brick must read as glass too
    if glass or style == "neon":
        # Glass overlays ride on the views.
        for view, alpha in overlays:
            v = next(c for c in children if c["name"] == view)
            v["children"] = [node("glass", components=[sr(sprite(style, "glass_brick"), 500010, [1, 1, 1, alpha])])]
            if view != "view1":
                brick["spriteRenderer_%s_glass" % view] = view + "/glass"
    name = "BrickGlass" if glass else "Brick"
    write("styles/%s/%s" % (style, name), {"template": node(
        name, components=[{"type": "BoxCollider2D", "size": [4.0, 1.6]}, brick], children=children)})


# ---- blots and palette ----

def write_blots(style):
    folder = os.path.join(ASSETS, "styles", style, "sprites", "blots")
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".png"):
            continue
        name = f[:-4]
        width = 1.0
        try:
            with open(os.path.join(folder, f), "rb") as img:
                head = img.read(24)
                width = struct.unpack(">I", head[16:20])[0] / 100.0
        except OSError:
            pass
        write("styles/%s/Blots/%s" % (style, name), {"template": node(
            name, layer=LAYER_BLOT, components=[
                sr("styles/%s/sprites/blots/%s" % (style, name), 0),
                {"type": "CircleCollider2D", "isTrigger": True, "radius": width * 0.42},
                {"type": "Bolt", "width": width}])})


def write_palette(style):
    colors = tp.palette(style)
    write("styles/%s/style" % style, {"template": node("style", components=[{
        "type": "PaletteStyle", "typeStyle": "STYLE_" + style.upper(), "nameStyle": style,
        "backSprite": sprite(style, "background"), "frontSpritePatch": sprite(style, "frame"),
        "ballPointView": sprite(style, "start_point"), "color1": colors[0], "color2": colors[1],
        "color3": colors[2], "colorFont": "#FFFFFFFF"}])})


# ---- steam timer ----

def write_steam_timer(style):
    k = 1 / 0.366  # the loader puts the timer at scale 0.366 at the table's centre
    digits = lambda prefix: [node("d%d" % i, components=[sr(sprite(style, "digit_%d" % i), 2, [1, 1, 1, 0])])
                             for i in range(10)]
    display = node("display", position=[0, 7.35 * k], children=[
        node("face", components=[sr(sprite(style, "steam_timer"), 0)]),
        node("units", position=[0.55, 0.05], components=[
            {"type": "SteamTimerNumbers", "listNumbers": ["display/units/d%d" % i for i in range(10)]}],
             children=digits("units")),
        node("tens", position=[-0.55, 0.05], components=[
            {"type": "SteamTimerNumbers", "listNumbers": ["display/tens/d%d" % i for i in range(10)]}],
             children=digits("tens")),
    ])
    pusher = node("pusher", position=[0, -5.75 * k], children=[
        node("tolkushka", children=[
            node("kicker", layer=LAYER_HARD, scale=1.6, components=[
                {"type": "BoxCollider2D", "size": [3.0, 0.9]}, {"type": "DetectionCollider", "force": PUSHER_FORCE},
                sr(sprite(style, "pusher"), 1)])])])
    write("styles/%s/SteamTimer_IOS" % style, {"template": node(
        "SteamTimer_IOS", components=[
            {"type": "SortingGroup", "order": 900100},
            {"type": "SteamTimer", "orderGroup": ".", "nodeShowHide": "display", "detectionCollider":
             "pusher/tolkushka/kicker", "nodeTolkushka": "pusher/tolkushka", "timerNumbers_0": "display/units",
             "timerNumbers_1": "display/tens"}],
        children=[display, pusher])})



def write_layers():
    ignore = [[LAYER_BALL, LAYER_BLOT], [LAYER_BALL, LAYER_MASK], [14, LAYER_BLOT], [14, LAYER_MASK],
              [14, LAYER_FLIPPER], [LAYER_BLOT, LAYER_BLOT], [LAYER_BLOT, LAYER_MASK], [LAYER_MASK, LAYER_MASK]]
    ignore += [[LAYER_FLIPPER, n] for n in (LAYER_ZONE, LAYER_HARD, LAYER_BLOT, LAYER_MASK, LAYER_FLIPPER)]
    ignore += [[LAYER_FLIPPER_WATCH, n] for n in range(32) if n != LAYER_FLIPPER]
    write("physics/layers", {
        "note": "Physics layers of the table. 0: zones, cells, buttons, bricks and the dead pit; 9: the ball; "
                "10: walls, bumpers and slopes (hard hits count); 11: the ball's flipper-hit sensor, which meets "
                "only the flippers; 12: paint blots (looked up under the ball, never touched); 13: clipping masks "
                "of the blots (looked up only); 14: the ball just after an aimed shot (passes the flippers); "
                "15: the flippers, which meet only the ball. Written by tools/tables/make_tables.py.",
        "default": True, "ignore": ignore})



def description_path(folder, style, level):
    return os.path.join(folder, style, level + ".json")


def table_template(folder, style, level):
    """The checked Level template of one listed table (DescriptionError when it is bad)."""
    path = description_path(folder, style, level)
    shown = os.path.relpath(path, os.path.join(HERE, "..", ".."))
    if shown.startswith(".."):
        shown = path
    doc = description.load(path)
    if doc.get("style") != style or doc.get("level") != level:
        raise description.DescriptionError(shown, None, "describes %s %s, not %s %s" % (
            doc.get("style"), doc.get("level"), style, level))
    frame = outline(style)
    shape = description.check(shown, doc, ASSETS, RECIPES, tp.palette(style), outlines(style), frame)
    return description.level_template(doc, frame, shape)


def main(argv=None):
    global OUT
    parser = argparse.ArgumentParser(description="Writes the table templates from their descriptions.")
    parser.add_argument("--out", default=ASSETS, help="folder to write the templates into (default: assets/)")
    parser.add_argument("--descriptions", default=DESCRIPTIONS, help="folder of the table descriptions")
    args = parser.parse_args(argv)
    OUT = args.out
    folder = args.descriptions
    try:
        tables = table_list.tables(ASSETS)
        levels = [(style, level, table_template(folder, style, level)) for style, level in tables]
    except (description.DescriptionError, ValueError) as e:
        print("make_tables: %s" % e, file=sys.stderr)
        return 1
    write_layers()
    write_balls()
    for style in STYLES:
        write_flippers(style, outline(style))
        write_slopes(style)
        write_brick(style, glass=False)
        write_brick(style, glass=True)
        write_blots(style)
        write_palette(style)
        if style == "steam":
            write_steam_timer(style)
    for style, level, doc in levels:
        write("styles/%s/levels/LEVEL_%s" % (style, level), doc)
    return 0


if __name__ == "__main__":
    sys.exit(main())
