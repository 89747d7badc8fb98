#!/usr/bin/env python3
# Writes the GUI object templates under assets/GUI (top bars, in-game menu buttons, the
# replay button, dialog windows, the loading overlay and the ball-count icon) from one
# description, so that the three styles and all dialogs keep one layout. The templates are
# laid out for a 1080 x 1920 canvas scaled by width; anchors keep them in place on taller
# or wider portrait screens. Running it overwrites hand edits of those files.
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "GUI")
os.makedirs(OUT, exist_ok=True)
S = "gui/sprites/"
BORDER = {"button_blue": [56,48,56,56], "button_green": [56,48,56,56], "button_grey": [56,48,56,56],
          "button_orange": [56,48,56,56], "counter_slot": [36,36,36,36], "panel": [64,64,64,64],
          "panel_dark": [64,64,64,64], "progress_fill": [32,32,32,32], "progress_frame": [32,32,32,32],
          "top_bar_neon": [60,0,60,40], "top_bar_steam": [60,0,60,40], "top_bar_wood": [60,0,60,40],
          "window_header": [72,40,72,40]}

def rect(pos=(0,0), size=(100,100), amin=(0.5,0.5), amax=None, pivot=(0.5,0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}

def stretch(l=0, b=0, r=0, t=0):
    return {"type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
            "anchoredPosition": [(l-r)/2, (b-t)/2], "sizeDelta": [-(l+r), -(b+t)]}

def img(sprite=None, color=None, raycast=False, **kw):
    c = {"type": "UIImage", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = S + sprite
        if sprite in BORDER and kw.get("imageType", "Sliced") == "Sliced":
            c["imageType"] = "Sliced"; c["sliceBorder"] = BORDER[sprite]
    if color: c["color"] = color
    c.update({k: v for k, v in kw.items() if k != "imageType" or v != "Sliced"})
    if kw.get("imageType") == "Simple": c["imageType"] = "Simple"
    return c

def text(s, size=44, color="#FFFFFF", align="MiddleCenter", bold=True, fit=False):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
         "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False}
    if fit: c.update({"resizeTextForBestFit": True, "resizeTextMinSize": 18, "resizeTextMaxSize": size})
    return c

def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    if not active: n["active"] = False
    return n

def label(name, key, r, size=44, color="#FFFFFF", align="MiddleCenter", bold=True):
    # Localized text: the authored text is a placeholder the label replaces.
    return node(name, [r, text("---", size, color, align, bold, fit=True), {"type": "TLabel", "keyLocalization": key}])

REFS = {"nodeScale","Image","listGUIIconStateThree","listBack","buttonCustomNew","IndicationValuePriceUnblock",
        "imageOn","imageOff","imageGlow","textValue","imageValue","textLabelScore","buttons","star1_win","star2_win",
        "star3_win","valueCoin","valueCrystal","blockSTARS","blockCOIN","blockCRYSTAL","GUI_Indication_SCORE",
        "listButtonCustomNew","listLabelGUI","indicationCoin","indicationCrystal","indicationCoinIcon",
        "indicationCrystalIcon","ButtonCustomNew_SoundOffOn","rc","gUI_LoaderProgress","cg","canvas","textProgress",
        "fillProgress","imageFill","buttonLabel","text"}
def fix(v, path):
    if isinstance(v, list): return [fix(x, path) for x in v]
    if v.startswith("/"): return v[1:]
    if not path: return v
    return path if v == "." else path + "/" + v
def rewrite(n, path):
    for c in n.get("components", []):
        if c["type"] in ("Text", "TLabel"): continue
        for k in list(c):
            if k in REFS and k != "type": c[k] = fix(c[k], path)
    for ch in n.get("children", []):
        rewrite(ch, (path + "/" if path else "") + ch["name"])
def save(name, root):
    rewrite(root, "")
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"template": root}, f, ensure_ascii=False, indent=1)
        f.write("\n")

