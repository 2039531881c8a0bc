#!/usr/bin/env python3
"""Writes the mission map's screen templates (assets/Resources/Gists/MenuScene/):
MissionMapGist.json (the scrolling night city with a hundred mission spots along a winding road,
the fog and the header), MissionCardGist.json (one card) and MissionBriefDialogGist.json (the
briefing). The spots' layout is computed here, so the road and the cards always agree.

Run from the repository root: python3 tools/make_map_templates.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Gists", "MenuScene")
SPR = "Sprites/UI/Map/"
MISSIONS = 100
STEP = 210          # horizontal distance between spots
FIRST_X = 320       # the first spot's x from the map's left edge
TILE = 720          # the city tile's size in canvas units
MAP_WIDTH = FIRST_X + STEP * (MISSIONS - 1) + 700

# Tier colours (Rookie .. Colonel) and card colours by stars (0 .. 3).
TIER_COLORS = [[0.62, 0.66, 0.72, 1], [0.45, 0.80, 0.45, 1], [0.30, 0.75, 0.95, 1], [0.40, 0.50, 1.00, 1],
               [0.75, 0.45, 1.00, 1], [1.00, 0.45, 0.70, 1], [1.00, 0.55, 0.20, 1], [1.00, 0.82, 0.20, 1]]
CARD_COLORS = [[1.00, 0.62, 0.22, 1], [0.55, 0.78, 1.00, 1], [0.55, 0.95, 0.60, 1], [1.00, 0.86, 0.30, 1]]


def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    amax = amin if amax is None else amax
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "position": list(pos),
         "size": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def fill():
    return rt((0, 0), (1, 1), (0, 0), (0, 0))


def obj(name, rect, comps=(), children=()):
    o = {"name": name, "components": [rect, *comps]}
    if children:
        o["children"] = list(children)
    return o


def image(sprite=None, color=(1, 1, 1, 1), raycast=False, **kw):
    c = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = SPR + sprite + ".png"
    c.update(kw)
    return c


def text(size, color=(1, 1, 1, 1), align="MiddleCenter", value="", wrap=False):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color),
            "wrap": wrap, "raycastTarget": False}


def bnd(prop):
    return {"type": "BndText", "_propName": prop}


def multi(props, fmt="{0}"):
    return {"type": "BndTextMulti", "_propNames": props, "Format": fmt}


def visible(prop, invert=False):
    return {"type": "BndVisibilityBoolean", "_propName": prop, "_invert": invert}


def visible_num(prop, point, how):
    return {"type": "BndVisibilityNumeric", "PropName": prop, "_point": point, "_typeBinding": how}


def shadowed(name, rect, size, color, binding, align="MiddleCenter", offset=(2, -2), wrap=False):
    """A text with a dark copy behind it, so it reads on the lit city."""
    shadow_rect = dict(rect)
    shadow_rect["position"] = [rect["position"][0] + offset[0], rect["position"][1] + offset[1]]
    return [obj(name + "Shadow", shadow_rect, [text(size, (0, 0, 0, 0.85), align, wrap=wrap), dict(binding)]),
            obj(name, rect, [text(size, color, align, wrap=wrap), dict(binding)])]


def spot_positions():
    spots = []
    for i in range(MISSIONS):
        x = FIRST_X + STEP * i
        # A winding road: two waves of different lengths.
        y = 120 * math.sin(i * 0.62) + 30 * math.sin(i * 1.7 + 1.0) - 10
        spots.append((round(x), round(y)))
    return spots


def mission_map():
    spots = spot_positions()
    tiles = []
    for row in (-1, 0, 1):
        for k in range(math.ceil(MAP_WIDTH / TILE) + 1):
            district = ("City", "City2", "City3")[(k * 2 + row + 3) % 3]
            tiles.append(obj(f"Tile{row + 1}_{k}", rt((0, 0.5), pos=(k * TILE, row * TILE), size=(TILE, TILE),
                                                       pivot=(0, 0.5)), [image(district)]))
    spot_objs = [obj(f"Spot{i + 1}", rt((0, 0.5), pos=p, size=(0, 0))) for i, p in enumerate(spots)]
    road = obj("Road", rt((0, 0.5), size=(0, 0), pivot=(0, 0.5)), [
        {"type": "Polyline", "thickness": 30, "color": [0.02, 0.02, 0.03, 0.75], "raycastTarget": False},
        {"type": "MapLines", "_locationsPath": "Missions", "Offset": [0, 14]}])
    road_light = obj("Lines", rt((0, 0.5), size=(0, 0), pivot=(0, 0.5)), [
        {"type": "Polyline", "thickness": 12, "color": [1.0, 0.72, 0.30, 0.85], "raycastTarget": False},
        {"type": "MapLines", "_locationsPath": "Missions", "Offset": [0, 14]}])
    fog = obj("Fog", fill(), [], [
        obj("Edge", rt((0, 0), (0, 1), (0, 0), (420, 0), pivot=(0, 0.5)), [image("FogEdge")]),
        obj("Body", rt((0, 0), (1, 1), (210, 0), (-420, 0)), [image(None, (0.078, 0.102, 0.141, 0.93))]),
    ])
    content = obj("Content", rt((0, 0), (0, 1), (0, 0), (MAP_WIDTH, 0), pivot=(0, 0.5)), [], [
        obj("City", fill(), [], tiles),
        road, road_light,
        obj("Missions", rt((0, 0.5), size=(0, 0), pivot=(0, 0.5)), [{"type": "MissionsButtonsSpawner"}], spot_objs),
        fog,
    ])
    viewport = obj("Viewport", fill(), [
        image(None, (0, 0, 0, 0), raycast=True), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": "Content", "horizontal": True, "vertical": False, "movement": "Clamped",
         "inertia": True, "decelerationRate": 0.135}], [content])
    # Below the menu's top panel.
    header = obj("Header", rt((0, 1), pos=(16, -104), size=(370, 112), pivot=(0, 1)), [
        image(None, (0.03, 0.04, 0.07, 0.82))], [
        obj("Tier", rt((0, 0.5), pos=(12, 0), size=(96, 96), pivot=(0, 0.5)), [], [
            obj("RingBack", fill(), [image("TierRing", (1, 1, 1, 0.16))]),
            obj("Ring", fill(), [image("TierRing", imageType="Filled", fillMethod="Radial360", fillOrigin=2,
                                       fillAmount=0.2)]),
            obj("Badge", rt(size=(46, 46)), [image("Star")]),
        ]),
        obj("TierName", rt((0, 1), pos=(124, -10), size=(236, 40), pivot=(0, 1)), [
            text(30, (1, 0.85, 0.3, 1), "MiddleLeft"), bnd("Tier")]),
        obj("Stars", rt((0, 1), pos=(124, -52), size=(236, 28), pivot=(0, 1)), [
            text(21, (0.88, 0.9, 0.95, 1), "MiddleLeft"), bnd("StarsScore")]),
        obj("Missions", rt((0, 1), pos=(124, -80), size=(236, 28), pivot=(0, 1)), [
            text(21, (0.88, 0.9, 0.95, 1), "MiddleLeft"), bnd("MissionsDone")]),
    ])
    daily = obj("ButtonDaily", rt((1, 1), pos=(-16, -104), size=(230, 60), pivot=(1, 1)), [
        image(None, (0.10, 0.33, 0.55, 0.95), raycast=True), {"type": "Button"}, {"type": "DailyButton"}], [
        obj("Label", rt((0, 0), (1, 1), (0, 0), (-16, 0)), [
            text(18, (1, 1, 1, 1), wrap=True),
            multi(["LangKeyUpper:DailyMission", "DoneCount", "TotalCount"], "{0} {1}/{2}")]),
        obj("New", rt((1, 1), pos=(8, 8), size=(24, 24), pivot=(1, 1)), [
            image("Disc", (1, 0.3, 0.25, 1)), visible("DailyIsNew")]),
    ])
    endless = obj("ButtonEndless", rt((1, 1), pos=(-16, -172), size=(230, 60), pivot=(1, 1)), [
        image(None, (0.45, 0.12, 0.14, 0.95), raycast=True), {"type": "Button"}, {"type": "EndlessButtonSubgist"}], [
        obj("Label", rt((0, 0), (1, 1), (0, 0), (-16, 0)), [text(18, (1, 1, 1, 1), wrap=True),
                                                                  multi(["LangKeyUpper:EndlessRun"])]),
    ])
    root = obj("Root", fill(), [], [
        obj("Night", fill(), [image(None, (0.02, 0.03, 0.05, 1))]),
        viewport, header, daily, endless])
    return {"name": "MissionMapGist", "components": [fill(), {
        "type": "MissionMapGist", "_viewport": "Root/Viewport", "_content": "Root/Viewport/Content",
        "_missionsParent": "Root/Viewport/Content/Missions", "_warFog": "Root/Viewport/Content/Fog",
        "ProgressCircle": "Root/Header/Tier/Ring", "ColoredText": "Root/Header/TierName",
        "_colors": TIER_COLORS}], "children": [root]}


def star_slots(positions, size):
    slots = []
    for name, (x, y) in zip(("Main", "Perfect", "Side"), positions):
        slots.append(obj(name, rt(pos=(x, y), size=(size, size)), [image("StarEmpty")], [
            obj("Star", fill(), [image("Star")])]))
    return slots


def mission_card():
    face = obj("Face", fill(), [], [
        obj("Badge", rt(pos=(0, 16), size=(106, 106)), [image("Badge")]),
        *shadowed("Number", rt(pos=(0, 18), size=(106, 60)), 46, (0.09, 0.10, 0.13, 1), bnd("Index"),
                  offset=(0, -1)),
        obj("Locked", rt(pos=(0, 16), size=(106, 106)), [image("BadgeLocked"), visible("Unlocked", True)]),
        obj("StarsRow", rt(pos=(0, -44), size=(110, 34)), [visible("Unlocked")], [
            obj("Stars", fill(), [
                {"type": "MissionStarsSubgist", "_mainStarContainer": "Main", "_perfectRunStarContainer": "Perfect",
                 "_sideMissionStarContainer": "Side"}], star_slots([(-34, 5), (0, -2), (34, 5)], 32))]),
        obj("Label", rt(pos=(0, -78), size=(170, 28)), [image(None, (0.02, 0.03, 0.06, 0.8)),
                                                        visible_num("Index", 5, "LessOrEqual")], [
            obj("Text", fill(), [text(17, (1, 0.86, 0.45, 1)), bnd("Name")])]),
    ])
    return {"name": "MissionCardGist", "components": [
        rt(size=(130, 150)), image(None, (0, 0, 0, 0), raycast=True),
        {"type": "Button", "target": "Face/Badge"},
        {"type": "MissionCardContext", "ColorerButton": ".", "_glow": "Glow", "_face": "Face",
         "_particleSystem": "Burst", "_starsSubgist": "Face/StarsRow/Stars", "_rotateKeys": [[0, 0], [0.35, 70], [0.6, 110],
                                                                                   [1, 180]],
         "_rotateDuration": 0.8, "_unlockClip": "Sounds/UI/Wooh", "_colors": CARD_COLORS}], "children": [
        obj("Glow", rt(pos=(0, 16), size=(210, 210)), [image("Glow")]),
        face,
        obj("Burst", rt(pos=(0, 16), size=(170, 170)), [image("Ring")]),
    ]}


PERSONAS = 8  # EBriefPersone: None .. FromBestiarium


def briefing():
    gold = (1, 0.84, 0.3, 1)
    light = (0.9, 0.92, 0.96, 1)
    task_rows = []
    for k, (desc, reward, show) in enumerate((("_missionDesc", "MissionReward", None),
                                              ("_perfectDesc", "PerfectReward", None),
                                              ("_sideDesc", "SideReward", "HasSideTask"))):
        comps = [image(None, (1, 1, 1, 0.05 if k % 2 == 0 else 0.02))]
        if show:
            comps.append(visible(show))
        task_rows.append(obj(f"Task{k + 1}", rt((0, 1), (1, 1), (0, -k * 54), (0, 50), pivot=(0.5, 1)), comps, [
            obj("Desc", rt((0, 0), (1, 1), (-72, 0), (-256, 0)), [text(22, light, "MiddleLeft"), bnd(desc)]),
            obj("Coin", rt((1, 0.5), pos=(-150, 0), size=(28, 28)), [image("Disc", (1, 0.78, 0.2, 1))]),
            obj("Reward", rt((1, 0.5), pos=(-16, 0), size=(120, 40), pivot=(1, 0.5)), [
                text(24, gold, "MiddleRight"), multi([reward], "+{0}")]),
        ]))
    stars = obj("Stars", rt((0, 1), pos=(24, 0), size=(40, 160), pivot=(0.5, 1)), [
        {"type": "MissionStarsSubgist", "_mainStarContainer": "Main", "_perfectRunStarContainer": "Perfect",
         "_sideMissionStarContainer": "Side"}], star_slots([(0, 55), (0, 1), (0, -53)], 36))
    for s, pos in zip(stars["children"], ((0, -25), (0, -79), (0, -133))):
        s["components"][0] = rt((0.5, 1), pos=pos, size=(36, 36))
    portraits = []
    for p in range(PERSONAS):
        portraits.append(obj(f"Persone{p}", fill(), [image(f"Persone{p}"), visible_num("_person", p, "Equal")]))
    panel = obj("Panel", rt(size=(980, 620)), [image(None, (0.07, 0.085, 0.12, 0.98), raycast=True)], [
        obj("TopBar", rt((0, 1), (1, 1), (0, 0), (0, 86), pivot=(0.5, 1)), [image(None, (0.13, 0.16, 0.22, 1))], [
            obj("Title", rt((0, 0), (1, 1), (-255, 0), (-570, 0)), [text(40, gold, "MiddleLeft"), bnd("_missionName")]),
            obj("Place", rt((1, 0.5), pos=(-96, 0), size=(420, 40), pivot=(1, 0.5)), [
                text(21, (0.6, 0.75, 0.95, 1), "MiddleRight"), bnd("_place")]),
        ]),
        obj("ButtonClose", rt((1, 1), pos=(-12, -13), size=(60, 60), pivot=(1, 1)), [
            image(None, (0.55, 0.14, 0.14, 1), raycast=True), {"type": "Button"}], [
            obj("X", fill(), [text(34, (1, 1, 1, 1), value="X")])]),
        obj("Portrait", rt((0, 1), pos=(30, -106), size=(200, 236), pivot=(0, 1)), [
            image(None, (0.03, 0.04, 0.06, 1)), {"type": "RectMask2D"}], [
            *portraits,
            obj("Enemy", rt((0, 0), (1, 0), (0, 18), (0, 30), pivot=(0.5, 0)), [
                visible_num("_person", 7, "Equal"), text(19, (1, 0.5, 0.45, 1)),
                {"type": "BndTextFromLangKey", "_propName": "_insteadPerson"}]),
        ]),
        obj("Brief", rt((0, 1), (1, 1), (130, -106), (-300, 236), pivot=(0.5, 1)), [
            text(23, light, "UpperLeft", wrap=True), bnd("_brief")]),
        obj("Tasks", rt((0, 0), (1, 0), (0, 120), (-60, 160), pivot=(0.5, 0)), [], [stars, *task_rows]),
        obj("Energy", rt((1, 0), pos=(-330, 22), size=(180, 76), pivot=(1, 0)), [], [
            obj("Bolt", rt((0, 0.5), pos=(0, 0), size=(44, 44), pivot=(0, 0.5)), [image("Bolt")]),
            obj("Cost", rt((0, 0.5), pos=(50, 0), size=(130, 44), pivot=(0, 0.5)), [
                text(30, (0.45, 0.85, 1, 1), "MiddleLeft"), multi(["EnergyCost"], "-{0}"),
                visible_num("EnergyCost", 1, "GreaterOrEqual")]),
            obj("Free", rt((0, 0.5), pos=(50, 0), size=(130, 44), pivot=(0, 0.5)), [
                text(26, (0.45, 0.85, 1, 1), "MiddleLeft"), multi(["LangKeyUpper:Free"]),
                visible_num("EnergyCost", 0, "LessOrEqual")]),
        ]),
        obj("ButtonStart", rt((1, 0), pos=(-30, 22), size=(280, 80), pivot=(1, 0)), [
            image(None, (0.93, 0.45, 0.12, 1), raycast=True), {"type": "Button"}], [
            obj("Label", fill(), [text(38, (1, 1, 1, 1)), multi(["LangKeyUpper:Go"])])]),
    ])
    return {"name": "MissionBriefDialogGist", "components": [fill(), {
        "type": "MissionBriefDialogGist", "_starsSubgist": "Root/Panel/Tasks/Stars", "_canvasGroup": "Root",
        "_panel": "Root/Panel"}],
        "children": [obj("Root", fill(), [{"type": "CanvasGroup"}], [
            obj("Dim", fill(), [image(None, (0, 0, 0, 0.62), raycast=True)]), panel])]}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, t in (("MissionMapGist", mission_map()), ("MissionCardGist", mission_card()),
                    ("MissionBriefDialogGist", briefing())):
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(t, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
