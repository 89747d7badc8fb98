#!/usr/bin/env python3
"""Writes the authored table templates of blotball: for every style the flippers, slopes,
brick, paint blots, style palette and the tables of levels 1 to 6 (plus the steam timer
of the steam style), the ball skins and their physics material.

All sizes are table units (100 pixels of the pictures per unit), origin at the table's
centre, y up. The frame walls come from each style's frame_outline.json. Run from the
repository root:  python3 tools/tables/make_tables.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
STYLES = ["wood", "steam", "neon"]

# ---- physics feel ----
BALL_RADIUS = 0.25
BALL_MASS = 1.0          # with ABS_FORCE below a full-pull launch gives 12.5 u/s
BALL_ABS_FORCE = 625.0   # one-step launch force at full pull (0.02 s)
BALL_DRAG = 0.05
BALL_ANGULAR_DRAG = 0.5
FLIPPER_SPEED = 1000.0   # degrees per second of the flipper motors
FLIPPER_MASS = 1.0
FLIPPER_DOWN = 28.0      # degrees below the horizontal at rest
FLIPPER_UP = 26.0        # degrees above it when held
BUMPER_FORCE = 275.0     # one-step kick: 5.5 u/s on the ball
SLOPE_FORCE = 300.0
PUSHER_FORCE = 400.0

LAYER_ZONE = 0
LAYER_BALL = 9
LAYER_HARD = 10
LAYER_BLOT = 12
LAYER_MASK = 13
LAYER_FLIPPER = 15
LAYER_FLIPPER_WATCH = 11  # the ball's sensor that counts flipper hits: meets only the flippers


def sprite(style, name):
    return "styles/%s/sprites/%s" % (style, name)


def write(path, doc):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def node(name, position=None, components=None, children=None, **kw):
    n = {"name": name}
    if position is not None:
        n["position"] = list(position)
    n.update(kw)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sr(spr, order=0, color=None, **kw):
    c = {"type": "SpriteRenderer", "sprite": spr, "order": order}
    if color is not None:
        c["color"] = color
    c.update(kw)
    return c


def outline(style):
    with open(os.path.join(ROOT, "styles", style, "sprites", "frame_outline.json")) as f:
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


# ---- flippers ----

def flipper(style, side, pivot, name, order_base=500050):
    left = side == "left"
    d = 1.0 if left else -1.0
    # Blade outline: round at the hinge, thin at the tip (length 1.6).
    pts = [[-0.2 * d, 0.2], [0.6 * d, 0.16], [1.5 * d, 0.07], [1.62 * d, 0.0], [1.5 * d, -0.07],
           [0.6 * d, -0.16], [-0.2 * d, -0.2], [-0.26 * d, 0.0]]
    if not left:
        pts = list(reversed(pts))
    # Joint angles run against the body's turn: rest is a turn down, held a turn up.
    limits = {"min": -FLIPPER_UP, "max": FLIPPER_DOWN} if left else {"min": -FLIPPER_DOWN, "max": FLIPPER_UP}
    spr = sprite(style, "flipper_left" if left else "flipper_right")
    return node(name, position=pivot, layer=LAYER_FLIPPER, components=[
        {"type": "Rigidbody2D", "mass": FLIPPER_MASS, "gravityScale": 0, "angularDrag": 0},
        {"type": "PolygonCollider2D", "points": pts},
        {"type": "HingeJoint2D", "useLimits": True, "limits": limits, "useMotor": True,
         "motor": {"motorSpeed": 0, "maxMotorTorque": 125000}},
        {"type": "Force", "flipperType": side, "AbsForce": FLIPPER_SPEED},
        {"type": "Flipper", "bladeCollider": name, "bladeBody": name, "nodeScale": name + "/scale",
         "spriteRendererBase": name + "/scale/base", "spriteRendererAdd": name + "/scale/add",
         "nodePivoteRotate": name + "/pivot", "nodeSlowMotion": name + "/pivot",
         "sideType": "Left" if left else "Right", "force": name, "scaleKoef": 1.04, "scaleKoefCollider": 1.04},
    ], children=[
        node("pivot"),
        node("scale", layer=LAYER_FLIPPER, children=[
            node("base", layer=LAYER_FLIPPER, components=[sr(spr, order_base)]),
            node("add", layer=LAYER_FLIPPER, components=[sr(spr, order_base, [1, 1, 1, 0.0])]),
        ]),
    ])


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

def write_brick(style):
    # The loader puts a brick at local scale 0.4; inside, sizes are 2.5 times the table's.
    glass = style == "neon"
    children = [
        node("view1", scale=2.0, components=[sr(sprite(style, "brick"), 500010)]),
        node("view2", scale=2.0, active=False, components=[sr(sprite(style, "brick_damaged1"), 500010)]),
        node("view3", scale=2.0, active=False, components=[sr(sprite(style, "brick_damaged2"), 500010)]),
        node("wave", scale=0, components=[sr(sprite(style, "bumper_wave"), 500012, [1, 1, 1, 0])]),
    ]
    brick = {"type": "Brick", "spriteRenderer_view1": "view1", "spriteRenderer_view2": "view2",
             "spriteRenderer_view3": "view3", "brickCollider": ".", "effectWave": "wave"}
    if glass:
        # Glass overlays ride on the damaged views.
        for view, alpha in (("view2", 0.5), ("view3", 0.3)):
            v = next(c for c in children if c["name"] == view)
            v["children"] = [node("glass", components=[sr(sprite(style, "glass_brick"), 500010, [1, 1, 1, alpha])])]
            brick["spriteRenderer_%s_glass" % view] = view + "/glass"
    write("styles/%s/Brick" % style, {"template": node(
        "Brick", components=[{"type": "BoxCollider2D", "size": [4.0, 1.6]}, brick], children=children)})


# ---- blots and palette ----

def write_blots(style):
    folder = os.path.join(ROOT, "styles", style, "sprites", "blots")
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".png"):
            continue
        name = f[:-4]
        width = 1.0
        try:
            import struct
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
    colors = palette(style)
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


# ---- table pieces of a level ----

def bumper(style, name, pos, upper=False):
    return node(name, position=pos, layer=LAYER_HARD, components=[
        {"type": "CircleCollider2D", "radius": 0.5},
        {"type": "BumperCircle", "spriterendererViewAction": name + "/view/lit",
         "spriterendererViewBase": name + "/view/base", "nodeScale": name + "/view",
         "spriterendererWave": name + "/wave", "force": BUMPER_FORCE, "isViewActionUpper": upper}],
        children=[node("view", scale=0.75, children=[
            node("base", components=[sr(sprite(style, "bumper"), 500020)]),
            node("lit", components=[sr(sprite(style, "bumper_lit"), 500021, [1, 1, 1, 0])])]),
            node("wave", scale=0, components=[sr(sprite(style, "bumper_wave"), 500022, [1, 1, 1, 0])])])


def button(style, name, pos, kind):
    return node(name, position=pos, components=[
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.33},
        {"type": "ButtonCircle", "spriterendererViewAction": name + "/lit", "spriterendererViewBase": name + "/base",
         "nodeScale": name, "circleCollider2": name, "TypeButtonLevel": kind}],
        children=[node("base", components=[sr(sprite(style, "button_pressed"), 500000)]),
                  node("lit", components=[sr(sprite(style, "button"), 500001)])])


def laser(style, name, a, b, auto=False):
    ax, ay = a
    bx, by = b
    length = math.hypot(bx - ax, by - ay)
    ang = math.degrees(math.atan2(by - ay, bx - ax)) - 90
    comps = [{"type": "Lazer", "startNode": name + "/beam", "endNode": name + "/end",
              "lazer_view_1": name + "/beam/base", "lazer_view_2": name + "/beam/pulse",
              "start_laser": name + "/emitter_a", "end_laser": name + "/end/emitter_b",
              "LazerDetection": name + "/beam/detect"}]
    if auto:
        comps.append({"type": "LazerAuto"})
    beam_scale = [0.5, length / 2.56]
    return node(name, position=[ax, ay], rotation=ang, components=comps, children=[
        node("beam", scale=[1, 0], children=[
            node("base", position=[0, length / 2], scale=beam_scale, components=[sr(sprite(style, "laser_beam"), 500041)]),
            node("pulse", position=[0, length / 2], scale=[0.9, 0.25 * length / 2.56],
                 components=[sr(sprite(style, "laser_beam"), 500042, [1, 1, 1, 0], blendMode="Additive")]),
            node("detect", position=[0, length / 2], components=[
                {"type": "BoxCollider2D", "isTrigger": True, "size": [0.14, length]}, {"type": "LazerDetection"}])]),
        node("emitter_a", scale=0.45, components=[sr(sprite(style, "laser_emitter"), 500043)]),
        node("end", position=[0, length], children=[
            node("emitter_b", scale=0.45, components=[sr(sprite(style, "laser_emitter"), 500043)])]),
    ])


def bridge(style, name, pos, length, return_move, rotation=0):
    half = length / 2
    rail = 0.82
    zone = lambda n, y: node(n, position=[0, y], components=[
        {"type": "BoxCollider2D", "isTrigger": True, "size": [2 * rail - 0.1, 0.6]}, {"type": "DetectionZone"}])
    wall = lambda n, x: node(n, position=[x, 0], components=[
        {"type": "BoxCollider2D", "size": [0.08, length - 0.6], "isTrigger": True}])
    gate = lambda n, y: node(n, position=[0, y], components=[
        {"type": "BoxCollider2D", "size": [2 * rail, 0.08]}])
    return node(name, position=pos, rotation=rotation, components=[
            {"type": "Bridge", "listWallBungs": [name + "/bung_mid"],
             "listWallGhosts": [name + "/rail_left", name + "/rail_right"], "spriteRendererBridge": name + "/view",
             "enter1": name + "/enter1", "enter2": name + "/enter2", "exit1": name + "/exit1",
             "exit2": name + "/exit2", "isAvaiableReturnMove": return_move}],
        children=[
            node("view", scale=[1, length / 6.4], components=[sr(sprite(style, "bridge"), 600000)]),
            zone("enter1", -half - 0.1), zone("enter2", -half + 0.5), zone("exit1", half - 0.5), zone("exit2", half + 0.1),
            wall("rail_left", -rail), wall("rail_right", rail),
            node("bung_mid", components=[{"type": "CircleCollider2D", "radius": 0.12}]),
        ])


def extra_cell(style, name, pos, color, clip=None, parent=""):
    path = parent + name
    comps = {"type": "ColorCell", "colorSet": color, "viewNormal": path + "/view_normal",
             "viewAction": path + "/view_action", "detectionCollision": path + "/node_Detection/detectionCollider",
             "spriteRendererBoom": path + "/node_Detection/spriteRenderer_Boom", "koef_scale_bolt": 1.4}
    if clip:
        comps["clippingGroup"] = clip
    return node(name, position=pos, components=[comps], children=[
        node("view_normal", scale=0.8, components=[sr(sprite(style, "button_pressed"), 10, color)]),
        node("view_action", scale=0.8, active=False, components=[sr(sprite(style, "button"), 11, color)]),
        node("node_Detection", children=[
            node("detectionCollider", scale=0.6, components=[
                {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.5}, {"type": "ColliderDetectionColorCell"}]),
            node("spriteRenderer_Boom", components=[sr(sprite(style, "button"), 0, [1, 1, 1, 0])])])])


def clock(style, pos):
    return node("clock", position=pos, scale=0.55, components=[
        {"type": "Clock", "clockBack": "clock/face", "clockArrow": "clock/pivot/hand",
         "transformNodeClockArrow": "clock/pivot"}],
        children=[node("face", components=[sr(sprite(style, "clock_face"), 5, [1, 1, 1, 0])]),
                  node("pivot", children=[node("hand", components=[sr(sprite(style, "clock_hand"), 6, [1, 1, 1, 0])])])])


def extra_flipper(style, side, pos, name):
    return flipper(style, side, pos, name)


def frame_walls(o):
    walls = o["walls"]
    drain = o["drain"]
    loop = walls + drain
    return node("frame_walls", layer=LAYER_HARD, components=[
        {"type": "EdgeCollider2D", "points": loop, "loop": True, "twoSided": False}])


def dead_pit(o):
    drain = o["drain"]
    ys = [p[1] for p in drain]
    xs = [p[0] for p in drain]
    y = min(ys) + 0.35
    return node("dead_pit", position=[0, y], tag="Dead", components=[
        {"type": "BoxCollider2D", "size": [max(xs) - min(xs) - 0.1, 0.5]}])


# ---- movers and masks of the later tables ----

def palette(style):
    """The style's three cell colours: green (2), yellow (3) and red (4) in the cell names."""
    return {"wood": ["#A50304FF", "#FF9400FF", "#91AC07FF"], "steam": ["#616915FF", "#a4720fFF", "#c84d00FF"],
            "neon": ["#00ff00FF", "#ffff00FF", "#ff00ffFF"]}[style]


