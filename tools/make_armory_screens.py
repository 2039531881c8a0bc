#!/usr/bin/env python3
"""Writes the armory's screen templates (assets/Resources/Gists/MenuScene/LoadingWeaponGist.json and
Gists/MenuScene/Equip/*.json): the armory with its tabs and Go button, the weapon carousel with the slots,
the characteristics bars and the buy/select/upgrade buttons, the equipment and explosive lists with their
item card, and the item dialog. Landscape layouts, with a portrait rectangle (OrientationLayout) where the
landscape one would not fit a phone held upright. Python standard library only:
    python3 tools/make_armory_screens.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")

WHITE = [1, 1, 1, 1]
GOLD = [1, 0.85, 0.25, 1]
CYAN = [0.45, 0.9, 1, 1]
GREY = [0.75, 0.75, 0.78, 1]
RED = [1, 0.45, 0.4, 1]
PANEL = [0.1, 0.1, 0.12, 0.92]
DARK = [0.16, 0.16, 0.19, 0.97]
BUTTON = [0.25, 0.25, 0.28, 1]
GREEN = [0.12, 0.5, 0.22, 1]
ORANGE = [0.8, 0.38, 0.08, 1]
HIGHLIGHT = [1, 0.7, 0.15, 1]

# The carousel order: from the first weapons to the last unlocked ones.
SORTING = ["Thumper", "Revolver", "Bat", "Shotgun", "Glock2X", "SWesson", "Mac112X", "DesertEagle", "SMG",
           "Spas12", "RiffleOld", "AKA", "M4", "Sniper", "Jackhammer", "ScarH", "FnMag240G", "Minigun",
           "AMrifle"]
EQUIP = ["Armor", "PremiumArmor", "Pills", "Cloak", "GasMask"]
EXPLO = ["Explo3", "LightNoiseRK", "Explo9"]

CARD_W, CARD_H, CELL = 220, 300, 236


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "position": list(pos), "size": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def fill():
    return rect((0, 0), (1, 1))


def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pos, size, pivot if pivot is not None else anchor)


def node(name, components, children=()):
    n = {"name": name, "components": components}
    if children:
        n["children"] = list(children)
    return n


def portrait(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "OrientationLayout", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "position": list(pos), "size": list(size)}


def text(name, r, fmt, props, size=26, color=WHITE, align="MiddleCenter", extra=()):
    comps = [r, {"type": "Text", "text": "" if props else fmt, "fontSize": size, "alignment": align,
                 "color": color, "wrap": True, "raycastTarget": False}]
    if props:
        comps.append({"type": "BndTextMulti", "_propNames": props, "Format": fmt})
    return node(name, comps + list(extra))


def image(name, r, color, extra=(), children=()):
    return node(name, [r, {"type": "Image", "color": color}] + list(extra), children)


def visible(prop, invert=False):
    return {"type": "BndVisibilityBoolean", "_propName": prop, "_invert": invert}


def visible_num(prop, point, binding="Equal"):
    return {"type": "BndVisibilityNumeric", "PropName": prop, "_point": point, "_typeBinding": binding}


def button(name, r, color, label_fmt, label_props, extra=(), children=(), size=28, label_color=WHITE,
           label_rect=None):
    label = text("Label", label_rect or fill(), label_fmt, label_props, size, label_color)
    return node(name, [r, {"type": "Image", "color": color}, {"type": "Button"}] + list(extra),
                [label] + list(children))


def price(name, r, cost_prop, premium_prop, size=26):
    """A price: the amount in gold for coins or in cyan for gems."""
    return node(name, [r], [
        text("Coins", fill(), "{0} \u25CF", [cost_prop], size, GOLD, extra=[visible(premium_prop, True)]),
        text("Gems", fill(), "{0} \u25C6", [cost_prop], size, CYAN, extra=[visible(premium_prop)])])


def gist(name, root_children, extra_components=(), root_components=()):
    return node(name, [fill(), {"type": name}] + list(extra_components),
                [node("Root", [fill()] + list(root_components), root_children)])


def content_area(children, top=180, bottom=120):
    """The part of a sub-screen between the armory's tabs and the bottom panel."""
    r = rect((0, 0), (1, 1), (0, (bottom - top) / 2), (-40, -(top + bottom)))
    return node("Safe", [fill(), {"type": "SafeArea"}], [node("Area", [r], children)])


