"""Table descriptions: one JSON file per table (tools/tables/descriptions/<style>/<level>.json)
naming the table's objects, the lists the Level wires them through, its picture and
palette. This module checks a description and turns it into the Level template the game
loads; any fault raises DescriptionError naming the file and the object.

A description:
  {"style": "wood", "level": "1",
   "picture": {"recipe": "pieces.json", "title": "flower"},
   "palette": ["#A50304FF", "#FF9400FF", "#91AC07FF"],
   "decoration": [-3.3, 6.7],                    (optional: where the back decoration sits)
   "shape": {"outline": "standard",               (one of the style's named outlines,
             "hinges": [[-2.05, -7.05], [2.05, -7.05]],   tools/tables/outlines/<style>.json;
             "slopes": [[-3.45, -3.65], [3.45, -3.65]],   hinges, slopes and rails override it)
             "rails": [{"from": [-4.1, -1.4], "to": [-4.1, 2.0]}]},
   "ball_save": 3.0,                             (seconds after a launch a drained ball is saved)
   "tutor_pull": [0, -1.5],                      (the pull the tutorial hand shows, optional)
   "objects": [{"kind": "bumper", "name": "bumper_1", "position": [-2.4, 3.6]}, ...],
   "lists": {"bumpers": [...], "buttons": [...], "bricks": [...], "bridges": [...],
             "lasers": [...], "engines": [...], "flippers": [...], "cells": [...]}}
"""
import json
import os

import table_pieces as tp
from table_nodes import EXTRA_FLIPPER_LENGTH, flipper, node, sprite, sr

BUTTON_ACTIONS = {"laser": "BUTTON_LEVEL_LAZER", "five_seconds": "BUTTON_LEVEL_TIME_5_SEC"}
LISTS = ["bumpers", "buttons", "bricks", "bridges", "lasers", "engines", "flippers", "cells"]
DECORATION_BACK = [-3.3, 6.7]
SLOPES = [[-3.45, -3.65], [3.45, -3.65]]
TUTOR_PULL = [0, -1.5]
GLASS_BRICK_TAG = "GlassBrick"
BALL_SAVE_LAMP = [0, -7.45]  # between the resting flipper tips
HINGE_SLIDE = 0.6  # how far along its inlane wall a hinge may move from the frame's
BRIDGE_SLANT = 10  # degrees a bridge's run must rise at least: a ball comes to rest on a level rail
DECORATIONS = {"wood": ["deco_rose", "deco_corner", "deco_plaque"], "steam": ["deco_gear", "deco_pipe", "deco_gauge"],
               "neon": ["deco_star", "deco_rings", "deco_bolt"]}


class DescriptionError(Exception):
    def __init__(self, path, obj, message):
        where = "object '%s'" % obj if obj else "table"
        super().__init__("%s: %s: %s" % (path, where, message))


def _point(v):
    return isinstance(v, list) and len(v) == 2 and all(isinstance(c, (int, float)) for c in v)


def _number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _name(v):
    return isinstance(v, str) and v != "" and "/" not in v


