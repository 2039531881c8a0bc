#!/usr/bin/env python3
"""Writes the street content of the run: block templates for every place (city, forest, industrial,
subway, test), the level spawner of every environment, the environments' extra objects and the run
scene. Run it from the repository root after changing the street: python3 tools/gen_street.py

Blocks are 38 m long along +Z. Street widths are 6, 8 or 10 m; every block is walled at
x = +-entryWidth/2 for its first half and +-exitWidth/2 for its second half, so a narrowing block stops a
runner in the outer lane like a shelter. Start blocks enter at 10 m, end blocks leave at 6 m, and there
is a middle block of every width, so any two sectors connect."""
import json
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources")
L = 38.0


def write(path, data):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=None if path.startswith("Blocks/") else 1, separators=(",", ":") if path.startswith("Blocks/") else None)
        f.write("\n")


def box(name, pos, size, color, emission=None, collider=False, rot=None, mesh="Box", lit=True, active=True):
    r = {"type": "MeshRenderer", "mesh": mesh, "size": size, "color": color}
    if emission:
        r["emission"] = emission
    if not lit:
        r["lit"] = False
    o = {"name": name, "position": pos, "components": [r]}
    if rot:
        o["rotation"] = rot
    if collider:
        o["components"].append({"type": "BoxCollider", "size": size})
    if not active:
        o["active"] = False
    return o


def group(name, pos, children, active=True, components=None):
    o = {"name": name, "position": pos, "children": children}
    if components:
        o["components"] = components
    if not active:
        o["active"] = False
    return o


def light(name, pos, color, intensity, rng):
    return {"name": name, "position": pos,
            "components": [{"type": "Light", "kind": "Point", "color": color, "intensity": intensity, "range": rng}]}


def wall(x, z0, z1, height=1.2, name="Wall"):
    # An invisible boundary the body cannot cross (the visible edge is the place's own art).
    return {"name": name, "position": [x, height / 2, (z0 + z1) / 2],
            "components": [{"type": "BoxCollider", "size": [0.4, height, z1 - z0]}]}


# ---------------------------------------------------------------- the look of each place
PLACES = {
    "City": dict(road=[0.16, 0.16, 0.18, 1], side=[0.33, 0.32, 0.31, 1], line=[0.85, 0.8, 0.55, 1],
                 lamp=[1.0, 0.82, 0.55, 1]),
    "Forest": dict(road=[0.30, 0.24, 0.17, 1], side=[0.16, 0.26, 0.12, 1], line=None,
                   lamp=[0.75, 0.85, 1.0, 1]),
    "Industrial": dict(road=[0.27, 0.27, 0.26, 1], side=[0.22, 0.21, 0.2, 1], line=[0.9, 0.7, 0.1, 1],
                       lamp=[1.0, 0.62, 0.3, 1]),
    "Subway": dict(road=[0.2, 0.19, 0.18, 1], side=[0.28, 0.3, 0.3, 1], line=[0.75, 0.72, 0.2, 1],
                   lamp=[0.8, 0.95, 1.0, 1]),
    "Test": dict(road=[0.4, 0.4, 0.42, 1], side=[0.3, 0.32, 0.3, 1], line=[0.9, 0.9, 0.9, 1],
                 lamp=[1, 1, 1, 1]),
}

CAR_COLOURS = [[0.55, 0.1, 0.08, 1], [0.12, 0.2, 0.45, 1], [0.75, 0.72, 0.65, 1], [0.1, 0.1, 0.1, 1],
               [0.3, 0.42, 0.3, 1], [0.8, 0.6, 0.15, 1]]
BUILDING_COLOURS = [[0.36, 0.3, 0.27, 1], [0.45, 0.42, 0.38, 1], [0.3, 0.32, 0.36, 1], [0.5, 0.36, 0.28, 1],
                    [0.26, 0.27, 0.3, 1], [0.55, 0.5, 0.42, 1]]