STYLES = {
    "wood":  {"bar": "top_bar_wood",  "text": "#FFF1D0", "dark": "#4A2C12", "button": "button_orange", "tint": "#FFE2B0", "glow": "#FFD27A", "disc": "panel", "disc_tint": "#E8C9A0"},
    "steam": {"bar": "top_bar_steam", "text": "#FFE6C0", "dark": "#5A2E10", "button": "button_orange", "tint": "#F2B987", "glow": "#FFB066", "disc": "panel", "disc_tint": "#C98A55"},
    "neon":  {"bar": "top_bar_neon",  "text": "#9AF8FF", "dark": "#10102A", "button": "button_blue",   "tint": "#9AF8FF", "glow": "#00E5FF", "disc": "panel_dark", "disc_tint": "#FFFFFF"},
}
STYLE_TYPE = {"wood": "STYLE_WOOD", "steam": "STYLE_STEAM", "neon": "STYLE_NEON"}

def icon_button(name, kind, sprite, r, style=None, icon_ind=None, with_glow=False, off_sprite=None, size=(120,126), extra=None):
    """A round icon button; the icon may follow a persisted value."""
    st = STYLES.get(style) if style else None
    kids = []
    if with_glow:
        kids.append(node("glow", [rect(size=(size[0]*1.8, size[1]*1.8)), img("glow", (st or STYLES["wood"])["glow"], imageType="Simple")]))
    if icon_ind is not None:
        kids.append(node("off", [rect(size=size), img(off_sprite or sprite, None if off_sprite else "#8C8C8CFF", raycast=True)]))
    kids.append(node("on", [rect(size=size), img(sprite, raycast=True)]))
    scale = node("scale", [rect(size=size)], kids)
    comps = [r, {"type": "CanvasGroup"}]
    icon = None
    if icon_ind is not None:
        icon = {"type": "GUIIconStateThree", "imageOn": "on", "imageOff": "off", "typeIndication": icon_ind}
        if icon_ind == "INDICATION_AVAILABLE_REPLAY": del icon["imageOff"]
        if with_glow: icon["imageGlow"] = "glow"
        if style: icon["typeStyle"] = STYLE_TYPE[style]
        scale["components"].append({"type": "CanvasGroup"})
        scale["components"].append(icon)
    btn = {"type": "ButtonCustomNew", "typeButton": kind, "nodeScale": "scale", "Image": "scale/on"}
    if style: btn["typeStyle"] = STYLE_TYPE[style]
    if icon: btn["listGUIIconStateThree"] = ["scale"]
    if extra: btn.update(extra)
    comps.append(btn)
    return node(name, comps, [scale])

def amount(name, sprite, x, st, is_icon=False):
    if is_icon:
        return node(name, [rect((x, 0), (84, 84), (0, 0.5)), {"type": "CanvasGroup"}, img(sprite), {"type": "IndicationValue", "imageValue": "."}])
    return node(name, [rect((x, 0), (190, 70), (0, 0.5)), {"type": "CanvasGroup"}, img("counter_slot", "#00000099"),
                       {"type": "IndicationValue", "textValue": "value"}],
                [node("value", [stretch(52, 0, 12, 0), text("0", 40, st["text"], "MiddleCenter")])])