# kind: (required fields and their checks, optional fields, the Level list it belongs to)
KINDS = {
    "bumper": ({"name": _name, "position": _point}, {"upper": bool}, "bumpers"),
    "button": ({"name": _name, "position": _point, "action": lambda v: v in BUTTON_ACTIONS}, {}, "buttons"),
    "laser": ({"name": _name, "from": _point, "to": _point}, {"auto": bool}, "lasers"),
    "bridge": ({"name": _name, "position": _point, "length": _number}, {"returns": bool, "rotation": _number},
               "bridges"),
    "brick": ({"name": _name, "position": _point}, {"rotation": _number, "glass": bool}, "bricks"),
    "cell": ({"name": _name, "position": _point, "color": lambda v: isinstance(v, str)}, {"clip": _name}, "cells"),
    "clock": ({"position": _point}, {}, None),
    "flipper": ({"name": _name, "side": lambda v: v in ("left", "right"), "position": _point}, {}, "flippers"),
    "mask": ({"name": _name, "position": _point, "radius": _number, "group": lambda v: isinstance(v, int)}, {}, None),
    "corner_mover": ({"name": _name, "cell": _name, "left": _point, "right": _point, "speed": _number}, {},
                     "engines"),
    "path_mover": ({"name": _name, "moves": _name,
                    "points": lambda v: isinstance(v, list) and len(v) >= 2 and all(_point(p) for p in v)}, {},
                   "engines"),
    "spinner": ({"name": _name, "position": _point, "arm": _number,
                 "colors": lambda v: isinstance(v, list) and len(v) == 2 and all(isinstance(c, str) for c in v)},
                {"clip": _name}, None),
    "rotator": ({"name": _name, "spins": _name, "angle": _number, "seconds": _number}, {}, "engines"),
    "rail": ({"name": _name, "from": _point, "to": _point}, {}, None),
}


def _check_fields(path, obj, label):
    kind = obj.get("kind")
    if kind not in KINDS:
        raise DescriptionError(path, label, "unknown kind %s" % json.dumps(kind))
    required, optional, _ = KINDS[kind]
    for field, ok in required.items():
        if field not in obj:
            raise DescriptionError(path, label, "%s needs \"%s\"" % (kind, field))
        if not ok(obj[field]):
            raise DescriptionError(path, label, "\"%s\" of a %s is malformed: %s" % (field, kind, json.dumps(obj[field])))
    for field, value in obj.items():
        if field == "kind" or field in required:
            continue
        if field not in optional:
            raise DescriptionError(path, label, "a %s has no field \"%s\"" % (kind, field))
        want = optional[field]
        if (want is bool and not isinstance(value, bool)) or (want is not bool and not want(value)):
            raise DescriptionError(path, label, "\"%s\" of a %s is malformed: %s" % (field, kind, json.dumps(value)))


def _build(style, obj):
    k, n = obj["kind"], obj.get("name")
    if k == "bumper":
        return tp.bumper(style, n, obj["position"], upper=obj.get("upper", False))
    if k == "button":
        return tp.button(style, n, obj["position"], BUTTON_ACTIONS[obj["action"]])
    if k == "laser":
        return tp.laser(style, n, obj["from"], obj["to"], auto=obj.get("auto", False))
    if k == "bridge":
        return tp.bridge(style, n, obj["position"], obj["length"], obj.get("returns", False), obj.get("rotation", 0))
    if k == "brick":
        extra = {"rotation": obj["rotation"]} if "rotation" in obj else {}
        if obj.get("glass"):
            extra["tag"] = GLASS_BRICK_TAG  # the loader puts the style's glass brick on it
        return node(n, position=obj["position"], **extra)
    if k == "cell":
        return tp.extra_cell(style, n, obj["position"], obj["color"], clip=obj.get("clip"))
    if k == "clock":
        return tp.clock(style, obj["position"])
    if k == "flipper":
        return flipper(style, obj["side"], obj["position"], n, length=EXTRA_FLIPPER_LENGTH)
    if k == "mask":
        return tp.clip_mask(style, n, obj["position"], obj["radius"], obj["group"])
    if k == "corner_mover":
        return tp.corner_mover(n, obj["cell"], obj["left"], obj["right"], obj["speed"])
    if k == "path_mover":
        return tp.path_mover(n, obj["moves"], obj["points"])
    if k == "spinner":
        return tp.spinner(style, n, obj["position"], obj["arm"], obj["colors"], clip=obj.get("clip"))
    if k == "rail":
        return tp.rail(style, n, obj["from"], obj["to"])
    return tp.rotator(n, obj["spins"], obj["angle"], obj["seconds"])


def _sprites(n):
    for c in n.get("components", []):
        if c.get("type") == "SpriteRenderer":
            yield c["sprite"]
    for child in n.get("children", []):
        yield from _sprites(child)