def car(name, pos, rnd, collider, rot=0):
    c = rnd.choice(CAR_COLOURS)
    dark = [c[0] * 0.5, c[1] * 0.5, c[2] * 0.5, 1]
    parts = [
        box("Body", [0, 0.55, 0], [1.8, 0.75, 4.2], c),
        box("Cabin", [0, 1.15, -0.2], [1.6, 0.6, 2.2], dark),
        box("Glass", [0, 1.15, 0.92], [1.5, 0.5, 0.05], [0.15, 0.2, 0.25, 1], emission=[0.02, 0.03, 0.04, 1]),
        box("LampL", [-0.6, 0.6, 2.11], [0.35, 0.18, 0.05], [1, 1, 0.9, 1], emission=[0.5, 0.45, 0.3, 1]),
        box("LampR", [0.6, 0.6, 2.11], [0.35, 0.18, 0.05], [1, 1, 0.9, 1], emission=[0.5, 0.45, 0.3, 1]),
        box("Tail", [0, 0.65, -2.11], [1.6, 0.12, 0.05], [0.8, 0.05, 0.05, 1], emission=[0.5, 0.02, 0.02, 1]),
    ]
    for i, (x, z) in enumerate([(-0.85, 1.3), (0.85, 1.3), (-0.85, -1.3), (0.85, -1.3)]):
        parts.append(box("Wheel%d" % i, [x, 0.35, z], [0.3, 0.7, 0.7], [0.05, 0.05, 0.05, 1], mesh="Cylinder",
                         rot=[0, 0, 90]))
    o = group(name, pos, parts)
    if rot:
        o["rotation"] = [0, rot, 0]
    if collider:
        o["components"] = [{"type": "BoxCollider", "size": [1.9, 1.6, 4.3], "center": [0, 0.8, 0]}]
    return o


def lamp_post(name, x, z, look, facing):
    arm = -facing * 0.9
    return group(name, [x, 0, z], [
        box("Pole", [0, 2.6, 0], [0.14, 5.2, 0.14], [0.12, 0.12, 0.13, 1], mesh="Cylinder"),
        box("Arm", [arm / 2, 5.1, 0], [abs(arm) + 0.1, 0.1, 0.1], [0.12, 0.12, 0.13, 1]),
        box("Head", [arm, 5.0, 0], [0.5, 0.12, 0.3], look["lamp"], emission=look["lamp"], lit=False),
        light("Light", [arm, 4.7, 0], look["lamp"], 2.2, 16),
    ])


# ---------------------------------------------------------------- shared block parts
def ground(look, entry, exit_, outer):
    half = max(entry, exit_) / 2
    objs = [box("Road", [0, -0.05, L / 2], [max(entry, exit_), 0.1, L], look["road"])]
    for side in (-1, 1):
        objs.append(box("Side%s" % ("L" if side < 0 else "R"), [side * (half + outer / 2), 0.0, L / 2],
                        [outer, 0.12, L], look["side"]))
    if look["line"]:
        for i in range(5):
            objs.append(box("Line%d" % i, [0, 0.005, 3 + i * 8], [0.15, 0.02, 3.0], look["line"],
                            emission=[c * 0.15 for c in look["line"][:3]] + [1]))
    return objs


def boundaries(entry, exit_):
    objs = []
    for side, tag in ((-1, "L"), (1, "R")):
        objs.append(wall(side * (entry / 2 + 0.2), 0, L / 2, name="Bound%sA" % tag))
        objs.append(wall(side * (exit_ / 2 + 0.2), L / 2, L, name="Bound%sB" % tag))
        if exit_ < entry:  # the step where the street narrows: a face across the outer lane
            w = (entry - exit_) / 2
            objs.append({"name": "Step%s" % tag, "position": [side * (exit_ / 2 + w / 2), 0.6, L / 2],
                         "components": [{"type": "BoxCollider", "size": [w + 0.4, 1.2, 0.4]}]})
    return objs