# ---- top bars ----
for style, st in STYLES.items():
    kids = [
        icon_button("back", "BUTTON_BACK", "icon_back", rect((90, 0), (120, 126), (0, 0.5)), style),
        icon_button("to_levels", "BUTTON_TO_LEVELS", "icon_home", rect((90, 0), (120, 126), (0, 0.5)), style),
        icon_button("sound", "BUTTON_SOUND", "icon_sound_on", rect((-90, 0), (120, 126), (1, 0.5)), style,
                    icon_ind="INDICATION_SOUND", off_sprite="icon_sound_off"),
        icon_button("achive", "BUTTON_ACHIVE", "icon_achievements", rect((-230, 0), (120, 126), (1, 0.5)), style,
                    icon_ind="INDICATION_BUTTON_ACHIVE", with_glow=True),
        icon_button("shop", "BUTTON_SHOP", "icon_shop", rect((-370, 0), (120, 126), (1, 0.5)), style,
                    icon_ind="INDICATION_BUTTON_SHOP", with_glow=True),
        amount("coin_amount", None, 255, st),
        amount("coin_icon", "coin", 170, st, True),
        amount("crystal_amount", None, 485, st),
        amount("crystal_icon", "crystal", 400, st, True),
        node("score", [rect((-215, 0), (250, 120)), {"type": "CanvasGroup"},
                       {"type": "GUI_Indication_SCORE", "textLabelScore": "label", "textValue": "value"}],
             [label("label", "score", rect((0, 32), (250, 44)), 30, st["text"]),
              node("value", [rect((0, -18), (250, 64)), text("0", 52, st["text"])])]),
    ]
    save("GUI_TopBox_" + style, node("GUI_TopBox_" + style, [
        rect((0, 0), (0, 135), (0, 1), (1, 1), (0.5, 1)), {"type": "CanvasGroup"},
        img(st["bar"], raycast=True),
        {"type": "GUI_TopBox", "rc": ".", "TypeStyle": STYLE_TYPE[style], "GUI_Indication_SCORE": "score",
         "listButtonCustomNew": ["back", "to_levels", "sound", "achive", "shop"],
         "listLabelGUI": ["coin_amount", "crystal_amount"],
         "indicationCoin": "coin_amount", "indicationCrystal": "crystal_amount",
         "indicationCoinIcon": "coin_icon", "indicationCrystalIcon": "crystal_icon",
         "ButtonCustomNew_SoundOffOn": "sound", "OFFSET_ANIMATION_SHOW": 0}], kids))

# ---- the top bar's replay button: one icon per style ----
icons = []
for style, st in STYLES.items():
    icons.append(node("icon_" + style, [rect(size=(120, 126)), {"type": "CanvasGroup"},
        {"type": "GUIIconStateThree", "imageOn": "on", "typeStyle": STYLE_TYPE[style],
         "typeIndication": "INDICATION_AVAILABLE_REPLAY"}],
        [node("on", [rect(size=(120, 126)), img("icon_replay", st["tint"] if style != "wood" else None, raycast=True)])]))
save("GUI_Button_Replay", node("GUI_Button_Replay", [
    rect((0, 50), (120, 126), (0.5, 0)), {"type": "CanvasGroup"},
    {"type": "ButtonCustomNew", "typeButton": "BUTTON_REPLAY", "nodeScale": "scale",
     "listGUIIconStateThree": ["scale/icon_wood", "scale/icon_steam", "scale/icon_neon"]}],
    [node("scale", [rect(size=(120, 126))], icons)]))

# ---- in-game menu buttons per style ----
BOOSTS = {"wood": ("boost_slow_motion", "boost_wide_flippers"), "steam": ("boost_slow_motion", "boost_extra_time"),
          "neon": ("boost_super_ball", "boost_wide_flippers")}