def load(path):
    """Reads a description file; a missing or malformed file raises DescriptionError."""
    try:
        with open(path) as f:
            doc = json.load(f)
    except OSError as e:
        raise DescriptionError(path, None, "cannot be read (%s)" % e.strerror)
    except ValueError as e:
        raise DescriptionError(path, None, "is not valid JSON (%s)" % e)
    if not isinstance(doc, dict):
        raise DescriptionError(path, None, "is not a JSON object")
    return doc


def _check_picture(path, doc, recipes):
    pic = doc["picture"]
    if not isinstance(pic, dict) or not isinstance(pic.get("recipe"), str) or not isinstance(pic.get("title"), str):
        raise DescriptionError(path, None, "\"picture\" needs a \"recipe\" and a \"title\"")
    recipe = os.path.join(recipes, pic["recipe"])
    try:
        with open(recipe) as f:
            pictures = json.load(f).get("pictures", [])
    except (OSError, ValueError, AttributeError):
        raise DescriptionError(path, None, "the picture recipe %s cannot be read" % pic["recipe"])
    for p in pictures:
        if p.get("style") == doc["style"] and str(p.get("level")) == doc["level"]:
            if p.get("title") != pic["title"]:
                raise DescriptionError(path, None, "the picture of this table in %s is \"%s\", not \"%s\"" % (
                    pic["recipe"], p.get("title"), pic["title"]))
            return
    raise DescriptionError(path, None, "%s has no picture for this table" % pic["recipe"])


