"""Building blocks of the table templates: the physics feel and layers every table shares,
and the node, sprite-renderer and flipper helpers the templates are made of. Sizes are
table units (100 pixels of the pictures per unit), origin at the table's centre, y up."""

# ---- physics feel ----
BALL_RADIUS = 0.25
BALL_MASS = 1.0          # with ABS_FORCE below a full-pull launch gives 12.5 u/s
BALL_ABS_FORCE = 625.0   # one-step launch force at full pull (0.02 s)
BALL_DRAG = 0.05
BALL_ANGULAR_DRAG = 0.5
FLIPPER_SPEED = 1000.0   # degrees per second of the flipper motors
FLIPPER_MASS = 1.0
FLIPPER_DOWN = 25.0      # degrees below the horizontal at rest: the tips stay above the banner
FLIPPER_UP = 26.0        # degrees above it when held
# The main flippers' blade, hinge to tip: at rest the tips are about 0.66 apart, under 1.5 ball
# widths, so a ball falling down the middle meets a flipper. The sprites are drawn this long.
FLIPPER_LENGTH = 1.9
EXTRA_FLIPPER_LENGTH = 1.62  # the extra flippers on a table's walls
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


# ---- flippers ----

def flipper(style, side, pivot, name, order_base=500050, length=FLIPPER_LENGTH):
    left = side == "left"
    d = 1.0 if left else -1.0
    # Blade outline: round at the hinge, thin at the tip.
    tip = round(length - 0.12, 4)
    pts = [[-0.2 * d, 0.2], [0.6 * d, 0.16], [tip * d, 0.07], [length * d, 0.0], [tip * d, -0.07],
           [0.6 * d, -0.16], [-0.2 * d, -0.2], [-0.26 * d, 0.0]]
    if not left:
        pts = list(reversed(pts))
    # Joint angles run against the body's turn: rest is a turn down, held a turn up.
    limits = {"min": -FLIPPER_UP, "max": FLIPPER_DOWN} if left else {"min": -FLIPPER_DOWN, "max": FLIPPER_UP}
    spr = sprite(style, "flipper_left" if left else "flipper_right")
    # The sprite shows a main flipper's blade; a shorter blade shows it shortened.
    look = {} if length == FLIPPER_LENGTH else {"scale": [round(length / FLIPPER_LENGTH, 4), 1]}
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
            node("base", layer=LAYER_FLIPPER, components=[sr(spr, order_base)], **look),
            node("add", layer=LAYER_FLIPPER, components=[sr(spr, order_base, [1, 1, 1, 0.0])], **look),
        ]),
    ])