for style, st in STYLES.items():
    for side, kind, ind in (("left", "BUTTON_BOOST_LEFT", "INDICATION_BOOST_LEFT"), ("right", "BUTTON_BOOST_RIGHT", "INDICATION_BOOST_RIGHT")):
        boost = BOOSTS[style][0 if side == "left" else 1]
        scale = node("scale", [rect(size=(200, 200))], [
            node("glow", [rect(size=(330, 330)), img("glow", st["glow"], imageType="Simple")]),
            node("disc", [rect(size=(180, 180)), img(st["disc"], st["disc_tint"], raycast=True)]),
            node("fill", [rect(size=(180, 180)), img(None, st["glow"] + "66", imageType="Filled", fillMethod="Radial360", fillOrigin=2, fillAmount=1),
                          {"type": "ButtonCustomNewBack", "imageFill": ".", "typeIndication": ind, "typeStyle": STYLE_TYPE[style]}]),
            node("icon", [rect(size=(150, 160)), {"type": "CanvasGroup"},
                          {"type": "GUIIconStateThree", "imageOn": "on", "imageOff": "off",
                           "imageGlow": "/scale/glow", "typeStyle": STYLE_TYPE[style], "typeIndication": ind}],
                 [node("off", [rect(size=(120, 128)), img(boost, "#9A9A9AFF")]),
                  node("on", [rect(size=(120, 128)), img(boost)])]),
            label("name", boost, rect((0, -118), (260, 40)), 30, st["text"]),
        ])
        price = node("price", [rect((0, 128), (200, 64)), {"type": "CanvasGroup"}, img("counter_slot", "#000000AA"),
                               {"type": "IndicationValue", "textValue": "value", "imageValue": "crystal",
                                "TypeIndicationValue": ind, "TypeStyle": STYLE_TYPE[style]}],
                     [node("crystal", [rect((34, 0), (56, 56), (0, 0.5)), img("crystal")]),
                      node("value", [stretch(64, 0, 10, 0), text("-0/0", 36, st["text"])])])
        save("GUI_PlayMenu_%s_Boost%s" % (style, side.capitalize()), node("GUI_PlayMenu_%s_Boost%s" % (style, side.capitalize()), [
            rect((0, 0), (200, 200), (0.5, 0)), {"type": "CanvasGroup"},
            {"type": "ButtonGameMenu", "typeButton": kind, "typeStyle": STYLE_TYPE[style], "nodeScale": "scale",
             "Image": "scale/disc", "listGUIIconStateThree": ["scale/icon"], "listBack": ["scale/fill"],
             "buttonCustomNew": "scale/fill", "IndicationValuePriceUnblock": "price",
             "sidePosition": "Left" if side == "left" else "Right"}], [scale, price]))
    for kind_text, kind, sprite, ind in (("Achive", "BUTTON_ACHIVE", "icon_achievements", "INDICATION_BUTTON_ACHIVE"),
                                         ("Shop", "BUTTON_SHOP", "icon_shop", "INDICATION_BUTTON_SHOP"),
                                         ("Replay", "BUTTON_REPLAY", "icon_replay", "INDICATION_AVAILABLE_REPLAY")):
        glow = ind != "INDICATION_AVAILABLE_REPLAY"
        b = icon_button("GUI_PlayMenu_%s_%s" % (style, kind_text), kind, sprite, rect((0, 0), (200, 200), (0.5, 0)), style,
                        icon_ind=ind, with_glow=glow, size=(170, 178))
        b["components"][2]["type"] = "ButtonGameMenu"
        b["components"][2]["sidePosition"] = "Left" if kind_text == "Achive" else "Right"
        save("GUI_PlayMenu_%s_%s" % (style, kind_text), b)

# ---- dialog windows ----
PANEL_TEXT = "#4A2C12"
def dialog_button(name, kind, key, x, sprite="button_green", w=330, extra_name=None):
    kids = [node("scale", [rect(size=(w, 130))], [
        node("back", [rect(size=(w, 130)), img(sprite, raycast=True)]),
        label("label", key, rect((0, 6), (w - 50, 80)), 46, "#FFFFFF")])]
    b = {"type": "ButtonCustomNew", "typeButton": kind, "nodeScale": "scale", "Image": "scale/back", "buttonLabel": "scale/label"}
    if extra_name is not None: b["Name"] = extra_name
    return node(name, [rect((x, 110), (w, 130), (0.5, 0)), {"type": "CanvasGroup"}, b], kids)

def dialog(text_, type_, title, body, buttons, height=820, extras=(), comp="WindowGUI", comp_fields=None, body_y=60):
    panel_kids = [
        node("header", [rect((0, 40), (700, 140), (0.5, 1), pivot=(0.5, 1)), img("window_header", "#F08A2C")],
             [label("title", title, stretch(60, 10, 60, 10), 56, "#FFFFFF")]),
    ]
    if body:
        panel_kids.append(label("text", body, rect((0, body_y), (740, 260)), 42, PANEL_TEXT, bold=False))
    panel_kids += list(extras)
    names = []
    for b in buttons:
        panel_kids.append(b); names.append("panel/" + b["name"])
    fields = {"type": comp, "typeWindow": type_, "buttons": names}
    if comp_fields: fields.update(comp_fields)
    root = node("GUI_Window_" + text_, [stretch(), {"type": "CanvasGroup"}, fields],
                [node("panel", [rect((0, 0), (880, height)), img("panel", raycast=True)], panel_kids)])
    save("GUI_Window_" + text_, root)