def _on_segment(p, a, b, most):
    """Whether p lies on the segment from a towards b, at most `most` units from a."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = (dx * dx + dy * dy) ** 0.5
    t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length
    off = abs((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / length
    return -1e-6 <= t <= most + 1e-6 and off < 1e-3


def shape_of(path, doc, outlines, frame):
    """The table's shape: the rails (inner walls), hinges and slopes it uses, each its own or its outline's."""
    shape = doc.get("shape", {"outline": "standard"})
    if not isinstance(shape, dict) or not isinstance(shape.get("outline"), str):
        raise DescriptionError(path, None, "\"shape\" needs an \"outline\"")
    for field in shape:
        if field not in ("outline", "hinges", "slopes", "rails"):
            raise DescriptionError(path, None, "a shape has no field \"%s\"" % field)
    if shape["outline"] not in outlines:
        raise DescriptionError(path, None, "unknown outline \"%s\" (the style has %s)" % (
            shape["outline"], ", ".join(sorted(outlines))))
    base = outlines[shape["outline"]]
    frame_hinges = [frame["flipper_pivots"]["left"], frame["flipper_pivots"]["right"]]
    hinges = shape.get("hinges", base.get("hinges", frame_hinges))
    slopes = shape.get("slopes", base.get("slopes", SLOPES))
    for field, pair in (("hinges", hinges), ("slopes", slopes)):
        if not (isinstance(pair, list) and len(pair) == 2 and all(_point(p) for p in pair)):
            raise DescriptionError(path, None, "shape \"%s\" is not two points [left, right]" % field)
    walls = frame["walls"]
    for i, (hinge, along) in enumerate(((hinges[0], walls[1]), (hinges[1], walls[-2]))):
        if not _on_segment(hinge, frame_hinges[i], along, HINGE_SLIDE):
            raise DescriptionError(path, None, "the %s hinge %s is not on the frame's inlane wall within %.1f of %s" % (
                ("left", "right")[i], json.dumps(hinge), HINGE_SLIDE, json.dumps(frame_hinges[i])))
    walls_inside = shape.get("rails", base.get("rails", []))
    if not isinstance(walls_inside, list) or not all(
            isinstance(r, dict) and sorted(r) == ["from", "to"] and _point(r["from"]) and _point(r["to"])
            and r["from"] != r["to"] for r in walls_inside):
        raise DescriptionError(path, None, "shape \"rails\" is not a list of {\"from\": point, \"to\": point}: %s" %
                               json.dumps(walls_inside))
    rails = [{"kind": "rail", "name": "rail_%d" % (i + 1), "from": r["from"], "to": r["to"]}
             for i, r in enumerate(walls_inside)]
    return {"outline": shape["outline"], "hinges": hinges, "slopes": slopes, "rails": rails}


def check(path, doc, assets, recipes, style_palette, outlines, frame):
    """Checks a description against the kinds, the sprites in assets, the picture recipes,
    the style's outlines and the Level's lists."""
    for field in ("style", "level", "picture", "palette", "objects", "lists"):
        if field not in doc:
            raise DescriptionError(path, None, "needs \"%s\"" % field)
    style = doc["style"]
    _check_picture(path, doc, recipes)
    shape = shape_of(path, doc, outlines, frame)
    save = doc.get("ball_save", 0)
    if not _number(save) or not 0 <= save <= 10:
        raise DescriptionError(path, None, "\"ball_save\" must be 0 to 10 seconds")
    if "tutor_pull" in doc and not _point(doc["tutor_pull"]):
        raise DescriptionError(path, None, "\"tutor_pull\" is not a point")
    if [c.lower() for c in doc["palette"]] != [c.lower() for c in style_palette]:
        raise DescriptionError(path, None, "palette %s is not the %s style's %s" % (
            json.dumps(doc["palette"]), style, json.dumps(style_palette)))
    if not isinstance(doc["objects"], list):
        raise DescriptionError(path, None, "\"objects\" is not a list")
    objects = shape["rails"] + doc["objects"]
    kinds = {}
    for i, obj in enumerate(objects):
        if not isinstance(obj, dict):
            raise DescriptionError(path, "#%d" % (i + 1), "is not a JSON object")
        label = obj.get("name") or obj.get("kind") or "#%d" % (i + 1)
        _check_fields(path, obj, label)
        name = obj.get("name", obj["kind"])
        if name in kinds:
            raise DescriptionError(path, name, "the name is used twice")
        kinds[name] = obj["kind"]
        for spr in _sprites(_build(style, obj)):
            if not os.path.exists(os.path.join(assets, spr + ".png")):
                raise DescriptionError(path, label, "uses the sprite '%s', which does not exist" % spr)
    palette_lower = [c.lower() for c in style_palette]
    for obj in objects:
        label = obj.get("name", obj["kind"])
        colors = [obj["color"]] if obj["kind"] == "cell" else obj.get("colors", []) if obj["kind"] == "spinner" else []
        for c in colors:
            if c.lower() not in palette_lower:
                raise DescriptionError(path, label, "colour %s is not in the palette" % c)
        for field, want in (("clip", "mask"), ("cell", "cell"), ("spins", "spinner")):
            if field in obj and kinds.get(obj[field]) != want:
                raise DescriptionError(path, label, "\"%s\" names '%s', which is no %s on the table" % (
                    field, obj[field], want))
        if obj["kind"] == "bridge" and _level_run(obj.get("rotation", 0)):
            raise DescriptionError(path, label, "a bridge turned %s degrees runs within %d degrees of level, where a "
                                   "ball comes to rest on its rail" % (json.dumps(obj["rotation"]), BRIDGE_SLANT))
        if obj["kind"] == "path_mover" and obj["moves"] not in kinds:
            raise DescriptionError(path, label, "\"moves\" names '%s', which is not on the table" % obj["moves"])
    if sum(1 for k in kinds.values() if k == "clock") > 1:
        raise DescriptionError(path, "clock", "a table has at most one clock")
    _check_lists(path, doc["lists"], objects, kinds)
    return shape


def _level_run(degrees):
    """Whether a bridge turned by degrees (0: it runs up the table) runs nearly level."""
    return abs(degrees % 180 - 90) < BRIDGE_SLANT


def _listed_names(obj):
    if obj["kind"] == "spinner":
        return [("cells", obj["name"] + "/cell_a"), ("cells", obj["name"] + "/cell_b")]
    want = KINDS[obj["kind"]][2]
    return [(want, obj["name"])] if want else []


def _check_lists(path, lists, objects, kinds):
    if not isinstance(lists, dict):
        raise DescriptionError(path, None, "\"lists\" is not an object")
    for key, names in lists.items():
        if key not in LISTS:
            raise DescriptionError(path, None, "unknown list \"%s\" (the Level lists %s)" % (key, ", ".join(LISTS)))
        if not isinstance(names, list) or not all(isinstance(n, str) for n in names):
            raise DescriptionError(path, None, "list \"%s\" is not a list of names" % key)
    expected = {}
    for obj in objects:
        for key, name in _listed_names(obj):
            expected[name] = (key, obj)
            if name not in lists.get(key, []):
                raise DescriptionError(path, name, "a %s must be in the Level's list \"%s\"" % (obj["kind"], key))
    for key in LISTS:
        seen = set()
        for name in lists.get(key, []):
            if name in seen:
                raise DescriptionError(path, name, "is twice in the list \"%s\"" % key)
            seen.add(name)
            if name not in expected or expected[name][0] != key:
                what = kinds.get(name)
                raise DescriptionError(path, name, "is in the list \"%s\" but %s" % (
                    key, "is a %s" % what if what else "is not on the table"))


def level_template(doc, outline, shape):
    """The Level template of a checked description (shape: what check() gave) on the
    style's frame outline."""
    style = doc["style"]
    fields = {"type": "Level", "spriteFrontGround": "frame", "style_name": style, "level_name": doc["level"],
              "level_glow_1": "glow_base", "level_glow_2": "glow_flash"}
    children = [
        node("frame", components=[sr(sprite(style, "frame"), 500100)]),
        node("glow_base", components=[sr(sprite(style, "level_glow"), 2, [1, 1, 1, 0.35])]),
        node("glow_flash", components=[sr(sprite(style, "level_glow_flash"), 3, [1, 1, 1, 0])]),
        tp.frame_walls(outline, shape["hinges"]), tp.dead_pit(outline),
    ]
    deco = DECORATIONS[style]
    children.append(node("deco_back", position=doc.get("decoration", DECORATION_BACK), scale=0.45,
                         components=[sr(sprite(style, deco[0]), 1, [1, 1, 1, 0.5])]))
    children.append(node("deco_front", position=[3.9, -8.9], scale=0.5,
                         components=[sr(sprite(style, deco[1]), 500100)]))
    if any(o["kind"] == "clock" for o in doc["objects"]):
        fields["clock"] = "clock"
    children.append(tp.ball_save_lamp(style, BALL_SAVE_LAMP))
    children += [_build(style, o) for o in shape["rails"] + doc["objects"]]
    lists = doc["lists"]
    fields.update({"spriteBackGroundAddItems": ["deco_back"], "spriteFrontGroundAddItems": ["deco_front"],
                   "buttonCirclesList": lists.get("buttons", []), "nodesBricksList": lists.get("bricks", []),
                   "bridgesList": lists.get("bridges", []), "lazersList": lists.get("lasers", []),
                   "enginesList": lists.get("engines", []), "flippersLevel": lists.get("flippers", []),
                   "colorCellList": lists.get("cells", []), "nodesCirclesList": lists.get("bumpers", []),
                   "flipperHinges": shape["hinges"], "slopePositions": shape["slopes"],
                   "ballSaveSeconds": doc.get("ball_save", 0), "ballSaveLamp": "ball_save_lamp",
                   "tutorPull": doc.get("tutor_pull", TUTOR_PULL)})
    return {"template": node("LEVEL_" + doc["level"], components=[fields], children=children)}
