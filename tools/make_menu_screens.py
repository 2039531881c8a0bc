#!/usr/bin/env python3
"""Writes the templates of the menu's and the first launch's screens (welcome screen, top and bottom
panels, privacy notice, comics viewer), the 3D menu background's template, and the icons they use
(Sprites/Menu/*.png).

Deterministic; plain Python. Run from the repository root: python3 tools/make_menu_screens.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_ui import (FULL, bnd_multi, bnd_text, button, gist_template, image, label, lang, lang_upper, node,  # noqa: E402
                     raster, rect, text, visible_if, write_json, write_png)

GOLD = (1.0, 0.84, 0.3, 1)
PANEL = (0.09, 0.09, 0.12, 0.92)
RED = (0.72, 0.16, 0.1, 1)
DARK = (0.16, 0.16, 0.2, 0.94)


# Icons -------------------------------------------------------------------------------------------

def circle_cov(cx, cy, r, u, v):
    d = math.hypot(u - cx, v - cy)
    return 1.0 if d <= r else 0.0


def icon_coin(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.44:
        return 0.0
    if d > 0.36:
        return (0.85, 0.6, 0.12, 1)
    if abs(u - 0.5) < 0.07 and abs(v - 0.5) < 0.2:
        return (0.85, 0.62, 0.15, 1)
    return (1.0, 0.82, 0.3, 1)


def icon_gem(u, v):
    x, y = abs(u - 0.5), v
    if y > 0.62 and y < 0.8 and x < 0.36 - (y - 0.62) * 0.6:
        return (0.55, 0.9, 1.0, 1)
    if y <= 0.62 and y > 0.14 and x < (y - 0.14) * 0.75:
        return (0.2, 0.65, 0.95, 1) if u < 0.5 else (0.12, 0.5, 0.85, 1)
    return 0.0


def icon_energy(u, v):
    # A lightning bolt: two slanted quads.
    def inside(poly):
        n = len(poly)
        c = False
        for i in range(n):
            x1, y1 = poly[i]
            x2, y2 = poly[(i + 1) % n]
            if (y1 > v) != (y2 > v) and u < (x2 - x1) * (v - y1) / (y2 - y1) + x1:
                c = not c
        return c
    bolt = [(0.58, 0.92), (0.24, 0.46), (0.48, 0.46), (0.38, 0.08), (0.76, 0.56), (0.52, 0.56)]
    return (1.0, 0.85, 0.2, 1) if inside(bolt) else 0.0


def icon_gear(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    a = math.atan2(v - 0.5, u - 0.5)
    teeth = 0.36 + (0.08 if math.cos(a * 8) > 0.3 else 0.0)
    if d < 0.14:
        return 0.0
    return 1.0 if d < teeth else 0.0


def icon_cart(u, v):
    if 0.3 < v < 0.62 and 0.22 + (0.62 - v) * 0.25 < u < 0.86 - (0.62 - v) * 0.25:
        return 1.0
    if 0.6 < v < 0.68 and 0.1 < u < 0.3:
        return 1.0
    if circle_cov(0.36, 0.2, 0.07, u, v) or circle_cov(0.74, 0.2, 0.07, u, v):
        return 1.0
    return 0.0


def icon_cloud(u, v):
    for cx, cy, r in ((0.35, 0.45, 0.17), (0.55, 0.55, 0.22), (0.72, 0.43, 0.15)):
        if circle_cov(cx, cy, r, u, v):
            return 1.0
    return 1.0 if 0.3 < v < 0.45 and 0.3 < u < 0.75 else 0.0


def icon_info(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.42 or d < 0.34:
        inner = abs(u - 0.5) < 0.06 and (0.22 < v < 0.56 or 0.64 < v < 0.76)
        return 1.0 if (d <= 0.42 and inner) else (1.0 if 0.34 <= d <= 0.42 else 0.0)
    return 1.0


def round_rect(radius):
    def cov(u, v):
        dx = max(abs(u - 0.5) - (0.5 - radius), 0)
        dy = max(abs(v - 0.5) - (0.5 - radius), 0)
        return 1.0 if math.hypot(dx, dy) <= radius else 0.0
    return cov


def write_backdrop(w=320, h=180):
    """The flat menu background: a night sky over a city skyline, dark and quiet behind the screens."""
    import random
    rnd = random.Random(7)
    heights = []
    x = 0
    while x < w:
        bw = rnd.randint(14, 34)
        heights.append((x, x + bw, rnd.randint(30, 90)))
        x += bw
    px = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            t = y / h
            r, g, b = 0.03 + 0.1 * t, 0.035 + 0.07 * t, 0.07 + 0.08 * t
            if math.hypot(x - w * 0.78, y - h * 0.22) < 11:
                r, g, b = 0.8, 0.82, 0.9
            for x0, x1, bh in heights:
                if x0 <= x < x1 and y >= h - bh:
                    r, g, b = 0.02, 0.02, 0.035
                    if (x - x0) % 6 in (2, 3) and (y - (h - bh)) % 8 in (3, 4) and rnd.random() < 0.25:
                        r, g, b = 0.6, 0.45, 0.2
            i = (y * w + x) * 4
            px[i:i + 4] = bytes([int(r * 255), int(g * 255), int(b * 255), 255])
    write_png("Sprites/Menu/Backdrop", w, h, px)


def write_icons():
    icons = {"Coin": icon_coin, "Gem": icon_gem, "Energy": icon_energy, "Gear": icon_gear, "Cart": icon_cart,
             "Cloud": icon_cloud, "Info": icon_info}
    for name, f in icons.items():
        write_png("Sprites/Menu/" + name, 64, 64, raster(64, f))
    write_png("Sprites/Menu/Circle", 64, 64, raster(64, lambda u, v: circle_cov(0.5, 0.5, 0.48, u, v)))
    write_png("Sprites/Menu/Rounded", 64, 64, raster(64, round_rect(0.18)))


# Screens -----------------------------------------------------------------------------------------

def icon(name, rt, sprite):
    return node(name, rt, [image((1, 1, 1, 1), "Sprites/Menu/" + sprite + ".png", raycast=False,
                                 preserveAspect=True)])


def rounded_button(name, rt, key=None, color=DARK, font=26, binding=None, children=(), text_color=(1, 1, 1, 1)):
    return button(name, rt, key, color, font, binding, children, text_color, sprite=None)


def welcome_screen():
    def side_button(name, key, anchor, y, color=DARK):
        x = 24 if anchor == 0 else -24
        pivot = (0, 0) if anchor == 0 else (1, 0)
        return button(name, rect((anchor, 0), (anchor, 0), (x, y), (270, 70), pivot), key, color, 24)

    title = node("Title", rect((0, 1), (1, 1), (0, -30), (-48, 90), (0.5, 1)),
                 [text(64, (1.0, 0.86, 0.55, 1), "MiddleCenter", "GRAVE SPRINT")])
    play = button("ButtonPlay", rect((0.5, 0), (0.5, 0), (0, 40), (380, 110), (0.5, 0)), "Play", RED, 44)
    blink = node("Blink", rect((1, 1), (1, 1), (-14, -14), (18, 18)),
                 [image((1, 0.3, 0.2, 1), "Sprites/Menu/Circle.png", raycast=False), visible_if("BestiariumBlink")])
    children = [
        title,
        play,
        side_button("ButtonWeapon", "ChooseWeapon", 0, 330),
        side_button("ButtonBestiarium", "Bestiarium", 0, 250),
        side_button("ButtonDaily", "DailyMission", 0, 170),
        side_button("ButtonShop", "Shop", 1, 250),
        side_button("ButtonSettings", "Settings", 1, 170),
    ]
    children[3]["children"].append(blink)
    write_json("Gists/MenuScene/WelcomeScreenGist", gist_template("WelcomeScreenGist", [], safe=children))


def top_panel():
    h = 84
    # Held upright (about 650 units wide, the weapon slots put away) the money boxes narrow so the
    # energy button beside them stays clear.
    def upright(x, w):
        return {"type": "OrientationLayout", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                "position": [x, -10], "size": [w, 64]}

    coins = node("Coins", rect((0, 1), (0, 1), (12, -10), (190, 64), (0, 1)), [image(DARK, raycast=False),
                                                                            upright(12, 160)], [
        icon("Icon", rect((0, 0.5), (0, 0.5), (34, 0), (46, 46)), "Coin"),
        node("Value", rect((0, 0), (1, 1), (30, 0), (-70, 0)), [text(28, GOLD, "MiddleLeft"), bnd_text("_money")]),
    ])
    gems = node("Gems", rect((0, 1), (0, 1), (210, -10), (150, 64), (0, 1)), [image(DARK, raycast=False),
                                                                           upright(180, 106)], [
        icon("Icon", rect((0, 0.5), (0, 0.5), (32, 0), (44, 44)), "Gem"),
        node("Value", rect((0, 0), (1, 1), (28, 0), (-66, 0)), [text(28, (0.6, 0.9, 1, 1), "MiddleLeft"),
                                                             bnd_text("_gems")]),
    ])

    def weapon(name, prop, x):
        return button(name, rect((0, 1), (0, 1), (x, -10), (150, 64), (0, 1)), None, (0.2, 0.17, 0.13, 0.95), 20,
                      {"type": "BndTextFromLangKey", "_propName": prop})

    weapons = node("Weapons", rect((0, 1), (0, 1), (0, 0), (0, 0), (0, 1)), [visible_if("_isActiveWeaponInfo")],
                   [weapon("ButtonWeapon1", "_firstWeaponName", 372), weapon("ButtonWeapon2", "_secondWeaponName", 530)])

    def square(name, x, sprite):
        return button(name, rect((1, 1), (1, 1), (x, -10), (64, 64), (1, 1)), None, DARK,
                      children=[icon("Icon", rect((0, 0), (1, 1), (0, 0), (-16, -16)), sprite)])

    sync = square("ButtonSync", -228, "Cloud")
    sync["children"].append(node("NeedUpdate", rect((1, 1), (1, 1), (-8, -8), (16, 16)),
                                 [image((1, 0.3, 0.2, 1), "Sprites/Menu/Circle.png", raycast=False),
                                  visible_if("_cloudNeedUpdate")]))
    background = node("Background", rect((0, 1), (1, 1), (0, 0), (0, h), (0.5, 1)),
                      [image((0.05, 0.05, 0.07, 0.85), raycast=False), visible_if("_backgroundEnable")])
    children = [
        coins, gems, weapons,
        square("ButtonEnergy", -300, "Energy"),
        sync,
        square("ButtonShop", -156, "Cart"),
        square("ButtonSettings", -84, "Gear"),
        square("ButtonCredits", -12, "Info"),
    ]
    write_json("Gists/Common/TopPanelGist", gist_template("TopPanelGist", [background], safe=children))


def bottom_panel():
    def slot(name, ax, pivot, x, enabled, txt, color):
        b = button(name, rect((ax, 0), (ax, 0), (x, 18), (300, 78), pivot), None, color, 26, bnd_text(txt))
        b["components"].append(visible_if(enabled))
        # Held upright a phone is about 720 units wide: three narrower buttons fit side by side.
        b["components"].append({"type": "OrientationLayout", "anchorMin": [ax, 0], "anchorMax": [ax, 0],
                                "pivot": list(pivot), "position": [x, 18], "size": [216, 78]})
        return b

    children = [
        slot("ButtonL", 0, (0, 0), 18, "_buttonLEnabled", "_btnLText", DARK),
        slot("ButtonM", 0.5, (0.5, 0), 0, "_buttonMEnabled", "_btnMText", DARK),
        slot("ButtonR", 1, (1, 0), -18, "_buttonREnabled", "_btnRText", RED),
    ]
    write_json("Gists/Common/BottomPanelGist", gist_template("BottomPanelGist", [], safe=children))


def privacy():
    panel = node("Panel", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (620, 400)), [image(PANEL)], [
        node("Title", rect((0, 1), (1, 1), (0, -20), (-40, 70), (0.5, 1)),
             [text(38, (1.0, 0.86, 0.55, 1)), lang_upper("PrivacyPolicy")]),
        node("Msg", rect((0, 0), (1, 1), (0, 20), (-80, -200)), [text(28, wrap=True), lang("PrivacyPolicyMsg")]),
        button("ButtonPrivacy", rect((0.5, 0), (0.5, 0), (-150, 30), (260, 76), (0.5, 0)), "PrivacyPolicy", DARK,
               22),
        button("ButtonContinue", rect((0.5, 0), (0.5, 0), (150, 30), (260, 76), (0.5, 0)), "Accept", RED, 28),
    ])
    shade = node("Shade", rect(*FULL), [image((0.02, 0.02, 0.04, 0.9))])
    write_json("Gists/RunScene/PrivacyPolicyGist", gist_template("PrivacyPolicyGist", [shade], safe=[panel]))


def comics_viewer():
    caption = node("Caption", rect((0, 0), (1, 0), (0, 16), (-300, 110), (0.5, 0)),
                   [image((0.96, 0.93, 0.8, 0.96), raycast=False)],
                   [node("Text", rect(*FULL, (0, 0), (-30, -16)), [text(28, (0.08, 0.06, 0.05, 1), wrap=True),
                                                                  bnd_text("_comicText")])])
    prev = button("ButtonPrev", rect((0, 0), (0, 0), (16, 16), (130, 110), (0, 0)), None, DARK,
                  children=[node("Label", rect(*FULL), [text(56, value="<")])])
    prev["components"].append({"type": "BndInteractableBoolean", "_propName": "_prevAvailable"})
    prev["components"].append(visible_if("_prevAvailable"))
    nxt = button("ButtonNext", rect((1, 0), (1, 0), (-16, 16), (130, 110), (1, 0)), None, RED,
                 children=[node("Label", rect(*FULL), [text(56, value=">")])])
    close = button("ButtonClose", rect((1, 1), (1, 1), (-16, -16), (180, 60), (1, 1)), "Skip", DARK, 22)
    backdrop = node("Backdrop", rect(*FULL), [image((0.03, 0.03, 0.05, 1))])
    children = [node("Pages", rect((0, 0), (1, 1), (0, 30), (-40, -220))), caption, prev, nxt, close]
    t = gist_template("ComicsViewerGist", [backdrop], safe=children)
    t["components"][1]["_pagesRoot"] = "Root/Safe/Pages"
    write_json("Gists/Common/ComicsViewerGist", t)


def background_3d():
    write_json("Scenery/MenuBackground3D", {"name": "MenuBackground3D",
                                             "components": [{"type": "MenuBackground3D", "zombies": 7, "seed": 3}]})


def main():
    write_icons()
    write_backdrop()
    welcome_screen()
    top_panel()
    bottom_panel()
    privacy()
    comics_viewer()
    background_3d()


if __name__ == "__main__":
    main()