def shelter(place, name, z, x0, x1, rnd):
    """A shelter across x0..x1 at z: a collider the body cannot pass and its look."""
    w = x1 - x0
    cx = (x0 + x1) / 2
    parts = []
    if place in ("City", "Test"):
        n = max(1, int(round(w / 2.0)))
        for i in range(n):
            px = -w / 2 + (i + 0.5) * w / n
            parts.append(box("Barrier%d" % i, [px, 0.45, 0], [w / n - 0.08, 0.9, 0.6], [0.62, 0.6, 0.56, 1]))
            parts.append(box("Stripe%d" % i, [px, 0.7, -0.31], [w / n - 0.3, 0.12, 0.02], [0.8, 0.2, 0.1, 1],
                             emission=[0.2, 0.03, 0.02, 1]))
    elif place == "Forest":
        parts.append(box("Log", [0, 0.45, 0], [0.9, w, 0.9], [0.32, 0.21, 0.12, 1], mesh="Cylinder", rot=[0, 0, 90]))
        parts.append(box("LogEnd", [-w / 2, 0.45, 0], [0.7, 0.05, 0.7], [0.55, 0.42, 0.25, 1], mesh="Cylinder",
                         rot=[0, 0, 90]))
        parts.append(box("Branch", [w / 4, 0.9, 0.1], [0.15, 1.2, 0.15], [0.3, 0.2, 0.1, 1], mesh="Cylinder",
                         rot=[0, 0, 40]))
    elif place == "Industrial":
        col = rnd.choice([[0.6, 0.18, 0.1, 1], [0.15, 0.35, 0.5, 1], [0.25, 0.42, 0.22, 1]])
        parts.append(box("Crate", [0, 0.6, 0], [w, 1.2, 1.2], col))
        for i in range(int(w)):
            parts.append(box("Rib%d" % i, [-w / 2 + 0.5 + i, 0.6, -0.61], [0.08, 1.1, 0.02],
                             [col[0] * 0.6, col[1] * 0.6, col[2] * 0.6, 1]))
        parts.append(box("Hazard", [0, 1.0, -0.62], [w * 0.8, 0.15, 0.02], [0.9, 0.7, 0.1, 1],
                         emission=[0.2, 0.15, 0.0, 1]))
    else:  # Subway
        parts.append(box("Cart", [0, 0.6, 0], [w, 1.2, 1.4], [0.4, 0.42, 0.45, 1]))
        parts.append(box("Band", [0, 0.9, -0.71], [w, 0.15, 0.02], [0.1, 0.5, 0.8, 1], emission=[0.02, 0.15, 0.3, 1]))
    o = group(name, [cx, 0, z], parts)
    o["components"] = [{"type": "BoxCollider", "size": [w, 1.4, 1.0], "center": [0, 0.7, 0]}]
    return o


def shelters_for(place, role, entry, exit_, rnd):
    objs = []
    rows = {"start": [20], "middle": [12, 29], "end": [10]}[role]
    for i, z in enumerate(rows):
        width = entry if z < L / 2 else exit_
        gap = 2.2
        if rnd.random() < 0.5:
            x0, x1 = -width / 2, width / 2 - gap
        else:
            x0, x1 = -width / 2 + gap, width / 2
        if width >= 10 and rnd.random() < 0.5:  # a gap in the middle
            objs.append(shelter(place, "ShelterL%d" % i, z, -width / 2, -gap / 2, rnd))
            objs.append(shelter(place, "ShelterR%d" % i, z, gap / 2, width / 2, rnd))
        else:
            objs.append(shelter(place, "Shelter%d" % i, z, x0, x1, rnd))
    return objs