def money():
    """The balances, counting up or down after a purchase."""
    return node("Money", [rect((0, 0), (1, 0), (0, 112), (-48, 34), (0.5, 0)), {"type": "MoneyHolderSubgist"}], [
        text("Coins", rect((0, 0), (0.5, 1)), "{0} \u25CF", ["_coins"], 22, GOLD),
        text("Gems", rect((0.5, 0), (1, 1)), "{0} \u25C6", ["_gems"], 22, CYAN)])


def armory():
    tabs = []
    for i, (name, key) in enumerate([("TabWeapon", "Weapon"), ("TabExplo", "Explosive"),
                                     ("TabEquip", "Equipment")]):
        tabs.append(button(name, at((0.5, 1), (-212 + 212 * i, -100), (204, 60), (0.5, 1)), BUTTON,
                           "{0}", ["LangKeyUpper:" + key], size=24, children=[
            image("Highlight", rect((0, 0), (1, 0), (0, 3), (0, 6), (0.5, 0)), HIGHLIGHT,
                  [visible_num("State", i)])]))
    go = button("ButtonGo", at((1, 0), (-30, 130), (230, 84), (1, 0)), ORANGE, "{0}", ["LangKeyUpper:Go"],
                [visible("BeforeMission"), portrait((1, 0), (1, 0), (-20, 120), (200, 76), (1, 0))], size=32)
    safe = node("Safe", [fill(), {"type": "SafeArea"}], tabs + [go])
    return gist("AmmunitionSelectGist", [safe])


def bar(i, key, prop):
    y = -8 - 40 * i
    return node("Bar" + prop, [rect((0, 1), (1, 1), (0, y), (-16, 36), (0.5, 1))], [
        text("Name", rect((0, 0), (0.42, 1)), "{0}", ["LangKey:" + key], 22, GREY, "MiddleLeft"),
        image("Back", rect((0.42, 0.3), (0.84, 0.7)), [0.25, 0.25, 0.28, 1], children=[
            node("Fill", [fill(), {"type": "Image", "color": HIGHLIGHT, "imageType": "Filled",
                                   "fillMethod": "Horizontal", "fillAmount": 0},
                          {"type": "BndImageFill", "_propName": prop + "Fill", "_max": 100}])]),
        text("Value", rect((0.84, 0), (1, 1)), "{0}", [prop], 22, WHITE, "MiddleRight")])


def slot(name, index, prop_name, weapon, editing, pos, portrait_pos):
    """A weapon slot: the weapon's picture and name; the highlight marks the slot being edited."""
    return button(name, at((0, 0.5), pos, (250, 96), (0, 0.5)), DARK, "{0}", [prop_name], [
        portrait((0.5, 1), (0.5, 1), portrait_pos, (290, 80), (0.5, 1))], size=24,
        label_rect=rect((0.46, 0), (1, 1), (-4, 0), (-8, 0)), children=[
        node("Picture", [rect((0, 0), (0.46, 1), (10, 0), (-16, -12)),
                         {"type": "Image", "color": WHITE, "preserveAspect": True, "raycastTarget": False},
                         {"type": "BndSpriteAtlas", "_propName": weapon, "_atlas": "Sprites/Items"}]),
        text("Number", at((0, 1), (8, -4), (40, 30), (0, 1)), str(index), [], 20, GREY, "UpperLeft"),
        image("Highlight", rect((0, 0), (0, 1), (0, 0), (8, 0), (0, 0.5)), HIGHLIGHT, [visible(editing)])])


