#!/usr/bin/env python3
# Writes the level buttons of the level menu under assets/GUI, one per style:
# GUI_Button_SelectLevel_<style>. A button fills one 230 x 236 cell of the menu's grid:
# the level's picture in a frame (open or locked look), the level number, the star row,
# the lock, the boss caption and the coin and crystal price boxes. The menu switches the
# parts on and off; the star marks start switched off. Running it overwrites hand edits.
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "GUI")
S = "gui/sprites/"
W, H = 230, 236
TEXT_COLOR = {"wood": "#FFF3DC", "steam": "#FFE2B8", "neon": "#D8FFFF"}
BACK = {"wood": "#3A2616", "steam": "#2B2320", "neon": "#0B1026"}

def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}

def node(name, comps, children=None, active=None):
    n = {"name": name, "components": comps}
    if active is not None: n["active"] = active
    if children: n["children"] = children
    return n

def image(name, r, sprite=None, color=None, enabled=True, aspect=False):
    c = {"type": "UIImage", "raycastTarget": False}
    if sprite: c["sprite"] = S + sprite
    if color: c["color"] = color
    if aspect: c["preserveAspect"] = True
    if not enabled: c["enabled"] = False
    return node(name, [r, c])

def text(name, r, size, color, value="", key=None, active=None):
    comps = [r, {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
                 "fontStyle": "Bold", "raycastTarget": False, "resizeTextForBestFit": True,
                 "resizeTextMinSize": 14, "resizeTextMaxSize": size}]
    if key: comps.append({"type": "TLabel", "keyLocalization": key})
    return node(name, comps, active=active)

def star(i):
    x = (i - 2) * 56
    return node("star%d" % i, [rect((x, 0), (52, 52))], [
        image("off", rect(size=(52, 52)), "star_empty", enabled=False),
        image("on", rect(size=(52, 52)), "star_full", enabled=False)])

def price_box(name, sprite, color):
    return node(name, [rect((0, -86), (180, 52))], [
        image("icon", rect((-66, 0), (42, 42)), sprite),
        text("text", rect((16, 0), (116, 46)), 36, color, "0")], active=False)

def button(style):
    p = "scale/"
    c = TEXT_COLOR[style]
    frame = node("frame", [rect(size=(W, H)), {"type": "GUIIconStateThree", "typeStyle": "STYLE_" + style.upper(),
        "back_indication": p + "frame/back", "backBlackHalf": p + "frame/shade",
        "frame_on": p + "frame/frame_on", "frame_off": p + "frame/frame_off"}], [
        image("frame_on", rect(size=(W, H)), "level_button_%s_open" % style, enabled=False),
        image("frame_off", rect(size=(W, H)), "level_button_%s_locked" % style, enabled=False),
        image("back", rect((0, 8), (96, 156)), color=BACK[style]),
        image("picture", rect((0, 8), (180, 150)), color="#FFFFFF00", aspect=True),
        image("shade", rect((0, 8), (96, 156)), color="#00000088", enabled=False)])
    parts = [frame,
             text("number", rect((-72, 80), (70, 52)), 40, c),
             node("stars", [rect((0, -86), (170, 56))], [star(1), star(2), star(3)], active=False),
             image("lock", rect((0, 8), (80, 80)), "lock", enabled=False),
             text("boss", rect((0, -86), (200, 56)), 44, c, key="boss", active=False),
             price_box("price", "coin", c),
             price_box("price_crystal", "crystal", c)]
    fields = {"type": "ButtonSelectLevel", "typeButton": "BUTTON_SELECT_LEVEL", "nodeScale": "scale",
              "Image": p + "frame/picture", "buttonLabel": p + "number",
              "listGUIIconStateThree": [p + "frame"],
              "star1_on": p + "stars/star1/on", "star2_on": p + "stars/star2/on", "star3_on": p + "stars/star3/on",
              "star1_off": p + "stars/star1/off", "star2_off": p + "stars/star2/off", "star3_off": p + "stars/star3/off",
              "imageLock": p + "lock", "countItemsStar": p + "stars", "textBoss": p + "boss",
              "boxPrice": p + "price", "boxPriceTextPrice": p + "price/text",
              "boxPriceCrystal": p + "price_crystal", "boxPriceTextPriceCrystal": p + "price_crystal/text"}
    hit = {"type": "UIImage", "raycastTarget": True, "color": "#FFFFFF00"}
    return node("GUI_Button_SelectLevel_" + style, [rect(size=(W, H)), {"type": "CanvasGroup"}, hit, fields], [
        node("scale", [rect(size=(W, H))], parts)])

for style in ("wood", "steam", "neon"):
    with open(os.path.join(OUT, "GUI_Button_SelectLevel_%s.json" % style), "w", encoding="utf-8") as f:
        json.dump({"template": button(style)}, f, ensure_ascii=False, indent=1)
        f.write("\n")