# ---------------------------------------------------------------- the scenery of each place
def city_scenery(look, entry, exit_, rnd):
    objs = []
    half = max(entry, exit_) / 2 + 2.5
    for side, tag in ((-1, "L"), (1, "R")):
        z = 0.0
        i = 0
        while z < L - 0.1:
            depth = min(rnd.choice([7.0, 9.5, 12.0]), L - z)
            h = rnd.choice([7.0, 10.0, 13.0, 17.0, 22.0])
            w = rnd.choice([6.0, 8.0])
            col = rnd.choice(BUILDING_COLOURS)
            x = side * (half + w / 2)
            parts = [box("Mass", [0, h / 2, 0], [w, h, depth - 0.3], col)]
            face = -side * (w / 2 + 0.03)
            floors = int(h // 3)
            for f in range(floors):
                for k in range(max(1, int((depth - 1) // 2.2))):
                    lit_ = rnd.random() < 0.35
                    wc = [1.0, 0.85, 0.5, 1] if lit_ else [0.08, 0.09, 0.11, 1]
                    em = [0.9, 0.7, 0.35, 1] if lit_ else None
                    parts.append(box("W%d_%d" % (f, k), [face, 1.8 + f * 3, -depth / 2 + 1.3 + k * 2.2],
                                     [0.04, 1.2, 1.0], wc, emission=em))
            parts.append(box("Roof", [0, h + 0.15, 0], [w + 0.2, 0.3, depth - 0.1], [c * 0.7 for c in col[:3]] + [1]))
            objs.append(group("House%s%d" % (tag, i), [x, 0, z + depth / 2], parts))
            z += depth
            i += 1
    objs.append(lamp_post("LampL", -(max(entry, exit_) / 2 + 0.6), 9, look, -1))
    objs.append(lamp_post("LampR", max(entry, exit_) / 2 + 0.6, 28, look, 1))
    return objs


def forest_scenery(look, entry, exit_, rnd):
    objs = []
    half = max(entry, exit_) / 2 + 1.0
    n = 0
    for side in (-1, 1):
        for k in range(9):
            x = side * (half + 1.0 + rnd.random() * 9)
            z = k * 4.2 + rnd.random() * 3
            h = 5 + rnd.random() * 7
            crown = [0.1 + rnd.random() * 0.05, 0.22 + rnd.random() * 0.12, 0.12 + rnd.random() * 0.06, 1]
            parts = [box("Trunk", [0, h / 2, 0], [0.45, h, 0.45], [0.25, 0.17, 0.1, 1], mesh="Cylinder")]
            for j in range(3):
                s = 3.2 - j * 0.8
                parts.append(box("Crown%d" % j, [0, h * 0.55 + j * 1.6, 0], [s, 2.2, s], crown, mesh="Sphere"))
            objs.append(group("Tree%d" % n, [x, 0, z], parts))
            n += 1
        for k in range(3):
            objs.append(box("Rock%d_%d" % (side + 1, k), [side * (half + 0.4 + rnd.random()), 0.25, 5 + k * 12],
                            [0.9, 0.6, 0.8], [0.35, 0.35, 0.33, 1], mesh="Sphere"))
    objs.append(group("Lantern", [-(half - 0.2), 0, 19], [
        box("Post", [0, 1.5, 0], [0.12, 3.0, 0.12], [0.25, 0.18, 0.1, 1]),
        box("Glow", [0, 3.0, 0], [0.3, 0.35, 0.3], look["lamp"], emission=look["lamp"], lit=False),
        light("Light", [0, 2.9, 0], look["lamp"], 1.6, 14)]))
    return objs


def industrial_scenery(look, entry, exit_, rnd):
    objs = []
    half = max(entry, exit_) / 2 + 1.5
    for side, tag in ((-1, "L"), (1, "R")):
        h = rnd.choice([9.0, 12.0])
        col = rnd.choice([[0.42, 0.4, 0.36, 1], [0.35, 0.37, 0.4, 1], [0.45, 0.35, 0.28, 1]])
        parts = [box("Hall", [0, h / 2, 0], [12, h, L - 1], col)]
        for k in range(6):
            parts.append(box("Door%d" % k, [-side * 6.02, 2.2, -L / 2 + 3.5 + k * 6], [0.05, 4.2, 4.0],
                             [0.25, 0.27, 0.28, 1]))
            parts.append(box("Sign%d" % k, [-side * 6.03, 5.0, -L / 2 + 3.5 + k * 6], [0.05, 0.4, 2.0],
                             look["lamp"], emission=[c * 0.6 for c in look["lamp"][:3]] + [1], lit=False))
        parts.append(box("Pipe", [-side * 6.3, h - 1.5, 0], [0.5, L - 1, 0.5], [0.5, 0.45, 0.35, 1], mesh="Cylinder",
                         rot=[90, 0, 0]))
        objs.append(group("Hall%s" % tag, [side * (half + 6), 0, L / 2], parts))
        # a fence along the yard
        for k in range(7):
            objs.append(box("Fence%s%d" % (tag, k), [side * (half - 0.3), 1.0, 2.7 + k * 5.4], [0.05, 2.0, 5.2],
                            [0.55, 0.58, 0.6, 1]))
        for k in range(2):
            c = rnd.choice([[0.65, 0.2, 0.12, 1], [0.18, 0.38, 0.55, 1], [0.3, 0.5, 0.25, 1]])
            objs.append(box("Container%s%d" % (tag, k), [side * (half + 1.4), 1.3 + 2.6 * k, 8 + k * 1.5 + rnd.random() * 14],
                            [2.4, 2.6, 6.0], c))
    objs.append(lamp_post("LampL", -(half - 0.8), 6, look, -1))
    objs.append(lamp_post("LampR", half - 0.8, 25, look, 1))
    return objs


def subway_scenery(look, entry, exit_, rnd):
    objs = []
    half = max(entry, exit_) / 2 + 1.2
    objs.append(box("Ceiling", [0, 5.2, L / 2], [2 * half + 2, 0.4, L], [0.22, 0.23, 0.24, 1]))
    for side, tag in ((-1, "L"), (1, "R")):
        objs.append(box("Wall%s" % tag, [side * (half + 0.5), 2.6, L / 2], [1.0, 5.2, L], [0.42, 0.44, 0.42, 1]))
        objs.append(box("Tiles%s" % tag, [side * half, 1.2, L / 2], [0.03, 0.5, L], [0.1, 0.45, 0.55, 1],
                        emission=[0.01, 0.05, 0.07, 1]))
        objs.append(box("Cable%s" % tag, [side * (half - 0.05), 4.2, L / 2], [0.12, 0.12, L], [0.08, 0.08, 0.08, 1]))
    for k in range(2):
        objs.append(box("RailL%d" % k, [-1.0 + k * 2.0, 0.06, L / 2], [0.12, 0.12, L], [0.5, 0.48, 0.45, 1]))
    for k in range(10):
        objs.append(box("Sleeper%d" % k, [0, 0.02, 1.9 + k * 3.8], [2.8, 0.06, 0.35], [0.25, 0.2, 0.16, 1]))
    for k in range(3):
        z = 6 + k * 13
        objs.append(box("Tube%d" % k, [0, 5.0, z], [1.8, 0.08, 0.25], look["lamp"], emission=look["lamp"], lit=False))
        if k != 1:
            objs.append(light("Light%d" % k, [0, 4.6, z], look["lamp"], 1.8, 12))
    for side in (-1, 1):
        for k in range(4):
            objs.append(box("Pillar%d_%d" % (side + 1, k), [side * (half - 0.3), 2.6, 4 + k * 10], [0.5, 5.2, 0.5],
                            [0.5, 0.5, 0.48, 1]))
    return objs


SCENERY = {"City": city_scenery, "Forest": forest_scenery, "Industrial": industrial_scenery,
           "Subway": subway_scenery, "Test": city_scenery}


def props(place, entry, exit_, rnd):
    """Three prop sets; RandomEnabled shows one of them per block instance."""
    half = max(entry, exit_) / 2
    sets = []
    for s in range(3):
        items = []
        for k in range(3):
            z = 3 + rnd.random() * 32
            x = (rnd.choice([-1, 1])) * (half + 1.2)
            if place in ("City", "Test"):
                if rnd.random() < 0.6:
                    items.append(car("Parked%d" % k, [x, 0, z], rnd, False))
                else:
                    items.append(box("Bin%d" % k, [x, 0.5, z], [0.7, 1.0, 0.7], [0.15, 0.3, 0.18, 1], mesh="Cylinder"))
            elif place == "Forest":
                items.append(box("Bush%d" % k, [x, 0.5, z], [1.6, 1.1, 1.6], [0.12, 0.3, 0.1, 1], mesh="Sphere"))
            elif place == "Industrial":
                items.append(box("Drum%d" % k, [x, 0.5, z], [0.7, 1.0, 0.7], [0.6, 0.3, 0.08, 1], mesh="Cylinder"))
                items.append(box("Pallet%d" % k, [x, 0.1, z + 1.2], [1.2, 0.2, 1.2], [0.45, 0.35, 0.2, 1]))
            else:
                items.append(box("Bench%d" % k, [x * 0.9, 0.3, z], [0.5, 0.6, 2.0], [0.35, 0.25, 0.15, 1]))
        sets.append(group("Props%d" % s, [0, 0, 0], items, active=False))
    return sets


def block(place, name, role, entry, exit_, rnd, car_root):
    look = PLACES[place]
    width = min(entry, exit_)
    comp = {"type": "Block", "entryWidth": entry, "exitWidth": exit_, "width": width,
            "isStartBlock": role == "start", "isMiddleBlock": role == "middle", "isEndBlock": role == "end"}
    children = ground(look, entry, exit_, 4.0) + boundaries(entry, exit_)
    children += shelters_for(place, role, entry, exit_, rnd)
    children += SCENERY[place](look, entry, exit_, rnd)
    prop_sets = props(place, entry, exit_, rnd)
    children.append({"name": "Props", "components": [{"type": "RandomEnabled", "list": [p["name"] for p in prop_sets]}],
                     "children": prop_sets})
    if car_root:
        children.append({"name": "SpawnRoot_5", "position": [0, 0, 4]})
    return {"name": name, "components": [comp], "children": children}


# (role, entry, exit, car root)
LAYOUT = [
    ("start", 10, 10, False), ("start", 10, 8, False),
    ("middle", 10, 10, True), ("middle", 8, 8, True), ("middle", 6, 6, False), ("middle", 10, 6, False),
    ("middle", 8, 6, True),
    ("end", 10, 6, False), ("end", 8, 6, False), ("end", 6, 6, False),
]


def sector_blocks(place, s, rnd):
    """Sector s of a place: 2 start, 4 middle and 3 end blocks of its own (names are unique per place)."""
    paths = []
    for i, (role, entry, exit_, car_root) in enumerate(LAYOUT):
        if role == "middle" and (i + s) % 5 == 0:
            continue  # sectors differ in their middle blocks
        name = "%s_S%d_%s%d_%dto%d" % (place, s + 1, role.capitalize(), i, entry, exit_)
        path = "Blocks/%s/%s" % (place, name)
        write(path, block(place, name, role, entry, exit_, rnd, car_root))
        paths.append(path)
    return paths


def level_spawners():
    rnd = random.Random(7)
    for place in ("City", "Forest", "Industrial", "Subway", "Test"):
        count = 1 if place == "Test" else 3
        sectors = []
        for s in range(count):
            sectors.append({"name": "%s Sector %d" % (place, s + 1), "blocks": sector_blocks(place, s, rnd),
                            "middleBlocksRange": {"x": 1, "y": 3}})
        write("LevelSpawners/Places/%s" % place,
              {"name": "LevelSpawner%s" % place, "components": [{"type": "LevelSpawner", "sectors": sectors}]})
    for env, place in ENV_PLACE.items():
        write("LevelSpawners/%s" % env, {"template": "LevelSpawners/Places/%s" % place, "name": "LevelSpawner%s" % env})


ENV_PLACE = {"Test": "Test", "CityNight": "City", "CityGreen": "City", "CityRain": "City", "ForestBlue": "Forest",
             "IndustrialEvening": "Industrial", "IndustrialNight": "Industrial", "IndustrialRain": "Industrial",
             "ForestSecond": "Forest", "BridgesDay": "City", "StreetsRain": "City", "SubwayA": "Subway"}

# fog start, fog end, fog/camera colour, ambient, sun colour, sun intensity, sun rotation
ENV = {
    "Test": (20, 90, [0.5, 0.52, 0.55, 1], [0.5, 0.5, 0.5, 1], [1, 1, 1, 1], 0.9, [50, 30, 0]),
    "CityNight": (8, 70, [0.04, 0.05, 0.09, 1], [0.16, 0.17, 0.25, 1], [0.45, 0.5, 0.8, 1], 0.35, [40, -30, 0]),
    "CityGreen": (15, 95, [0.45, 0.55, 0.45, 1], [0.45, 0.5, 0.42, 1], [1.0, 0.95, 0.8, 1], 0.9, [50, 20, 0]),
    "CityRain": (6, 60, [0.22, 0.25, 0.3, 1], [0.3, 0.32, 0.38, 1], [0.6, 0.65, 0.75, 1], 0.45, [55, 10, 0]),
    "ForestBlue": (8, 75, [0.12, 0.18, 0.28, 1], [0.22, 0.28, 0.38, 1], [0.55, 0.7, 0.95, 1], 0.55, [45, -20, 0]),
    "IndustrialEvening": (12, 90, [0.55, 0.35, 0.25, 1], [0.45, 0.35, 0.3, 1], [1.0, 0.65, 0.4, 1], 0.85, [15, 60, 0]),
    "IndustrialNight": (8, 70, [0.05, 0.05, 0.07, 1], [0.17, 0.16, 0.18, 1], [0.5, 0.45, 0.55, 1], 0.3, [40, 40, 0]),
    "IndustrialRain": (6, 60, [0.25, 0.26, 0.27, 1], [0.32, 0.32, 0.33, 1], [0.65, 0.65, 0.7, 1], 0.45, [55, 0, 0]),
    "ForestSecond": (10, 80, [0.3, 0.36, 0.3, 1], [0.35, 0.4, 0.33, 1], [0.9, 0.95, 0.75, 1], 0.75, [50, -40, 0]),
    "BridgesDay": (20, 110, [0.55, 0.65, 0.8, 1], [0.55, 0.58, 0.62, 1], [1.0, 0.97, 0.9, 1], 1.0, [55, 30, 0]),
    "StreetsRain": (6, 58, [0.18, 0.2, 0.25, 1], [0.28, 0.3, 0.36, 1], [0.55, 0.6, 0.72, 1], 0.4, [55, -10, 0]),
    "SubwayA": (5, 55, [0.03, 0.035, 0.04, 1], [0.2, 0.21, 0.22, 1], [0.6, 0.7, 0.8, 1], 0.15, [80, 0, 0]),
}


def colour(c):
    return {"x": c[0], "y": c[1], "z": c[2], "w": c[3]}


def environments():
    settings = []
    for env, (fs, fe, fog, amb, sun, si, rot) in ENV.items():
        path = "Environment/%s" % env
        write(path, {"name": "Env%s" % env, "children": [
            {"name": "Sun", "rotation": rot,
             "components": [{"type": "Light", "kind": "Directional", "color": sun, "intensity": si}]}]})
        settings.append({"Enviroment": env, "FogStart": fs, "FogEnd": fe, "CameraAndFogColor": colour(fog),
                         "AmbientColor": colour(amb),
                         "ObjectToSpawn": [path]})
    return settings


def rect(anchor_min, anchor_max, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "position": pos, "size": size}
    if pivot:
        r["pivot"] = pivot
    return r


def sensor(name, anchor, pos, size, colour, label=None):
    children = [{"name": "Look", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                                {"type": "Image", "color": colour, "raycastTarget": False}]}]
    if label:
        children.append({"name": "Label", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                                         {"type": "Text", "text": label, "fontSize": 22,
                                                          "alignment": "MiddleCenter", "color": [1, 1, 1, 0.6],
                                                          "raycastTarget": False}]})
    return {"name": name, "components": [rect(anchor, anchor, pos, size), {"type": "UISensor"}], "children": children}


def button(name, anchor, pos, size, label):
    return {"name": name, "components": [rect(anchor, anchor, pos, size), {"type": "Image", "color": [0, 0, 0, 0.35]},
                                         {"type": "Button"}],
            "children": [{"name": "Label", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                                          {"type": "Text", "text": label, "fontSize": 20,
                                                           "alignment": "MiddleCenter", "color": [1, 1, 1, 0.8],
                                                           "raycastTarget": False}]}]}


def controls(name, control_type, turn_type):
    hint = [1, 1, 1, 0.08]
    kids = [sensor("AttackSensor", [1, 0], [-150, 150], [220, 220], [0.9, 0.3, 0.2, 0.18], "FIRE"),
            sensor("GrenadeSensor", [1, 0], [-330, 90], [110, 110], hint, "G"),
            sensor("ChangeWeaponSensor", [1, 0], [-150, 330], [120, 90], hint, "SWITCH")]
    if turn_type == "Buttons":
        kids += [sensor("LeftTurnSensor", [0, 0], [110, 130], [180, 200], hint, "<"),
                 sensor("RightTurnSensor", [0, 0], [310, 130], [180, 200], hint, ">")]
    else:
        kids += [sensor("SwipeTurnSensor", [0, 0], [230, 200], [440, 380], [1, 1, 1, 0.04], "swipe")]
    return {"name": name, "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                         {"type": "PlayerInput", "ControlType": control_type, "TurnType": turn_type}],
            "children": kids}


def run_scene(settings):
    canvas = {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]},
                                               rect([0, 0], [1, 1], [0, 0], [0, 0])],
              "children": [
                  {"name": "RunGist", "components": [{"type": "RunGist"}]},
                  {"name": "Intro", "components": [{"type": "GameIntroGist", "startDelay": 0.5}]},
                  button("ButtonPause", [1, 1], [-60, -50], [90, 60], "II"),
                  button("ButtonReload", [1, 0], [-330, 230], [110, 70], "RELOAD"),
                  controls("ControlsButtons", "Buttons", "Buttons"),
                  controls("ControlsSwipes", "Swipes", "Swipe"),
              ]}
    start_area = {"name": "StartArea", "children": [
        box("Road", [0, -0.05, 23], [10, 0.1, 106], PLACES["Test"]["road"]),
        wall(-5.2, -30, 76, name="BoundL"), wall(5.2, -30, 76, name="BoundR"),
        box("Back", [0, 1, -8], [10, 2, 0.5], [0.2, 0.2, 0.2, 1], collider=True),
    ]}
    player = {"name": "Player", "position": [0, 0, 0], "components": [
        {"type": "Rigidbody", "mass": 70, "useGravity": False, "constraints": ["FreezeRotation", "FreezePositionY"]},
        {"type": "BoxCollider", "size": [0.8, 1.8, 0.6], "center": [0, 0.9, 0]},
        {"type": "Player"},
        {"type": "PlayerHealth", "startingHealth": 100, "woundedHealth": 30},
        {"type": "PlayerMovement", "forwardSpeed": 6, "forwardSpeedWithMinigun": 2, "strafeSpeed": 4,
         "moveAnimation": "CameraRig"},
        {"type": "FlashLight", "FlashLightGo": "FlashLight"}],
              "children": [{"name": "FlashLight", "position": [0, 1.8, 1.5], "active": False,
                            "components": [{"type": "Light", "kind": "Point", "color": [0.95, 0.95, 1, 1],
                                            "intensity": 1.4, "range": 14}]}]}
    rig = {"name": "CameraRig", "position": [0, 2.6, -3.4], "components": [
        {"type": "CameraMovement", "smoothing": 5},
        {"type": "Animation", "clips": ["Animations/Camera/CameraRun", "Animations/Camera/CameraIdle"],
         "defaultClip": "CameraIdle", "playAutomatically": True}],
           "children": [{"name": "CameraBob", "children": [{"name": "CameraShake", "children": [
               {"name": "MainCamera", "tag": "MainCamera", "rotation": [10, 0, 0],
                "components": [{"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.2, "farClipPlane": 120}]}]}]}]}
    run = {"name": "Run", "components": [{"type": "ARun"}, {"type": "RunManager"}], "children": [
        {"name": "Pools", "children": [
            {"name": "CommonPool", "components": [{"type": "ObjectPool", "MAX_SIZE": 60, "LIMIT_FOR_SAME": 12}]},
            {"name": "BlockPool", "components": [{"type": "ObjectPool", "MAX_SIZE": 80, "LIMIT_FOR_SAME": 3}]},
            {"name": "EffectsPool", "components": [{"type": "ObjectPool", "MAX_SIZE": 40, "LIMIT_FOR_SAME": 8}]}]},
        {"name": "EnemyRoot"},
        player, rig,
        {"name": "FPSCounter", "components": [{"type": "FPSCounter"}]},
        {"name": "LevelController", "components": [{"type": "LevelController", "enemyRoot": "EnemyRoot",
                                                    "fpsCounter": "FPSCounter"}]},
        {"name": "LevelRoot"}, {"name": "LevelExtraObjects"},
        start_area,
        {"name": "EnviromentSwitcher", "components": [{"type": "EnviromentSwitcher", "EnviromentSettings": settings,
                                                       "_levelSpawnerRoot": "LevelRoot",
                                                       "_levelExtraObjectsRoot": "LevelExtraObjects"}]},
        {"name": "SpawnerSwitcher", "components": [{"type": "SpawnerSwitcher"}]},
        canvas,
    ]}
    write("Scenes/Run", {"clearColor": [0.05, 0.05, 0.08, 1], "objects": [
        {"name": "State", "components": [{"type": "SetState", "State": "Run"}]}, run]})


def spawners():
    for name in ("Empty", "Normal"):
        write("Spawners/%s" % name, {"name": "Spawner%s" % name})


if __name__ == "__main__":
    level_spawners()
    settings = environments()
    run_scene(settings)
    spawners()