# Landscape: the slots in a left column, the characteristics in a right one, the turning figure and
# the buttons between them.
LEFT, RIGHT = 270, 390


def between(bottom, top):
    """A rectangle between the two columns, `bottom` above the area's foot and `top` below its head."""
    return rect((0, 0), (1, 1), ((LEFT - RIGHT) / 2, (bottom - top) / 2), (-(LEFT + RIGHT), -(bottom + top)))


def half(left):
    return rect((0, 0), (0.5, 1), (0, 0), (-16, 0)) if left else rect((0.5, 0), (1, 1), (0, 0), (-16, 0))


def weapon_select():
    stats = [("WeaponPower", "Damage"), ("WeaponCritical", "CriticalDamage"), ("WeaponRate", "Rate"),
             ("WeaponDistance", "Distance"), ("WeaponAccuracy", "Accuracy"), ("WeaponAmmo", "Ammo"),
             ("WeaponAngle", "Angle")]
    panel = image("Characteristics", at((1, 1), (0, -4), (RIGHT - 20, 296), (1, 1)), PANEL,
                  [portrait((0.5, 0), (0.5, 0), (0, 150), (600, 296), (0.5, 0))],
                  [bar(i, k, p) for i, (k, p) in enumerate(stats)])
    pips = node("Level", [at((0.5, 0.5), (0, 0), (120, 14))],
                [image("Pip%d" % k, at((0, 0.5), (4 + 23 * k, 0), (18, 12), (0, 0.5)), [0.35, 0.35, 0.38, 1],
                       children=[image("On", fill(), HIGHLIGHT, [visible_num("UpgradedLevel", k + 1,
                                                                             "GreaterOrEqual")])])
                 for k in range(5)])
    actions = node("Actions", [rect((0, 0), (1, 0), ((LEFT - RIGHT) / 2, 24), (-(LEFT + RIGHT), 84), (0.5, 0)),
                               portrait((0.5, 0), (0.5, 0), (0, 30), (600, 90), (0.5, 0))], [
        node("Unlocked", [fill(), visible("IsUnlocked")], [
            button("ButtonBuy", at((0.5, 0.5), (0, 0), (300, 84)), GREEN, "{0}", ["LangKeyUpper:Buy"],
                   [visible("BuyAvailable")], size=26, label_rect=rect((0, 0.45), (1, 1)), children=[
                       price("Price", rect((0, 0.05), (1, 0.5)), "Cost", "IsPremium", 24)]),
            node("Owned", [fill(), visible("BuyAvailable", True)], [
                button("ButtonSelect", half(True), GREEN, "{0}", ["LangKeyUpper:Select"],
                       [visible("CurrentSelected", True),
                        {"type": "BndInteractableBoolean", "_propName": "SelectAvailable"}], size=26),
                text("SelectedMark", half(True), "\u2714 {0}", ["LangKeyUpper:Selected"], 26, HIGHLIGHT,
                     extra=[visible("CurrentSelected")]),
                button("ButtonUpgrade", half(False), ORANGE, "{0}", ["LangKeyUpper:UpgradeWeapon"],
                       [visible("UpgradeAvailable")], size=24, label_rect=rect((0, 0.45), (1, 1)), children=[
                           text("Price", rect((0, 0.05), (1, 0.5)), "{0} \u25CF", ["UpgradeCost"], 24, GOLD)]),
                text("MaxLevel", half(False), "\u2605\u2605\u2605\u2605\u2605", [], 30, HIGHLIGHT,
                     extra=[visible("UpgradeAvailable", True)]),
                node("Pips", [rect((0.5, 0), (1, 0), (0, -4), (-16, 20), (0.5, 1))], [pips])])]),
        text("Locked", fill(), "{0} {1}", ["LangKey:NeededLevel", "NeededLevel"], 26, RED,
             extra=[visible("IsUnlocked", True)])])
    stage = node("Stage", [between(130, 64), portrait((0, 0), (1, 1), (0, 140), (-20, -760)),
                           {"type": "UISensor"}], [
        text("Title", rect((0, 1), (1, 1), (0, 6), (0, 56), (0.5, 0)), "{0}", ["ActiveWeaponNameLocalized"], 38,
             WHITE),
        button("ButtonPrev", at((0, 0.5), (0, 0), (64, 110), (0, 0.5)), [0.2, 0.2, 0.23, 0.85], "\u25C0", [],
               size=36),
        button("ButtonNext", at((1, 0.5), (0, 0), (64, 110), (1, 0.5)), [0.2, 0.2, 0.23, 0.85], "\u25B6", [],
               size=36)])
    slots = [slot("Slot1", 1, "FirstWeaponNameLocalized", "FirstWeaponName", "EditingFirst", (0, 60), (-150, 0)),
             slot("Slot2", 2, "SecondWeaponNameLocalized", "SecondWeaponName", "EditingSecond", (0, -60), (150, 0))]
    area = content_area(slots + [stage, panel, actions])
    return node("WeaponSelectGist", [fill(), {"type": "WeaponSelectGist", "_sortingWeapons": SORTING}],
                [node("Root", [fill()], [area])])


