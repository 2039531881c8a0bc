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


def P(shape, size, at, color, rot=None, **kw):
    """One part of a merged mesh."""
    p = {"shape": shape, "size": size, "at": at, "color": hexc(color)}
    if rot:
        p["rotation"] = rot
    p.update(kw)
    return p


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v * 255)))) for v in c[:3])


def mesh(name, parts, pos=(0, 0, 0), emission=None, lit=True, specular=0.0, shadows=True, active=True):
    r = {"type": "MeshRenderer", "parts": parts, "color": "#ffffff"}
    if emission:
        r["emission"] = hexc(emission)
    if not lit:
        r["lit"] = False
    if specular:
        r["specular"] = specular
    if not shadows:
        r["castShadows"] = False
    o = {"name": name, "position": list(pos), "components": [r]}
    if not active:
        o["active"] = False
    return o


def light(name, pos, color, intensity, rng, kind="Point", rot=None, angle=None):
    c = {"type": "Light", "kind": kind, "color": hexc(color), "intensity": intensity, "range": rng}
    if angle:
        c["spotAngle"] = angle
    o = {"name": name, "position": pos, "components": [c]}
    if rot:
        o["rotation"] = rot
    return o


def wall(x, z0, z1, height=1.4, name="Wall"):
    # An invisible boundary the body cannot cross (the visible edge is the place's own art).
    return {"name": name, "position": [x, height / 2, (z0 + z1) / 2],
            "components": [{"type": "BoxCollider", "size": [0.4, height, z1 - z0]}]}


def group(name, pos, children, active=True, components=None):
    o = {"name": name, "position": pos, "children": children}
    if components:
        o["components"] = components
    if not active:
        o["active"] = False
    return o


# ---------------------------------------------------------------- the look of each place
PLACES = {
    "City": dict(road=[0.13, 0.13, 0.15], side=[0.3, 0.29, 0.28], curb=[0.45, 0.44, 0.42], line=[0.8, 0.75, 0.5],
                 lamp=[1.0, 0.78, 0.48]),
    "Forest": dict(road=[0.27, 0.21, 0.15], side=[0.12, 0.2, 0.09], curb=[0.2, 0.17, 0.12], line=None,
                   lamp=[0.7, 0.82, 1.0]),
    "Industrial": dict(road=[0.24, 0.24, 0.23], side=[0.2, 0.19, 0.18], curb=[0.5, 0.45, 0.2], line=[0.85, 0.65, 0.1],
                       lamp=[1.0, 0.6, 0.28]),
    "Subway": dict(road=[0.17, 0.16, 0.15], side=[0.3, 0.31, 0.31], curb=[0.75, 0.68, 0.2], line=None,
                   lamp=[0.78, 0.92, 1.0]),
    "Test": dict(road=[0.36, 0.36, 0.38], side=[0.3, 0.32, 0.3], curb=[0.5, 0.5, 0.5], line=[0.9, 0.9, 0.9],
                 lamp=[1, 1, 1]),
}

CAR_COLOURS = [[0.55, 0.1, 0.08], [0.12, 0.2, 0.45], [0.75, 0.72, 0.65], [0.1, 0.1, 0.1], [0.3, 0.42, 0.3],
               [0.8, 0.6, 0.15], [0.45, 0.47, 0.5]]
BUILDING_COLOURS = [[0.36, 0.3, 0.27], [0.45, 0.42, 0.38], [0.3, 0.32, 0.36], [0.5, 0.36, 0.28], [0.26, 0.27, 0.3],
                    [0.55, 0.5, 0.42], [0.4, 0.28, 0.24]]