def icon(name, sprite, pos, size=(150, 150)):
    return node(name, [rect(pos, size), img(sprite)])

# The coin video: "Watch" while a video can be had, a grey twin while it cools down.
dialog("NoCoin", "WINDOW_NO_COIN", "window_no_coin_title", "window_no_coin_text",
       [dialog_button("ok", "BUTTON_OK", "button_ok", -190, "button_grey"),
        dialog_button("video", "BUTTON_SHOW_ADS", "button_watch", 190, "button_blue"),
        dialog_button("video_wait", "BUTTON_SHOW_ADS_EMPTY", "button_watch", 190, "button_grey")],
       extras=[icon("coin", "coin", (0, 180))], body_y=-20)
dialog("NoCrystal", "WINDOW_NO_CRYSTAL", "window_no_crystal_title", "window_no_crystal_text",
       [dialog_button("ok", "BUTTON_OK", "button_ok", 0)], extras=[icon("crystal", "crystal", (0, 180))], body_y=-20)
ex = lambda a, b: [icon("from", a, (-150, 170), (130, 130)), node("arrow", [rect((0, 170), (120, 80)), text("→", 80, PANEL_TEXT)]), icon("to", b, (150, 170), (130, 130))]
dialog("CoinToCrystal", "WINDOW_COIN_TO_CRYSTAL", "window_coin_to_crystal_title", "window_coin_to_crystal_text",
       [dialog_button("yes", "BUTTON_YES", "button_yes", 190), dialog_button("no", "BUTTON_NO", "button_no", -190, "button_grey")],
       extras=ex("coin", "crystal"), body_y=-20)
dialog("CrystalToCoin", "WINDOW_CRYSTAL_TO_COIN", "window_crystal_to_coin_title", "window_crystal_to_coin_text",
       [dialog_button("yes", "BUTTON_YES", "button_yes", 190), dialog_button("no", "BUTTON_NO", "button_no", -190, "button_grey")],
       extras=ex("crystal", "coin"), body_y=-20)
dialog("UnlockLevel", "WINDOW_UNLOCK_LEVEL", "window_unlock_level_title", "window_unlock_level_text",
       [dialog_button("unlock", "BUTTON_UNLOCK", "button_unlock", 190), dialog_button("no", "BUTTON_NO", "button_no", -190, "button_grey")],
       extras=[icon("lock", "lock", (0, 180))], body_y=-20)
dialog("UnlockBall", "WINDOW_UNLOCK_BALL", "window_unlock_ball_title", "window_unlock_ball_text",
       [dialog_button("unlock", "BUTTON_UNLOCK", "button_buy", 190), dialog_button("no", "BUTTON_NO", "button_no", -190, "button_grey")])
dialog("SelectBall", "WINDOW_SELECT_BALL", "window_select_ball_title", "window_select_ball_text",
       [dialog_button("yes", "BUTTON_YES", "button_select", 190), dialog_button("no", "BUTTON_NO", "button_no", -190, "button_grey")])
dialog("YouLose", "WINDOW_YOU_LOSE", "window_lose_title", "window_lose_text",
       [dialog_button("home", "BUTTON_HOME", "button_replay", 0, "button_orange", 380)])

def result_star(i, x, y, size):
    return node("star%d" % i, [rect((x, y), (size, size))], [
        node("empty", [rect(size=(size, size)), img("star_empty")]),
        node("full", [{"type": "RectTransform", "sizeDelta": [size, size]}, img("star_full", "#FFFFFF00")], ) | {"scale": 0.3}])
