#!/usr/bin/env python3
# Writes the menu scene's two menus under assets/GUI: the style menu (three style cards
# named after their styles) and the level menu (a title and a grid that fits the 21
# level buttons of a style on a portrait 1080-wide layout: 4 columns, 6 rows). Laid out
# for a 1080 x 1920 canvas scaled by width. Running it overwrites hand edits.
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "GUI")
S = "gui/sprites/"

def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}

def stretch(l=0, b=0, r=0, t=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(l - r) / 2, (b - t) / 2], "sizeDelta": [-(l + r), -(b + t)]}

def node(name, comps, children=None):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    return n

def label(name, key, r, size, color="#FFFFFF"):
    return node(name, [r, {"type": "Text", "text": "---", "fontSize": size, "color": color, "alignment": "MiddleCenter",
                           "fontStyle": "Bold", "raycastTarget": False, "resizeTextForBestFit": True,
                           "resizeTextMinSize": 18, "resizeTextMaxSize": size},
                       {"type": "TLabel", "keyLocalization": key}])

def save(name, root):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"template": root}, f, ensure_ascii=False, indent=1)
        f.write("\n")

# ---- style menu: one card per style, pressed by its name ----
# Each card fills a third of the area: the style's first table on the left inside the
# card's frame (sliced, so it stretches to any width), its name and a line under it on
# the right.
def anchored(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}

cards = []
for i, style in enumerate(("wood", "steam", "neon")):
    path = "cards/" + style
    top = 1 - i / 3
    cards.append(node(style, [anchored((0, top - 1 / 3), (1, top), size=(-80, -36)), {"type": "CanvasGroup"},
        {"type": "ButtonCustomNew", "Name": style, "nodeScale": path + "/scale", "Image": path + "/scale/card"}], [
        node("scale", [stretch()], [
            node("back", [stretch(36, 36, 36, 36), {"type": "UIImage", "raycastTarget": False,
                                                    "sprite": S + "panel_dark", "imageType": "Sliced",
                                                    "sliceBorder": [64, 64, 64, 64], "color": "#FFFFFFC8"}]),
            node("picture", [anchored((0, 0), (0, 1), (64, 0), (300, -112), pivot=(0, 0.5)),
                             {"type": "UIImage", "raycastTarget": False, "sprite": "preview/" + style + "_1_base",
                              "preserveAspect": True}]),
            node("card", [stretch(), {"type": "UIImage", "raycastTarget": True, "sprite": S + "style_card_" + style,
                                      "imageType": "Sliced", "sliceBorder": [96, 96, 96, 96]}]),
            node("text", [stretch(380, 60, 50, 60)], [
                label("name", "style_" + style, anchored((0, 0.5), (1, 1), size=(0, -10)), 96),
                label("hint", "style_" + style + "_hint", anchored((0, 0), (1, 0.5), size=(0, -20)), 44,
                      "#FFF3D6")])])]))
save("GUI_MenuStyles", node("GUI_MenuStyles", [stretch(), {"type": "CanvasGroup"},
    {"type": "MenuStyles", "listButtonCustomNews": ["cards/wood", "cards/steam", "cards/neon"]}], [
    label("title", "menu_select_style", rect((0, -40), (900, 110), (0.5, 1), pivot=(0.5, 1)), 72),
    node("cards", [stretch(0, 0, 0, 150)], cards)]))

# ---- level menu: the level buttons are made into the grid by the menu itself ----
save("GUI_MenuLevels", node("GUI_MenuLevels", [stretch(), {"type": "CanvasGroup"},
    {"type": "MenuLevels", "nodeContent": "grid"}], [
    label("title", "menu_select_level", rect((0, -20), (900, 90), (0.5, 1), pivot=(0.5, 1)), 60),
    node("grid", [stretch(30, 10, 30, 120),
                  {"type": "GridLayoutGroup", "cellSize": [230, 236], "spacing": [20, 16],
                   "constraint": "FixedColumnCount", "constraintCount": 4, "childAlignment": "UpperCenter"}])]))