def car_parts(x, z, rnd, rot=0, wrecked=False):
    """A car along Z at (x, z): body, cabin, glass, wheels; its lamps as glow parts."""
    c = rnd.choice(CAR_COLOURS)
    if wrecked:
        c = [v * 0.6 for v in c]
    dark = [v * 0.55 for v in c]
    body = [[-2.15, 0.25], [2.15, 0.25], [2.2, 0.75], [1.2, 0.85], [-2.0, 0.9], [-2.2, 0.6]]
    parts = [
        P("Extrude", [1, 1, 1], [x, 0, z], c, rot=[0, 90 + rot, 0], outline=body, depth=1.75, bevel=0.06),
        P("RoundedBox", [1.55, 0.55, 2.1], [x, 1.1, z - 0.25], dark, rot=[0, rot, 0], radius=0.12, segments=2),
        P("RoundedBox", [1.58, 0.42, 1.7], [x, 1.12, z - 0.25], [0.07, 0.09, 0.12], rot=[0, rot, 0], radius=0.08,
          segments=1),
    ]
    for wx, wz in ((-0.82, 1.35), (0.82, 1.35), (-0.82, -1.35), (0.82, -1.35)):
        parts.append(P("Cylinder", [0.66, 0.26, 0.66], [x + wx, 0.33, z + wz], [0.04, 0.04, 0.04], rot=[0, 0, 90]))
    glow = [P("Box", [0.34, 0.14, 0.04], [x + s * 0.62, 0.62, z + 2.16], [1, 0.95, 0.8]) for s in (-1, 1)]
    tail = [P("Box", [1.4, 0.1, 0.04], [x, 0.7, z - 2.16], [0.9, 0.1, 0.05])]
    return parts, glow + (tail if not wrecked else [])


def lamp_post(x, z, facing, look):
    arm = -facing * 1.1
    parts = [P("Lathe", [1, 1, 1], [x, 0, z], [0.1, 0.1, 0.11],
               outline=[[0, 0], [0.16, 0], [0.16, 0.35], [0.08, 0.5], [0.06, 5.2], [0, 5.3]], segments=10),
             P("Cylinder", [0.08, abs(arm) + 0.1, 0.08], [x + arm / 2, 5.15, z], [0.1, 0.1, 0.11], rot=[0, 0, 90])]
    glow = [P("RoundedBox", [0.55, 0.14, 0.32], [x + arm, 5.05, z], look["lamp"], radius=0.05, segments=1)]
    lights = [light("LampLight", [x + arm, 4.8, z], look["lamp"], 2.6, 18)]
    return parts, glow, lights


# ---------------------------------------------------------------- shared block parts
def ground_parts(look, entry, exit_, outer):
    half = max(entry, exit_) / 2
    parts = [P("Box", [max(entry, exit_), 0.1, L], [0, -0.05, L / 2], look["road"])]
    for side in (-1, 1):
        parts.append(P("Box", [outer, 0.16, L], [side * (half + outer / 2), 0.0, L / 2], look["side"]))
        parts.append(P("Box", [0.2, 0.2, L], [side * (half + 0.1), 0.02, L / 2], look["curb"]))
    if look["line"]:
        for i in range(5):
            parts.append(P("Box", [0.14, 0.02, 3.0], [0, 0.006, 3 + i * 8], look["line"]))
        for side in (-1, 1):
            parts.append(P("Box", [0.1, 0.02, L], [side * (half - 0.35), 0.006, L / 2], [v * 0.7 for v in look["line"]]))
    return parts


def boundaries(entry, exit_):
    objs = []
    for side, tag in ((-1, "L"), (1, "R")):
        objs.append(wall(side * (entry / 2 + 0.2), 0, L / 2, name="Bound%sA" % tag))
        objs.append(wall(side * (exit_ / 2 + 0.2), L / 2, L, name="Bound%sB" % tag))
        if exit_ < entry:  # the step where the street narrows: a face across the outer lane
            w = (entry - exit_) / 2
            objs.append({"name": "Step%s" % tag, "position": [side * (exit_ / 2 + w / 2), 0.7, L / 2],
                         "components": [{"type": "BoxCollider", "size": [w + 0.4, 1.4, 0.4]}]})
    return objs


def narrowing_parts(place, entry, exit_, look):
    """What fills the outer lanes where the street narrows."""
    if exit_ >= entry:
        return []
    parts = []
    w = (entry - exit_) / 2
    for side in (-1, 1):
        cx = side * (exit_ / 2 + w / 2)
        if place in ("City", "Test", "Industrial"):
            parts.append(P("RoundedBox", [w, 1.0, 0.6], [cx, 0.5, L / 2], [0.6, 0.58, 0.54], radius=0.08, segments=1))
            parts.append(P("Box", [w, 0.16, L / 2 - 0.4], [cx, 0.08, L * 0.75], look["side"]))
        elif place == "Forest":
            parts.append(P("Sphere", [w + 0.6, 1.6, 1.6], [cx, 0.6, L / 2], [0.1, 0.22, 0.08]))
            parts.append(P("Box", [w, 0.14, L / 2 - 0.4], [cx, 0.06, L * 0.75], look["side"]))
        else:
            parts.append(P("Box", [w, 1.2, 0.5], [cx, 0.6, L / 2], [0.42, 0.44, 0.42]))
            parts.append(P("Box", [w, 0.2, L / 2 - 0.4], [cx, 0.1, L * 0.75], look["side"]))
    return parts


