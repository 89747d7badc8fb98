"""The objects a table description places: bumpers, table buttons, lasers, bridges,
extra cells, the clock, clipping masks, movers and spinners, plus the frame walls and
the dead pit cut from the table's outline. Each builder returns template nodes."""
import math

from table_nodes import BUMPER_FORCE, LAYER_HARD, LAYER_MASK, node, sprite, sr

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


RAIL_WIDTH = 0.18       # an inner wall's thickness, table units
RAIL_SPRITE_LENGTH = 2.0  # the rail picture's length


def rail(style, name, a, b):
    """An inner wall from a to b: a hard bar the ball bounces off, drawn with the style's rail."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    mid = [round((a[0] + b[0]) / 2, 4), round((a[1] + b[1]) / 2, 4)]
    ang = round(math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])), 4)
    h, w = round(length / 2, 4), RAIL_WIDTH / 2
    # Pointed ends: a ball landing on an end rolls off instead of resting on it.
    outline = [[-h - w, 0], [-h, -w], [h, -w], [h + w, 0], [h, w], [-h, w]]
    return node(name, position=mid, rotation=ang, layer=LAYER_HARD, components=[
        {"type": "PolygonCollider2D", "points": outline}],
        children=[node("view", scale=[round((length + RAIL_WIDTH) / RAIL_SPRITE_LENGTH, 4), 1],
                       components=[sr(sprite(style, "rail"), 500035)])])


def ball_save_lamp(style, pos):
    """The lamp at the drain that blinks while a drained ball would be saved."""
    return node("ball_save_lamp", position=pos, scale=0.55,
                components=[sr(sprite(style, "button"), 500036, [0.5, 1, 0.5, 0])])


def frame_walls(o, hinges=None):
    walls = [list(p) for p in o["walls"]]
    if hinges:
        walls[0], walls[-1] = list(hinges[0]), list(hinges[1])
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

# ---- movers and masks ----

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


def corner_mover(name, cell, left, right, speed):
    """Runs an extra cell back and forth between two corners until it is painted."""
    return node(name, components=[{"type": "EngineColors", "colorCell": cell, "leftCorner": name + "/l",
                                   "rightCorner": name + "/r", "speed": speed}],
                children=[node("l", position=left), node("r", position=right)])


def path_mover(name, moved, points):
    """Moves a node (a bumper) round a closed path of points, starting from the last one."""
    return node(name, components=[{"type": "EngineColors", "moveTransform": moved,
                                   "transformsNodeList": [name + "/p%d" % i for i in range(1, len(points))] + [name + "/p0"]}],
                children=[node("p%d" % i, position=p) for i, p in enumerate(points)])


def spinner(style, name, pos, arm, colors, clip=None):
    """Two extra cells (cell_a, cell_b) on an arm; the first may be clipped by a mask."""
    cells = [extra_cell(style, "cell_a", [arm, 0], colors[0], clip=clip, parent=name + "/"),
             extra_cell(style, "cell_b", [-arm, 0], colors[1], parent=name + "/")]
    return node(name, position=pos, components=[{"type": "EngineGroupColor",
                                                 "listColorCells": [name + "/cell_a", name + "/cell_b"]}],
                children=cells)


def rotator(name, spun, angle, seconds):
    """Swings a spinner to an angle and back until both its cells are painted."""
    return node(name, components=[{"type": "EngineColors", "nodeRotate": spun, "engineGroupColor": spun,
                                   "VALUE_ANGLE_ROTATE": angle, "VALUE_TIME_ROTATE": seconds}])