def clip_mask(style, name, pos, radius, group_id):
    """A round clipping mask: the blot of a cell in its group is only painted inside it."""
    return node(name, position=pos, layer=LAYER_MASK, components=[
        sr(sprite(style, "bumper_wave"), 12, [1, 1, 1, 0.25]),
        {"type": "CircleCollider2D", "isTrigger": True, "radius": radius},
        {"type": "ClippingGroup", "clippingGroupId": group_id}])


def corner_mover(style, name, cell, y, x0, x1, color, speed, clip=None):
    """An extra cell that runs back and forth between two corners until it is painted."""
    return [extra_cell(style, cell, [x0, y], color, clip=clip),
            node(name, components=[{"type": "EngineColors", "colorCell": cell, "leftCorner": name + "/l",
                                    "rightCorner": name + "/r", "speed": speed}],
                 children=[node("l", position=[x0, y]), node("r", position=[x1, y])])]


def path_mover(name, moved, points):
    """Moves a node (a bumper) round a closed path of points, starting from the last one."""
    return node(name, components=[{"type": "EngineColors", "moveTransform": moved,
                                   "transformsNodeList": [name + "/p%d" % i for i in range(1, len(points))] + [name + "/p0"]}],
                children=[node("p%d" % i, position=p) for i, p in enumerate(points)])