def shelter(place, name, z, x0, x1, rnd):
    """A shelter across x0..x1 at z: a collider the body cannot pass and its look."""
    w = x1 - x0
    parts, glow = [], []
    if place in ("City", "Test"):
        if w > 4.5 and rnd.random() < 0.5:
            p, g = car_parts(0, 0, rnd, rot=90, wrecked=True)
            parts += p
            n = 0
        else:
            n = max(1, int(round(w / 2.0)))
        for i in range(n):
            px = -w / 2 + (i + 0.5) * w / n
            outline = [[-0.3, 0], [0.3, 0], [0.12, 0.3], [0.1, 0.85], [-0.1, 0.85], [-0.12, 0.3]]
            parts.append(P("Extrude", [1, 1, 1], [px, 0, 0], [0.62, 0.6, 0.56], rot=[0, 90, 0], outline=outline,
                           depth=w / n - 0.08, bevel=0.03))
            parts.append(P("Box", [w / n - 0.3, 0.1, 0.02], [px, 0.6, -0.12], [0.85, 0.25, 0.1], rot=[-10, 0, 0]))
    elif place == "Forest":
        parts.append(P("Cylinder", [0.9, w, 0.9], [0, 0.45, 0], [0.32, 0.21, 0.12], rot=[0, 0, 90]))
        parts.append(P("Cylinder", [0.72, 0.06, 0.72], [-w / 2, 0.45, 0], [0.55, 0.42, 0.25], rot=[0, 0, 90]))
        parts.append(P("TaperedCapsule", [1, 1, 1], [w / 4, 0.8, 0.1], [0.3, 0.2, 0.1], rot=[0, 0, 40],
                       radius=0.08, topRadius=0.03, length=1.3))
        parts.append(P("Sphere", [1.2, 0.8, 1.0], [-w / 3, 0.9, 0.2], [0.12, 0.26, 0.1]))
    elif place == "Industrial":
        col = rnd.choice([[0.6, 0.18, 0.1], [0.15, 0.35, 0.5], [0.25, 0.42, 0.22], [0.7, 0.5, 0.12]])
        parts.append(P("RoundedBox", [w, 1.3, 1.2], [0, 0.65, 0], col, radius=0.04, segments=1))
        for i in range(max(1, int(w / 0.8))):
            parts.append(P("Box", [0.08, 1.2, 0.03], [-w / 2 + 0.4 + i * 0.8, 0.65, -0.61], [v * 0.6 for v in col]))
        glow.append(P("Box", [min(w * 0.8, 3), 0.12, 0.02], [0, 1.05, -0.63], [0.9, 0.7, 0.1]))
    else:  # Subway
        parts.append(P("RoundedBox", [w, 1.3, 1.4], [0, 0.65, 0], [0.42, 0.44, 0.47], radius=0.15, segments=2))
        glow.append(P("Box", [w, 0.12, 0.02], [0, 0.95, -0.71], [0.1, 0.55, 0.9]))
    children = [mesh("Look", parts)]
    if glow:
        children.append(mesh("Glow", glow, emission=[0.5, 0.35, 0.1], shadows=False))
    o = group(name, [(x0 + x1) / 2, 0, z], children)
    o["components"] = [{"type": "BoxCollider", "size": [w, 1.4, 1.0], "center": [0, 0.7, 0]}]
    return o


def shelters_for(place, role, entry, exit_, rnd):
    objs = []
    rows = {"start": [24], "middle": [11, 29], "end": [10]}[role]
    for i, z in enumerate(rows):
        width = entry if z < L / 2 else exit_
        gap = 2.4
        if width >= 10 and rnd.random() < 0.5:  # a gap in the middle
            objs.append(shelter(place, "ShelterL%d" % i, z, -width / 2, -gap / 2, rnd))
            objs.append(shelter(place, "ShelterR%d" % i, z, gap / 2, width / 2, rnd))
        elif rnd.random() < 0.5:
            objs.append(shelter(place, "Shelter%d" % i, z, -width / 2, width / 2 - gap, rnd))
        else:
            objs.append(shelter(place, "Shelter%d" % i, z, -width / 2 + gap, width / 2, rnd))
    return objs