def item_card():
    """One list item of the equipment and explosive screens."""
    m = "Model."
    return node("EquipmentItem", [at((0, 0.5), (0, 0), (CARD_W, CARD_H), (0, 0.5)),
                                  {"type": "Image", "color": DARK}, {"type": "Button"},
                                  {"type": "EquipmentItemHolder"}], [
        image("Selected", rect((0, 0), (1, 1), (0, 0), (8, 8)), [1, 0.7, 0.15, 0.35], [visible("IsSelected")]),
        node("Icon", [at((0.5, 1), (0, -14), (120, 120), (0.5, 1)),
                      {"type": "Image", "color": WHITE, "preserveAspect": True, "raycastTarget": False},
                      {"type": "BndSprite", "_propName": m + "Ico"}, visible(m + "HasIco")]),
        text("Name", rect((0, 1), (1, 1), (0, -138), (-16, 56), (0.5, 1)), "{0}", [m + "Name"], 22, WHITE),
        text("Status", rect((0, 1), (1, 1), (0, -192), (-16, 28), (0.5, 1)), "{0}", [m + "UsedStatus"], 18,
             HIGHLIGHT),
        text("Count", rect((0, 1), (1, 1), (0, -218), (-16, 26), (0.5, 1)), "\u00D7 {0}", [m + "CountStr"], 20,
             GREY),
        node("Unlocked", [fill(), visible(m + "Unlocked")], [
            button("Mark", at((0.5, 0), (0, 10), (CARD_W - 24, 44), (0.5, 0)), GREEN, "{0}", ["LangKeyUpper:Select"],
                   size=20)]),
        node("Locked", [fill(), visible(m + "Unlocked", True)], [
            image("Shade", fill(), [0, 0, 0, 0.55]),
            text("Text", at((0.5, 0), (0, 10), (CARD_W - 16, 56), (0.5, 0)), "{0} {1}",
                 ["LangKey:NeededLevel", m + "LevelUnlock"], 18, RED)])])


def list_screen(name, items, hint_key):
    viewport = node("List", [rect((0, 0), (1, 1), (0, 30), (0, -60)), {"type": "Image", "color": [0, 0, 0, 0.25]},
                             {"type": "RectMask2D"},
                             {"type": "ScrollRect", "content": "Content", "vertical": False,
                              "movement": "Clamped", "inertia": True},
                             {"type": "ScrollContainerGist", "cellSize": CELL,
                              "itemTemplate": "Gists/MenuScene/Equip/EquipmentItem"}], [
        node("Content", [rect((0, 0), (0, 1), (12, 0), (1200, 0), (0, 0.5))])])
    hint = text("Hint", rect((0, 0), (1, 0), (0, 0), (0, 36), (0.5, 0)), "{0}", ["LangKey:" + hint_key], 22, GREY)
    return node(name, [fill(), {"type": name, "Items": items}], [node("Root", [fill()], [content_area([viewport, hint])])])