def spinner(style, name, pos, arm, colors, angle, seconds, clip=None):
    """Two extra cells on an arm that swings to an angle and back until both are painted."""
    cells = [extra_cell(style, "cell_a", [arm, 0], colors[0], clip=clip, parent=name + "/"),
             extra_cell(style, "cell_b", [-arm, 0], colors[1], parent=name + "/")]
    return [node(name, position=pos, components=[{"type": "EngineGroupColor",
                                                  "listColorCells": [name + "/cell_a", name + "/cell_b"]}],
                 children=cells),
            node("mover_rotate", components=[{"type": "EngineColors", "nodeRotate": name, "engineGroupColor": name,
                                              "VALUE_ANGLE_ROTATE": angle, "VALUE_TIME_ROTATE": seconds}])]


LEVELS_AUTHORED = 6      # tables 1..6 of every style have their objects below

BUTTON_LAZER = "BUTTON_LEVEL_LAZER"
BUTTON_5SEC = "BUTTON_LEVEL_TIME_5_SEC"


def level(style, number, o):
    """The authored content of one table."""
    fields = {"type": "Level", "spriteFrontGround": "frame", "style_name": style, "level_name": str(number),
              "level_glow_1": "glow_base", "level_glow_2": "glow_flash"}
    children = [
        node("frame", components=[sr(sprite(style, "frame"), 500100)]),
        node("glow_base", components=[sr(sprite(style, "level_glow"), 2, [1, 1, 1, 0.35])]),
        node("glow_flash", components=[sr(sprite(style, "level_glow_flash"), 3, [1, 1, 1, 0])]),
        frame_walls(o), dead_pit(o),
    ]
    deco = {"wood": ["deco_rose", "deco_corner", "deco_plaque"], "steam": ["deco_gear", "deco_pipe", "deco_gauge"],
            "neon": ["deco_star", "deco_rings", "deco_bolt"]}[style]
    back_items, front_items = [], []
    children.append(node("deco_back", position=[-3.3, 6.7], scale=0.45, components=[sr(sprite(style, deco[0]), 1, [1, 1, 1, 0.5])]))
    back_items.append("deco_back")
    children.append(node("deco_front", position=[3.9, -8.9], scale=0.5, components=[sr(sprite(style, deco[1]), 500100)]))
    front_items.append("deco_front")
    buttons, bricks, bridges, lasers, engines, flippers, cells = [], [], [], [], [], [], []

    key = (style, number)
    pal = palette(style)
    if key == ("wood", 1):
        children += [bumper(style, "bumper_1", [-2.4, 3.6]), bumper(style, "bumper_2", [2.4, 3.6]),
                     bumper(style, "bumper_3", [0, 1.6], upper=True),
                     button(style, "button_laser", [3.9, 0.6], BUTTON_LAZER),
                     laser(style, "laser_1", [-4.85, -1.7], [-3.2, -1.7]),
                     node("brick_1", position=[-1.7, -3.9], rotation=15), node("brick_2", position=[1.7, -3.9], rotation=-15),
                     clock(style, [3.85, 6.7])]
        buttons, lasers, bricks = ["button_laser"], ["laser_1"], ["brick_1", "brick_2"]
        fields["clock"] = "clock"
    elif key == ("wood", 2):
        children += [bumper(style, "bumper_1", [-2.6, 4.2]), bumper(style, "bumper_2", [0.2, 5.0]),
                     bridge(style, "bridge_1", [3.35, 1.2], 5.2, True),
                     laser(style, "laser_auto", [-4.85, 1.0], [-2.9, 1.0], auto=True),
                     button(style, "button_laser", [-3.9, -1.8], BUTTON_LAZER),
                     extra_flipper(style, "right", [4.6, -1.3], "flipper_extra"),
                     extra_cell(style, "cell_moving", [0, -3.2], "#FF9400FF"),
                     node("mover_corners", components=[{"type": "EngineColors", "colorCell": "cell_moving",
                                                        "leftCorner": "mover_corners/l", "rightCorner": "mover_corners/r",
                                                        "speed": 0.6}],
                          children=[node("l", position=[-2.0, -3.2]), node("r", position=[2.0, -3.2])])]
        bridges, lasers, buttons, flippers = ["bridge_1"], ["laser_auto"], ["button_laser"], ["flipper_extra"]
        cells, engines = ["cell_moving"], ["mover_corners"]
    elif key == ("steam", 1):
        children += [bumper(style, "bumper_1", [-2.3, 3.2]), bumper(style, "bumper_2", [2.3, 3.2]),
                     button(style, "button_time", [0, 4.9], BUTTON_5SEC),
                     node("brick_1", position=[-3.4, 0.9], rotation=90), node("brick_2", position=[3.4, 0.9], rotation=90),
                     bumper(style, "bumper_path", [-1.8, -3.4], upper=True),
                     node("mover_path", components=[{"type": "EngineColors", "moveTransform": "bumper_path",
                                                     "transformsNodeList": ["mover_path/p1", "mover_path/p2",
                                                                            "mover_path/p3", "mover_path/p0"]}],
                          children=[node("p0", position=[-1.8, -3.4]), node("p1", position=[0, -2.9]),
                                    node("p2", position=[1.8, -3.4]), node("p3", position=[0, -3.9])])]
        buttons, bricks, engines = ["button_time"], ["brick_1", "brick_2"], ["mover_path"]
    elif key == ("steam", 2):
        children += [bumper(style, "bumper_1", [0, 3.4]),
                     bridge(style, "bridge_1", [-3.35, 1.8], 5.0, False),
                     laser(style, "laser_auto", [4.85, 3.8], [2.8, 3.8], auto=True),
                     laser(style, "laser_2", [4.85, -1.0], [3.2, -1.0]),
                     button(style, "button_laser", [2.2, 5.6], BUTTON_LAZER),
                     button(style, "button_time", [-1.6, -2.6], BUTTON_5SEC),
                     node("spinner", position=[1.4, -0.9], components=[{"type": "EngineGroupColor",
                                                                        "listColorCells": ["spinner/cell_a", "spinner/cell_b"]}],
                          children=[extra_cell(style, "cell_a", [0.9, 0], "#a4720fFF", clip="mask_1", parent="spinner/"),
                                    extra_cell(style, "cell_b", [-0.9, 0], "#c84d00FF", parent="spinner/")]),
                     node("mask_1", position=[2.3, -0.9], layer=LAYER_MASK, components=[
                         sr(sprite(style, "bumper_wave"), 12, [1, 1, 1, 0.25]),
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.7},
                         {"type": "ClippingGroup", "clippingGroupId": 1}]),
                     node("mover_rotate", components=[{"type": "EngineColors", "nodeRotate": "spinner",
                                                       "engineGroupColor": "spinner", "VALUE_ANGLE_ROTATE": 170,
                                                       "VALUE_TIME_ROTATE": 3}])]
        bridges, lasers, buttons = ["bridge_1"], ["laser_auto", "laser_2"], ["button_laser", "button_time"]
        cells, engines = ["spinner/cell_a", "spinner/cell_b"], ["mover_rotate"]
    elif key == ("neon", 1):
        children += [bumper(style, "bumper_1", [-2.5, 3.8]), bumper(style, "bumper_2", [2.5, 3.8]),
                     bumper(style, "bumper_3", [0, 5.6], upper=True),
                     laser(style, "laser_1", [-4.85, 0.4], [-3.0, 0.4]),
                     laser(style, "laser_auto", [4.85, 0.4], [3.0, 0.4], auto=True),
                     button(style, "button_laser", [0, 2.2], BUTTON_LAZER),
                     extra_flipper(style, "left", [-4.6, -1.6], "flipper_extra"),
                     clock(style, [-3.85, 6.7])]
        lasers, buttons, flippers = ["laser_1", "laser_auto"], ["button_laser"], ["flipper_extra"]
        fields["clock"] = "clock"
    elif key == ("neon", 2):
        children += [node("brick_1", position=[-2.2, 4.6]), node("brick_2", position=[0, 5.2]),
                     node("brick_3", position=[2.2, 4.6]),
                     bumper(style, "bumper_1", [-1.4, 0.9]), bumper(style, "bumper_2", [1.4, 0.9]),
                     bridge(style, "bridge_1", [3.35, -0.4], 4.6, True),
                     extra_cell(style, "cell_moving", [-2.6, -3.0], "#00ff00FF", clip="mask_1"),
                     node("mask_1", position=[-2.6, -3.0], layer=LAYER_MASK, components=[
                         sr(sprite(style, "bumper_wave"), 12, [1, 1, 1, 0.25]),
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.8},
                         {"type": "ClippingGroup", "clippingGroupId": 2}]),
                     node("mover_corners", components=[{"type": "EngineColors", "colorCell": "cell_moving",
                                                        "leftCorner": "mover_corners/l", "rightCorner": "mover_corners/r",
                                                        "speed": 0.5}],
                          children=[node("l", position=[-3.6, -3.0]), node("r", position=[-1.4, -3.0])]),
                     node("spinner", position=[0, -3.4], components=[{"type": "EngineGroupColor",
                                                                      "listColorCells": ["spinner/cell_a", "spinner/cell_b"]}],
                          children=[extra_cell(style, "cell_a", [0.8, 0], "#ffff00FF", parent="spinner/"),
                                    extra_cell(style, "cell_b", [-0.8, 0], "#ff00ffFF", parent="spinner/")]),
                     node("mover_rotate", components=[{"type": "EngineColors", "nodeRotate": "spinner",
                                                       "engineGroupColor": "spinner", "VALUE_ANGLE_ROTATE": 120,
                                                       "VALUE_TIME_ROTATE": 2.5}])]
        bricks, bridges = ["brick_1", "brick_2", "brick_3"], ["bridge_1"]
        cells, engines = ["cell_moving", "spinner/cell_a", "spinner/cell_b"], ["mover_corners", "mover_rotate"]
    # Levels 3 to 6: the same pieces in new places round each picture, a little harder each time.
    elif key == ("wood", 3):  # mushroom
        children += [bumper(style, "bumper_1", [-2.5, 1.3]), bumper(style, "bumper_2", [2.5, 1.3]),
                     bumper(style, "bumper_3", [0, 6.8], upper=True),
                     laser(style, "laser_1", [-4.85, 0.0], [-3.3, 0.0]),
                     button(style, "button_laser", [-4.0, 5.5], BUTTON_LAZER),
                     node("brick_1", position=[2.9, -0.2], rotation=-15), node("brick_2", position=[-1.9, 6.7], rotation=10),
                     clock(style, [3.85, 6.7])]
        children += corner_mover(style, "mover_corners", "cell_moving", -4.2, -1.8, 1.8, pal[1], 0.6)
        buttons, lasers, bricks = ["button_laser"], ["laser_1"], ["brick_1", "brick_2"]
        cells, engines = ["cell_moving"], ["mover_corners"]
        fields["clock"] = "clock"
    elif key == ("wood", 4):  # apple tree
        children += [bumper(style, "bumper_1", [-2.1, 0.2]), bumper(style, "bumper_2", [2.1, 0.2]),
                     bumper(style, "bumper_3", [3.4, 5.3], upper=True),
                     bridge(style, "bridge_1", [3.9, -0.1], 3.0, True),
                     laser(style, "laser_auto", [-4.85, -1.6], [-3.1, -1.6], auto=True),
                     button(style, "button_laser", [-4.0, 5.5], BUTTON_LAZER),
                     extra_flipper(style, "left", [-4.6, 1.0], "flipper_extra"),
                     clock(style, [3.85, 6.7])]
        bridges, lasers, buttons, flippers = ["bridge_1"], ["laser_auto"], ["button_laser"], ["flipper_extra"]
        fields["clock"] = "clock"
    elif key == ("wood", 5):  # butterfly
        children += [bumper(style, "bumper_1", [-2.6, -1.6]), bumper(style, "bumper_2", [2.6, -1.6]),
                     bumper(style, "bumper_path", [0, -3.8], upper=True),
                     path_mover("mover_path", "bumper_path", [[0, -3.8], [-1.6, -3.3], [0, -2.8], [1.6, -3.3]]),
                     laser(style, "laser_1", [-4.85, -0.9], [-3.4, -0.9]),
                     laser(style, "laser_auto", [4.85, -0.9], [3.4, -0.9], auto=True),
                     button(style, "button_laser", [0, 6.95], BUTTON_LAZER),
                     node("brick_1", position=[-2.2, 7.05]), node("brick_2", position=[2.2, 7.05])]
        lasers, buttons, bricks, engines = ["laser_1", "laser_auto"], ["button_laser"], ["brick_1", "brick_2"], ["mover_path"]
    elif key == ("wood", 6):  # house boat
        children += [bumper(style, "bumper_1", [-1.6, -1.6]), bumper(style, "bumper_2", [1.6, -1.6]),
                     bumper(style, "bumper_3", [-0.6, 6.2], upper=True),
                     bridge(style, "bridge_1", [-4.0, 2.55], 3.2, False),
                     laser(style, "laser_1", [-4.85, -1.6], [-3.0, -1.6]),
                     laser(style, "laser_auto", [4.85, -1.6], [3.0, -1.6], auto=True),
                     button(style, "button_laser", [1.4, 5.6], BUTTON_LAZER),
                     clip_mask(style, "mask_1", [0.7, -4.5], 0.7, 1),
                     clock(style, [3.85, 6.7])]
        children += spinner(style, "spinner", [0, -4.5], 0.7, [pal[1], pal[0]], 150, 2.5, clip="mask_1")
        bridges, lasers, buttons = ["bridge_1"], ["laser_1", "laser_auto"], ["button_laser"]
        cells, engines = ["spinner/cell_a", "spinner/cell_b"], ["mover_rotate"]
        fields["clock"] = "clock"
    # Steam tables: the timer's pusher kicks straight up and the top wall is flat, so every
    # steam table keeps round bumpers over the whole column above the pusher (|x| < 1.15),
    # or a ball could bounce up and down there for ever.
    elif key == ("steam", 3):  # locomotive
        children += [bumper(style, "bumper_1", [-2.4, -1.9]), bumper(style, "bumper_2", [2.4, -1.9]),
                     bumper(style, "bumper_3", [-0.55, 5.6], upper=True), bumper(style, "bumper_4", [0.75, 6.5]),
                     button(style, "button_time", [-2.4, 5.6], BUTTON_5SEC),
                     button(style, "button_laser", [-4.1, 5.0], BUTTON_LAZER),
                     laser(style, "laser_1", [4.85, -1.2], [3.3, -1.2]),
                     node("brick_1", position=[3.9, 2.0], rotation=90)]
        children += corner_mover(style, "mover_corners", "cell_moving", -3.6, -1.6, 1.6, pal[2], 0.6)
        buttons, lasers, bricks = ["button_time", "button_laser"], ["laser_1"], ["brick_1"]
        cells, engines = ["cell_moving"], ["mover_corners"]
    elif key == ("steam", 4):  # clock tower
        children += [bumper(style, "bumper_1", [-3.1, 4.4]), bumper(style, "bumper_2", [3.1, 4.4]),
                     bumper(style, "bumper_3", [-0.6, -3.1]), bumper(style, "bumper_4", [0.65, -4.0], upper=True),
                     laser(style, "laser_auto", [4.85, -1.5], [3.0, -1.5], auto=True),
                     button(style, "button_laser", [-4.2, 5.6], BUTTON_LAZER),
                     button(style, "button_time", [4.2, 5.6], BUTTON_5SEC),
                     node("brick_1", position=[-2.9, 6.4], rotation=20), node("brick_2", position=[2.9, 6.4], rotation=-20),
                     extra_flipper(style, "left", [-4.6, -1.8], "flipper_extra")]
        lasers, buttons, bricks, flippers = ["laser_auto"], ["button_laser", "button_time"], ["brick_1", "brick_2"], ["flipper_extra"]
    elif key == ("steam", 5):  # hot-air balloon
        children += [bumper(style, "bumper_1", [-0.6, -3.0]), bumper(style, "bumper_2", [0.65, -3.9]),
                     bumper(style, "bumper_path", [-4.0, 2.2], upper=True),
                     path_mover("mover_path", "bumper_path", [[-4.0, 2.2], [-3.6, 0.8], [-3.2, 2.2], [-3.6, 3.6]]),
                     bridge(style, "bridge_1", [3.9, 1.4], 4.0, True),
                     laser(style, "laser_1", [-4.85, -1.8], [-3.2, -1.8]),
                     laser(style, "laser_auto", [4.85, -1.6], [3.0, -1.6], auto=True),
                     button(style, "button_laser", [3.9, 6.3], BUTTON_LAZER),
                     button(style, "button_time", [-3.9, 6.2], BUTTON_5SEC)]
        bridges, lasers, buttons, engines = ["bridge_1"], ["laser_1", "laser_auto"], ["button_laser", "button_time"], ["mover_path"]
    elif key == ("steam", 6):  # anchor
        children += [bumper(style, "bumper_1", [-1.2, 2.4]), bumper(style, "bumper_2", [1.2, 2.4]),
                     bumper(style, "bumper_3", [0.15, -3.0], upper=True),
                     laser(style, "laser_auto", [4.85, -1.6], [3.0, -1.6], auto=True),
                     laser(style, "laser_2", [-4.85, 3.6], [-3.3, 3.6]),
                     button(style, "button_laser", [-3.8, 5.3], BUTTON_LAZER),
                     button(style, "button_time", [-1.8, -2.8], BUTTON_5SEC),
                     node("brick_1", position=[3.9, 0.6], rotation=90),
                     extra_flipper(style, "right", [4.6, 3.8], "flipper_extra"),
                     clip_mask(style, "mask_1", [-3.1, -0.6], 0.6, 1)]
        children += spinner(style, "spinner", [-3.6, -0.6], 0.5, [pal[1], pal[2]], 150, 3, clip="mask_1")
        lasers, buttons, bricks, flippers = ["laser_auto", "laser_2"], ["button_laser", "button_time"], ["brick_1"], ["flipper_extra"]
        cells, engines = ["spinner/cell_a", "spinner/cell_b"], ["mover_rotate"]
    elif key == ("neon", 3):  # ringed planet
        children += [bumper(style, "bumper_1", [-2.8, 0.5]), bumper(style, "bumper_2", [2.8, 0.6]),
                     laser(style, "laser_auto", [-4.85, 4.5], [-3.4, 4.5], auto=True),
                     laser(style, "laser_1", [4.85, 4.5], [3.4, 4.5]),
                     button(style, "button_laser", [-1.6, -2.2], BUTTON_LAZER),
                     node("brick_1", position=[-0.9, 6.6]), node("brick_2", position=[0.9, 6.6]),
                     clock(style, [-3.85, 6.7])]
        children += corner_mover(style, "mover_corners", "cell_moving", -4.3, -1.5, 1.5, pal[1], 0.5)
        lasers, buttons, bricks = ["laser_auto", "laser_1"], ["button_laser"], ["brick_1", "brick_2"]
        cells, engines = ["cell_moving"], ["mover_corners"]
        fields["clock"] = "clock"
    elif key == ("neon", 4):  # lightning bolt
        children += [bumper(style, "bumper_1", [-3.6, 4.3]), bumper(style, "bumper_2", [3.6, 4.3], upper=True),
                     laser(style, "laser_1", [-4.85, -2.2], [-3.6, -2.2]),
                     laser(style, "laser_auto", [4.85, 1.6], [3.6, 1.6], auto=True),
                     button(style, "button_laser", [0.9, -2.5], BUTTON_LAZER),
                     extra_flipper(style, "left", [-4.6, -0.7], "flipper_extra")]
        children += corner_mover(style, "mover_corners", "cell_moving", -4.4, -1.6, 1.6, pal[2], 0.6)
        lasers, buttons, flippers = ["laser_1", "laser_auto"], ["button_laser"], ["flipper_extra"]
        cells, engines = ["cell_moving"], ["mover_corners"]
    elif key == ("neon", 5):  # ghost
        children += [bumper(style, "bumper_1", [-3.7, 3.6]), bumper(style, "bumper_2", [3.7, 4.4]),
                     bridge(style, "bridge_1", [3.95, 1.2], 3.6, False),
                     laser(style, "laser_auto", [-4.85, 0.6], [-3.2, 0.6], auto=True),
                     laser(style, "laser_1", [-4.85, 5.2], [-3.4, 5.2]),
                     button(style, "button_laser", [-1.4, -2.2], BUTTON_LAZER),
                     clip_mask(style, "mask_1", [0.7, -3.5], 0.7, 1)]
        children += spinner(style, "spinner", [0, -3.5], 0.7, [pal[0], pal[1]], 140, 2.5, clip="mask_1")
        children += corner_mover(style, "mover_corners", "cell_moving", 7.3, -1.6, 1.6, pal[2], 0.5)
        bridges, lasers, buttons = ["bridge_1"], ["laser_auto", "laser_1"], ["button_laser"]
        cells, engines = ["spinner/cell_a", "spinner/cell_b", "cell_moving"], ["mover_rotate", "mover_corners"]
    elif key == ("neon", 6):  # music notes
        children += [bumper(style, "bumper_1", [1.0, 2.9], upper=True), bumper(style, "bumper_2", [3.9, 1.2]),
                     bumper(style, "bumper_path", [0, -4.7]),
                     path_mover("mover_path", "bumper_path", [[0, -4.7], [-1.3, -4.3], [0, -3.9], [1.3, -4.3]]),
                     node("brick_1", position=[-1.2, 7.0]), node("brick_2", position=[1.2, 7.0]),
                     laser(style, "laser_auto", [4.85, -0.8], [3.2, -0.8], auto=True),
                     laser(style, "laser_2", [-4.85, 1.6], [-3.5, 1.6]),
                     button(style, "button_laser", [2.0, -1.6], BUTTON_LAZER)]
        bricks, lasers, buttons = ["brick_1", "brick_2"], ["laser_auto", "laser_2"], ["button_laser"]
        engines = ["mover_path"]

    fields.update({"spriteBackGroundAddItems": back_items, "spriteFrontGroundAddItems": front_items,
                   "buttonCirclesList": buttons, "nodesBricksList": bricks, "bridgesList": bridges,
                   "lazersList": lasers, "enginesList": engines, "flippersLevel": flippers, "colorCellList": cells,
                   "nodesCirclesList": [c["name"] for c in children if c["name"].startswith("bumper")]})
    return {"template": node("LEVEL_%d" % number, components=[fields], children=children)}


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


def main():
    write_layers()
    write_balls()
    for style in STYLES:
        o = outline(style)
        write_flippers(style, o)
        write_slopes(style)
        write_brick(style)
        write_blots(style)
        write_palette(style)
        if style == "steam":
            write_steam_timer(style)
        for n in range(1, LEVELS_AUTHORED + 1):
            write("styles/%s/levels/LEVEL_%d" % (style, n), level(style, n, o))


if __name__ == "__main__":
    main()