# ---------------------------------------------------------------- the scenery of each place
def city_scenery(look, entry, exit_, rnd):
    parts, glow, lights = [], [], []
    half = max(entry, exit_) / 2 + 3.0
    for side in (-1, 1):
        z = 0.0
        while z < L - 0.1:
            depth = min(rnd.choice([7.0, 9.5, 12.0]), L - z)
            h = rnd.choice([7.0, 10.0, 13.0, 17.0, 22.0])
            w = 8.0
            col = rnd.choice(BUILDING_COLOURS)
            cx, cz = side * (half + w / 2), z + depth / 2
            parts.append(P("Box", [w, h, depth - 0.3], [cx, h / 2, cz], col))
            parts.append(P("RoundedBox", [w + 0.3, 0.35, depth - 0.1], [cx, h + 0.17, cz], [v * 0.6 for v in col],
                           radius=0.05, segments=1))
            parts.append(P("Box", [0.25, 0.8, depth - 0.3], [cx - side * (w / 2 + 0.1), 0.4, cz], [v * 0.8 for v in col]))
            face = cx - side * (w / 2 + 0.02)
            floors = int((h - 1) // 3)
            cols = max(1, int((depth - 1.2) // 2.3))
            for f in range(floors):
                y = 2.0 + f * 3
                parts.append(P("Box", [0.1, 0.12, depth - 0.4], [face - side * 0.03, y - 0.9, cz], [v * 0.75 for v in col]))
                for k in range(cols):
                    wz = cz - (cols - 1) * 1.15 + k * 2.3
                    if f == 0 and k == cols // 2:
                        parts.append(P("Box", [0.06, 2.2, 1.2], [face, 1.1, wz], [0.16, 0.11, 0.08]))
                        continue
                    if rnd.random() < 0.32:
                        glow.append(P("Box", [0.05, 1.3, 1.0], [face, y, wz], rnd.choice([[1, 0.82, 0.5], [1, 0.7, 0.4],
                                                                                      [0.75, 0.85, 1.0]])))
                    else:
                        parts.append(P("Box", [0.05, 1.3, 1.0], [face, y, wz], [0.06, 0.07, 0.09]))
            z += depth
    for side, lz in ((-1, 8), (1, 27)):
        p, g, l = lamp_post(side * (max(entry, exit_) / 2 + 0.7), lz, side, look)
        parts += p
        glow += g
        lights += l
    # hydrants, signs
    parts.append(P("Lathe", [1, 1, 1], [-(half - 1.6), 0, 18], [0.6, 0.1, 0.08],
                   outline=[[0, 0], [0.18, 0], [0.15, 0.6], [0.1, 0.75], [0, 0.8]], segments=8))
    return parts, glow, lights


def forest_scenery(look, entry, exit_, rnd):
    parts, glow, lights = [], [], []
    half = max(entry, exit_) / 2 + 1.2
    for side in (-1, 1):
        for k in range(10):
            x = side * (half + 1.0 + rnd.random() * 10)
            z = k * 3.8 + rnd.random() * 3
            h = 6 + rnd.random() * 8
            crown = [0.08 + rnd.random() * 0.05, 0.18 + rnd.random() * 0.12, 0.1 + rnd.random() * 0.06]
            parts.append(P("TaperedCapsule", [1, 1, 1], [x, 0, z], [0.22, 0.15, 0.09], radius=0.28, topRadius=0.12,
                           length=h, segments=8))
            if rnd.random() < 0.5:  # a fir: stacked cones of leaves
                for j in range(4):
                    s = 3.4 - j * 0.75
                    parts.append(P("Lathe", [1, 1, 1], [x, h * 0.35 + j * 1.5, z], [v * (0.8 + j * 0.08) for v in crown],
                                   outline=[[0, 0], [s / 2, 0.3], [0, 2.4]], segments=9))
            else:
                for j in range(3):
                    s = 3.4 - j * 0.7
                    parts.append(P("Sphere", [s, 2.6, s], [x + rnd.random() - 0.5, h * 0.6 + j * 1.4, z + rnd.random() - 0.5],
                                   [v * (0.85 + j * 0.1) for v in crown]))
        for k in range(4):
            parts.append(P("Sphere", [1.0, 0.6, 0.9], [side * (half + 0.3 + rnd.random()), 0.2, 4 + k * 9],
                           [0.33, 0.33, 0.31]))
            parts.append(P("Sphere", [1.4, 0.9, 1.4], [side * (half + 0.8 + rnd.random() * 2), 0.4, 8 + k * 8],
                           [0.1, 0.24, 0.08]))
    # a wooden fence on one side
    for k in range(8):
        parts.append(P("Box", [0.12, 1.1, 0.12], [-(half - 0.2), 0.55, k * 5.0 + 1], [0.35, 0.25, 0.14]))
        parts.append(P("Box", [0.06, 0.12, 5.0], [-(half - 0.2), 0.85, k * 5.0 + 3.5], [0.38, 0.27, 0.15]))
    x = half - 0.3
    parts.append(P("Box", [0.12, 3.0, 0.12], [x, 1.5, 19], [0.25, 0.18, 0.1]))
    glow.append(P("RoundedBox", [0.32, 0.38, 0.32], [x, 3.1, 19], look["lamp"], radius=0.05, segments=1))
    lights.append(light("Lantern", [x - 0.3, 2.9, 19], look["lamp"], 2.0, 16))
    return parts, glow, lights


def industrial_scenery(look, entry, exit_, rnd):
    parts, glow, lights = [], [], []
    half = max(entry, exit_) / 2 + 1.8
    for side in (-1, 1):
        h = rnd.choice([9.0, 12.0])
        col = rnd.choice([[0.42, 0.4, 0.36], [0.35, 0.37, 0.4], [0.45, 0.35, 0.28]])
        cx = side * (half + 8.5)
        parts.append(P("Box", [12, h, L - 1], [cx, h / 2, L / 2], col))
        parts.append(P("Box", [12.4, 0.5, L - 0.6], [cx, h + 0.25, L / 2], [v * 0.6 for v in col]))
        face = cx - side * 6.02
        for k in range(6):
            dz = -L / 2 + 3.5 + k * 6 + L / 2
            parts.append(P("Box", [0.06, 4.2, 4.0], [face, 2.1, dz], [0.24, 0.26, 0.27]))
            for r in range(5):
                parts.append(P("Box", [0.04, 0.06, 4.0], [face - side * 0.03, 0.6 + r * 0.8, dz], [0.3, 0.32, 0.33]))
            glow.append(P("Box", [0.05, 0.35, 1.8], [face, 5.0, dz], look["lamp"]))
        parts.append(P("Cylinder", [0.5, L - 1, 0.5], [face - side * 0.4, h - 1.5, L / 2], [0.5, 0.45, 0.35], rot=[90, 0, 0]))
        # chain-link fence posts and rails
        fx = side * (half - 0.3)
        for k in range(8):
            parts.append(P("Cylinder", [0.08, 2.2, 0.08], [fx, 1.1, k * 5.2 + 0.5], [0.55, 0.58, 0.6]))
        parts.append(P("Box", [0.03, 1.9, L], [fx, 1.1, L / 2], [0.4, 0.42, 0.44]))
        for k in range(2):
            c = rnd.choice([[0.65, 0.2, 0.12], [0.18, 0.38, 0.55], [0.3, 0.5, 0.25], [0.75, 0.55, 0.1]])
            cz = 8 + k * 12 + rnd.random() * 6
            parts.append(P("Box", [2.4, 2.6, 6.0], [side * (half + 1.6), 1.3, cz], c))
            for r in range(8):
                parts.append(P("Box", [2.45, 2.4, 0.06], [side * (half + 1.6), 1.3, cz - 2.8 + r * 0.8], [v * 0.8 for v in c]))
    for side, lz in ((-1, 6), (1, 25)):
        p, g, l = lamp_post(side * (half - 0.9), lz, side, look)
        parts += p
        glow += g
        lights += l
    return parts, glow, lights


def subway_scenery(look, entry, exit_, rnd):
    parts, glow, lights = [], [], []
    half = max(entry, exit_) / 2 + 1.2
    parts.append(P("Box", [2 * half + 2, 0.4, L], [0, 5.4, L / 2], [0.2, 0.21, 0.22]))
    for side in (-1, 1):
        parts.append(P("Box", [1.0, 5.6, L], [side * (half + 0.5), 2.8, L / 2], [0.46, 0.48, 0.46]))
        parts.append(P("Box", [0.04, 0.5, L], [side * half, 1.3, L / 2], [0.1, 0.45, 0.55]))
        parts.append(P("Box", [0.04, 0.12, L], [side * half, 2.2, L / 2], [0.7, 0.65, 0.2]))
        for k in range(3):
            parts.append(P("Cylinder", [0.1, L, 0.1], [side * (half - 0.06), 4.0 + k * 0.2, L / 2], [0.07, 0.07, 0.07],
                           rot=[90, 0, 0]))
        for k in range(4):
            parts.append(P("RoundedBox", [0.55, 5.4, 0.55], [side * (half - 0.3), 2.7, 4 + k * 10], [0.52, 0.52, 0.5],
                           radius=0.06, segments=1))
        if side < 0:
            glow.append(P("Box", [0.04, 0.6, 2.4], [side * (half - 0.02), 3.0, 20], [0.2, 0.9, 0.4]))
    for k in range(2):
        parts.append(P("Box", [0.1, 0.14, L], [-0.75 + k * 1.5, 0.07, L / 2], [0.55, 0.52, 0.5]))
    for k in range(13):
        parts.append(P("Box", [2.6, 0.07, 0.3], [0, 0.02, 1.4 + k * 2.9], [0.24, 0.19, 0.15]))
    for k in range(3):
        z = 6 + k * 13
        glow.append(P("RoundedBox", [1.8, 0.1, 0.28], [0, 5.15, z], look["lamp"], radius=0.04, segments=1))
        if k != 1:
            lights.append(light("Tube%d" % k, [0, 4.8, z], look["lamp"], 3.2, 16))
    return parts, glow, lights


SCENERY = {"City": city_scenery, "Forest": forest_scenery, "Industrial": industrial_scenery,
           "Subway": subway_scenery, "Test": city_scenery}


def props(place, entry, exit_, rnd):
    """Three prop sets; RandomEnabled shows one of them per block instance."""
    half = max(entry, exit_) / 2
    sets = []
    for s in range(3):
        parts, glow = [], []
        for k in range(3):
            z = 3 + rnd.random() * 32
            side = rnd.choice([-1, 1])
            x = side * (half + 1.4)
            if place in ("City", "Test"):
                if rnd.random() < 0.6:
                    p, g = car_parts(x, z, rnd)
                    parts += p
                else:
                    parts.append(P("Lathe", [1, 1, 1], [x, 0, z], [0.15, 0.3, 0.18],
                                   outline=[[0, 0], [0.35, 0], [0.38, 1.0], [0, 1.0]], segments=10))
            elif place == "Forest":
                parts.append(P("Sphere", [1.8, 1.2, 1.8], [x + side * 0.6, 0.5, z], [0.1, 0.26, 0.09]))
                parts.append(P("Cylinder", [0.4, 2.5, 0.4], [x + side * 1.0, 0.2, z + 1], [0.3, 0.2, 0.12], rot=[80, 30, 0]))
            elif place == "Industrial":
                parts.append(P("Lathe", [1, 1, 1], [x, 0, z], [0.6, 0.3, 0.08],
                               outline=[[0, 0], [0.32, 0], [0.35, 0.1], [0.35, 0.9], [0.32, 1.0], [0, 1.0]], segments=12))
                parts.append(P("Box", [1.2, 0.18, 1.2], [x, 0.09, z + 1.3], [0.45, 0.35, 0.2]))
            else:
                parts.append(P("RoundedBox", [0.5, 0.5, 2.0], [x * 0.92, 0.45, z], [0.35, 0.25, 0.15], radius=0.05,
                               segments=1))
        children = [mesh("Things", parts)] if parts else []
        children += barrels(place, half, random.Random("%s-%d-%.1f-%.1f" % (place, s, entry, exit_)))
        sets.append(group("Props%d" % s, [0, 0, 0], children, active=False))
    return sets


def barrels(place, half, rnd):
    """Now and then a row of explosive barrels at the street's edge, close enough to blow in a chain."""
    if rnd.random() < 0.45:
        return []
    side = rnd.choice([-1, 1])
    z = 6 + rnd.random() * 26
    count = rnd.choice([2, 3, 3, 4])
    out = []
    for k in range(count):
        x = side * (half - 0.9 - (k % 2) * 0.5)
        out.append({"template": "FieldObjects/StandingBarrel", "name": "Barrel%d" % k,
                    "position": [round(x, 2), 0, round(z + k * 1.6, 2)], "rotation": [0, rnd.randrange(0, 360), 0]})
    return out


def block(place, name, role, entry, exit_, rnd, car_root):
    look = PLACES[place]
    width = min(entry, exit_)
    comp = {"type": "Block", "entryWidth": entry, "exitWidth": exit_, "width": width,
            "isStartBlock": role == "start", "isMiddleBlock": role == "middle", "isEndBlock": role == "end"}
    scenery, glow, lights = SCENERY[place](look, entry, exit_, rnd)
    children = [mesh("Ground", ground_parts(look, entry, exit_, 4.0) + narrowing_parts(place, entry, exit_, look),
                     shadows=False),
                mesh("Scenery", scenery)]
    if glow:
        children.append(mesh("Glow", glow, emission=[0.85, 0.65, 0.4], shadows=False))
    children += lights
    children += boundaries(entry, exit_)
    children += shelters_for(place, role, entry, exit_, rnd)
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
              {"name": "LevelSpawner%s" % place,
               "components": [{"type": "LevelSpawner", "sectors": sectors, "levelParams": {"firstBlockIndex": 0}}]})
    for env, place in ENV_PLACE.items():
        write("LevelSpawners/%s" % env, {"template": "LevelSpawners/Places/%s" % place, "name": "LevelSpawner%s" % env})


ENV_PLACE = {"Test": "Test", "CityNight": "City", "CityGreen": "City", "CityRain": "City", "ForestBlue": "Forest",
             "IndustrialEvening": "Industrial", "IndustrialNight": "Industrial", "IndustrialRain": "Industrial",
             "ForestSecond": "Forest", "BridgesDay": "City", "StreetsRain": "City", "SubwayA": "Subway"}

# fog start, fog end, fog/camera colour, ambient, sun colour, sun intensity, sun rotation,
# sky top, sky horizon, horizon glow, moon, rain
ENV = {
    "Test": (20, 90, [0.5, 0.52, 0.55], [0.5, 0.5, 0.5], [1, 1, 1], 0.9, [50, 30, 0],
             [0.3, 0.45, 0.7], [0.6, 0.62, 0.65], [0.9, 0.8, 0.6], [0, 0, 0], False),
    "CityNight": (8, 75, [0.05, 0.06, 0.11], [0.16, 0.17, 0.26], [0.45, 0.5, 0.8], 0.35, [40, -30, 0],
                  [0.01, 0.02, 0.06], [0.09, 0.09, 0.16], [0.55, 0.3, 0.2], [0.8, 0.85, 1.0], False),
    "CityGreen": (15, 95, [0.5, 0.58, 0.5], [0.45, 0.5, 0.42], [1.0, 0.95, 0.8], 0.95, [50, 20, 0],
                  [0.3, 0.5, 0.75], [0.62, 0.7, 0.62], [1.0, 0.9, 0.6], [0, 0, 0], False),
    "CityRain": (6, 60, [0.22, 0.25, 0.3], [0.38, 0.4, 0.46], [0.6, 0.65, 0.75], 0.45, [55, 10, 0],
                 [0.14, 0.16, 0.2], [0.28, 0.3, 0.35], [0.4, 0.4, 0.45], [0, 0, 0], True),
    "ForestBlue": (8, 75, [0.12, 0.18, 0.28], [0.22, 0.28, 0.38], [0.55, 0.7, 0.95], 0.55, [45, -20, 0],
                   [0.03, 0.06, 0.14], [0.16, 0.22, 0.32], [0.35, 0.45, 0.7], [0.85, 0.9, 1.0], False),
    "IndustrialEvening": (12, 90, [0.55, 0.36, 0.26], [0.45, 0.35, 0.3], [1.0, 0.65, 0.4], 0.9, [12, 60, 0],
                          [0.25, 0.22, 0.35], [0.75, 0.45, 0.3], [1.0, 0.55, 0.25], [0, 0, 0], False),
    "IndustrialNight": (8, 70, [0.05, 0.05, 0.07], [0.17, 0.16, 0.18], [0.5, 0.45, 0.55], 0.3, [40, 40, 0],
                        [0.01, 0.01, 0.03], [0.08, 0.07, 0.08], [0.6, 0.35, 0.15], [0.9, 0.85, 0.7], False),
    "IndustrialRain": (6, 60, [0.25, 0.26, 0.27], [0.32, 0.32, 0.33], [0.65, 0.65, 0.7], 0.45, [55, 0, 0],
                       [0.16, 0.17, 0.18], [0.3, 0.3, 0.31], [0.4, 0.38, 0.35], [0, 0, 0], True),
    "ForestSecond": (10, 80, [0.3, 0.36, 0.3], [0.35, 0.4, 0.33], [0.9, 0.95, 0.75], 0.75, [50, -40, 0],
                     [0.3, 0.4, 0.45], [0.45, 0.5, 0.42], [0.8, 0.75, 0.5], [0, 0, 0], False),
    "BridgesDay": (20, 110, [0.6, 0.7, 0.82], [0.55, 0.58, 0.62], [1.0, 0.97, 0.9], 1.05, [55, 30, 0],
                   [0.25, 0.45, 0.8], [0.7, 0.78, 0.88], [1.0, 0.95, 0.8], [0, 0, 0], False),
    "StreetsRain": (6, 58, [0.18, 0.2, 0.25], [0.28, 0.3, 0.36], [0.55, 0.6, 0.72], 0.4, [55, -10, 0],
                    [0.08, 0.09, 0.13], [0.2, 0.22, 0.27], [0.45, 0.35, 0.3], [0, 0, 0], True),
    "SubwayA": (6, 55, [0.06, 0.065, 0.075], [0.36, 0.37, 0.38], [0.6, 0.7, 0.8], 0.3, [80, 0, 0],
                [0.02, 0.02, 0.02], [0.04, 0.04, 0.045], [0, 0, 0], [0, 0, 0], False),
}


def rain():
    return {"name": "Rain", "position": [0, 9, 12], "components": [{
        "type": "ParticleSystem", "color": "#b8c4d866", "endColor": "#b8c4d833", "looping": True,
        "playOnAwake": True, "lifetime": 0.9, "speed": 0, "size": 0.035, "gravity": 2.2, "rate": 900,
        "max": 1200, "shape": "Box", "box": [26, 0.5, 36], "render": "Stretched", "lengthScale": 0.06,
        "followCamera": True, "collideGround": True, "groundHeight": 0, "blend": "Alpha", "lit": False}]}


def environments():
    settings = []
    for env, (fs, fe, fog, amb, sun, si, rot, top, hor, glow, moon, wet) in ENV.items():
        path = "Environment/%s" % env
        kids = [{"name": "Sun", "rotation": rot,
                 "components": [{"type": "Light", "kind": "Directional", "color": hexc(sun), "intensity": si}]}]
        if wet:
            kids.append(rain())
        write(path, {"name": "Env%s" % env, "children": kids})
        settings.append({"Enviroment": env, "FogStart": fs, "FogEnd": fe, "CameraAndFogColor": hexc(fog),
                         "AmbientColor": hexc(amb), "Sky": env != "SubwayA", "SkyTop": hexc(top),
                         "SkyHorizon": hexc(hor), "HorizonGlow": hexc(glow), "MoonColor": hexc(moon),
                         "ObjectToSpawn": [path]})
    return settings


def find(obj, name):
    if obj.get("name") == name:
        return obj
    for c in obj.get("children", []):
        found = find(c, name)
        if found:
            return found
    return None


def patch_run_scene(settings):
    """Writes the environment settings and the start area into the run scene; the rest of the scene
    (player, camera rig, canvas, controls) is left as it is."""
    path = os.path.join(ROOT, "Scenes", "Run.json")
    scene = json.load(open(path))
    root = {"children": scene["objects"]}
    env = find(root, "EnviromentSwitcher")
    for c in env["components"]:
        if c["type"] == "EnviromentSwitcher":
            c["EnviromentSettings"] = settings
    start = find(root, "StartArea")
    start["children"] = [
        box("Road", [0, -0.05, -15], [10, 0.1, 30], [0.14, 0.14, 0.16]),
        box("SideL", [-7, 0, -15], [4, 0.16, 30], [0.25, 0.25, 0.25]),
        box("SideR", [7, 0, -15], [4, 0.16, 30], [0.25, 0.25, 0.25]),
        wall(-5.2, -30, 0, name="BoundL"), wall(5.2, -30, 0, name="BoundR"),
        box("Back", [0, 1, -8], [10, 2, 0.5], [0.2, 0.2, 0.2], collider=True),
    ]
    with open(path, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def spawners():
    for name in ("Empty", "Normal"):
        write("Spawners/%s" % name, {"name": "Spawner%s" % name})


if __name__ == "__main__":
    level_spawners()
    settings = environments()
    patch_run_scene(settings)
    spawners()