def dialog():
    m = "AmmunitionModel."
    panel = image("Panel", at((0.5, 0.5), (0, 0), (700, 440)), DARK,
                  [portrait((0.5, 0.5), (0.5, 0.5), (0, 0), (620, 560))], [
        node("Icon", [at((0, 1), (24, -24), (150, 150), (0, 1)), {"type": "Image", "color": WHITE,
                                                                    "preserveAspect": True},
                      {"type": "BndSprite", "_propName": m + "Ico"}, visible(m + "HasIco")]),
        text("Name", rect((0, 1), (1, 1), (90, -24), (-220, 50), (0.5, 1)), "{0}", [m + "Name"], 32, WHITE,
             "MiddleLeft"),
        text("Status", rect((0, 1), (1, 1), (90, -78), (-220, 30), (0.5, 1)), "{0}   \u00D7 {1}",
             [m + "UsedStatus", m + "CountStr"], 22, HIGHLIGHT, "MiddleLeft"),
        text("Description", rect((0, 0), (1, 1), (90, 16), (-220, -262)), "{0}", [m + "Description"], 22, GREY,
             "UpperLeft"),
        node("Buttons", [rect((0, 0), (1, 0), (0, 24), (-48, 84), (0.5, 0))], [
            button("ButtonBuy", at((0, 0.5), (0, 0), (260, 84), (0, 0.5)), GREEN, "{0}", ["LangKeyUpper:Buy1"],
                   [visible(m + "AllowBuy")], size=24, label_rect=rect((0, 0.45), (1, 1)), children=[
                       price("Price", rect((0, 0.05), (1, 0.5)), m + "BuyCost", m + "BuyIsPremium", 22)]),
            button("ButtonSelect", at((1, 0.5), (0, 0), (260, 84), (1, 0.5)), BUTTON, "{0}",
                   ["LangKeyUpper:Select"], size=24),
            button("ButtonUpgrade", at((0.5, 0.5), (0, 0), (160, 84)), ORANGE, "{0}",
                   ["LangKeyUpper:UpgradeWeapon"], [visible_num(m + "UpgradedLevel", 4, "LessOrEqual")],
                   size=22)]),
        button("ButtonClose", at((1, 1), (-8, -8), (60, 60), (1, 1)), BUTTON, "\u2715", [], size=30), money()])
    shade = node("Shade", [fill(), {"type": "Image", "color": [0, 0, 0, 0.6]}, {"type": "Button"}])
    return gist("AmmunitionDialogGist", [shade, node("Safe", [fill(), {"type": "SafeArea"}], [panel])])


def loading():
    return gist("LoadingWeaponGist", [image("Cover", fill(), [0.05, 0.05, 0.06, 1]),
                                      text("Text", at((0.5, 0.5), (0, 0), (600, 60)), "{0}\u2026",
                                           ["LangKeyUpper:Weapon"], 30, GREY)])


def dump(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    dump("Gists/MenuScene/LoadingWeaponGist.json", loading())
    dump("Gists/MenuScene/Equip/AmmunitionSelectGist.json", armory())
    dump("Gists/MenuScene/Equip/WeaponSelectGist.json", weapon_select())
    dump("Gists/MenuScene/Equip/EquipSelectGist.json", list_screen("EquipSelectGist", EQUIP, "YouCanUse2Slots"))
    dump("Gists/MenuScene/Equip/ExploSelectGist.json", list_screen("ExploSelectGist", EXPLO, "YouCanUse1Explo"))
    dump("Gists/MenuScene/Equip/EquipmentItem.json", item_card())
    dump("Gists/MenuScene/Equip/AmmunitionDialogGist.json", dialog())
    print("armory templates written below %s" % os.path.normpath(os.path.join(ROOT, "Gists")))


if __name__ == "__main__":
    main()