stars = node("blockSTARS", [rect((0, 190), (600, 200))],
             [result_star(1, -190, -20, 170), result_star(2, 0, 10, 200), result_star(3, 190, -20, 170)])
coins = node("blockCOIN", [rect((-150, -60), (260, 90))],
             [icon("icon", "coin", (-80, 0), (80, 80)), node("value", [rect((40, 0), (160, 80)), text("0", 52, PANEL_TEXT, "MiddleLeft")])])
cryst = node("blockCRYSTAL", [rect((150, -60), (260, 90))],
             [icon("icon", "crystal", (-80, 0), (80, 80)), node("value", [rect((40, 0), (160, 80)), text("0", 52, PANEL_TEXT, "MiddleLeft")])])
dialog("YouWin", "WINDOW_YOU_WIN", "window_win_title", None,
       [dialog_button("next", "BUTTON_NEXT", "button_next", 190), dialog_button("home", "BUTTON_HOME", "button_replay", -190, "button_orange")],
       height=900, extras=[stars, coins, cryst], comp="GUI_Window_Dialog",
       comp_fields={"star1_win": "panel/blockSTARS/star1/full", "star2_win": "panel/blockSTARS/star2/full",
                    "star3_win": "panel/blockSTARS/star3/full", "valueCoin": "panel/blockCOIN/value",
                    "valueCrystal": "panel/blockCRYSTAL/value", "blockSTARS": "panel/blockSTARS",
                    "blockCOIN": "panel/blockCOIN", "blockCRYSTAL": "panel/blockCRYSTAL"})

def rate_star(i):
    x = (i - 2) * 150
    return node("star%d" % i, [rect((x, 330), (140, 140), (0.5, 0)), {"type": "CanvasGroup"},
                               {"type": "ButtonCustomNew", "typeButton": "BUTTON_RATE_STAR", "Name": str(i), "nodeScale": "scale",
                                "listGUIIconStateThree": ["scale"]}],
                [node("scale", [rect(size=(140, 140)), {"type": "CanvasGroup"},
                                {"type": "GUIIconStateThree", "imageOn": "on", "imageOff": "off"}],
                      [node("off", [rect(size=(130, 130)), img("star_empty", raycast=True)]),
                       node("on", [{"type": "RectTransform", "sizeDelta": [130, 130]}, img("star_full", "#FFFFFF00")]) | {"scale": 0.6}])])
dialog("Rate", "WINDOW_RATE", "window_rate_title", "window_rate_text",
       [rate_star(i) for i in range(5)] + [dialog_button("rate", "BUTTON_RATE", "button_rate", 190),
                                           dialog_button("later", "BUTTON_OK", "button_later", -190, "button_grey")],
       height=900, comp="GUI_Window_Dialog", body_y=140)

# ---- loading overlay ----
save("GUI_Loader", node("GUI_Loader", [
    {"type": "Canvas", "sortingOrder": 1000}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0},
    {"type": "CanvasGroup"}, {"type": "GUI_Loader", "gUI_LoaderProgress": "progress", "cg": ".", "canvas": "."}], [
    node("back", [stretch(), img(None, "#1A1020FF", raycast=True)]),
    label("loading", "loading", rect((0, 120), (800, 90)), 60, "#FFF1D0"),
    node("progress", [rect((0, -20), (760, 80)), {"type": "GUI_LoaderProgress", "textProgress": "text", "fillProgress": "fill"}], [
        node("frame", [stretch(), img("progress_frame")]),
        node("fill", [stretch(8, 8, 8, 8), img("progress_fill", imageType="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)]),
        node("text", [rect((0, -90), (300, 70)), text("0%", 50, "#FFF1D0")])])]))

# ---- one ball icon of the ball-count row ----
save("GUI_BallCountItem", node("GUI_BallCountItem", [rect(size=(64, 64)), {"type": "LayoutElement", "preferredWidth": 64, "preferredHeight": 64}],
     [node("ball", [rect(size=(60, 60)), img("coin", preserveAspect=True)])]))
