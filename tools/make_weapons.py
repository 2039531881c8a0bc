#!/usr/bin/env python3
"""Writes the nineteen weapons as data: the weapon book (assets/Resources/Books/WeaponParams/<name>.json),
the weapon templates (assets/Resources/Weapons/<name>.json: a model of boxes, cylinders and spheres, a
muzzle with its flash and casings, two audio sources, the firing class and its animation phases), the
armory's turning figures (Weapons/Preview/<name>.json: the model alone) and
their animation clips (assets/Resources/Animations/Weapons/<name>/). Python standard library only:
    python3 tools/make_weapons.py"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")

GUNMETAL = [0.17, 0.17, 0.19, 1]
BLACK = [0.07, 0.07, 0.08, 1]
STEEL = [0.55, 0.56, 0.6, 1]
WOOD = [0.42, 0.25, 0.12, 1]
OLIVE = [0.29, 0.32, 0.2, 1]
TAN = [0.62, 0.52, 0.36, 1]
BATWOOD = [0.72, 0.56, 0.34, 1]
BRASS = [0.75, 0.6, 0.25, 1]


def part(name, mesh, size, pos, color, rot=None, metallic=True):
    p = {"name": name, "position": pos,
         "components": [{"type": "MeshRenderer", "mesh": mesh, "size": size, "color": color}]}
    if rot:
        p["rotation"] = rot
    return p


def barrel(name, length, diameter, z0, y=0.0, x=0.0, color=BLACK):
    return part(name, "Cylinder", [diameter, length, diameter], [x, y, z0 + length / 2], color, [90, 0, 0])


def pistol(length=0.2, color=GUNMETAL, grip=BLACK):
    return [part("Slide", "Box", [0.04, 0.05, length], [0, 0, length / 2 - 0.03], color),
            part("Grip", "Box", [0.035, 0.11, 0.05], [0, -0.07, -0.01], grip, [15, 0, 0]),
            barrel("Barrel", 0.03, 0.018, length - 0.03, 0.005)], length


def revolver(length=0.16, color=STEEL):
    return [part("Frame", "Box", [0.035, 0.05, 0.09], [0, 0, 0.02], color),
            part("Cylinder", "Cylinder", [0.05, 0.05, 0.05], [0, 0.0, 0.03], GUNMETAL, [90, 0, 0]),
            barrel("Barrel", length, 0.022, 0.06, 0.012, color=color),
            part("Grip", "Box", [0.035, 0.1, 0.045], [0, -0.07, -0.03], WOOD, [20, 0, 0])], 0.06 + length


def long_gun(length, stock=WOOD, body=GUNMETAL, mag=None, scope=False, barrel_d=0.025, pump=False):
    parts = [part("Receiver", "Box", [0.05, 0.07, 0.28], [0, 0, 0.05], body),
             part("Stock", "Box", [0.045, 0.09, 0.26], [0, -0.03, -0.22], stock, [8, 0, 0]),
             part("Grip", "Box", [0.035, 0.09, 0.04], [0, -0.07, -0.05], BLACK, [18, 0, 0]),
             barrel("Barrel", length, barrel_d, 0.19, 0.01)]
    if mag:
        parts.append(part("Magazine", "Box", mag, [0, -0.06 - mag[1] / 2 + 0.03, 0.1], BLACK, [-10, 0, 0]))
    if scope:
        parts.append(part("Scope", "Cylinder", [0.04, 0.22, 0.04], [0, 0.065, 0.06], BLACK, [90, 0, 0]))
        parts.append(part("ScopeLens", "Sphere", [0.035, 0.035, 0.01], [0, 0.065, 0.175], [0.2, 0.35, 0.6, 1]))
    if pump:
        parts.append(part("Pump", "Box", [0.055, 0.05, 0.14], [0, -0.025, 0.28], stock))
    return parts, 0.19 + length


def model(name):
    if name == "Thumper":
        parts = [part("Body", "Box", [0.06, 0.08, 0.22], [0, 0, 0.0], OLIVE),
                 barrel("Tube", 0.26, 0.075, 0.1, 0.0, color=OLIVE),
                 part("Grip", "Box", [0.04, 0.11, 0.05], [0, -0.08, -0.05], BLACK, [15, 0, 0]),
                 part("Stock", "Box", [0.04, 0.07, 0.2], [0, -0.02, -0.2], BLACK)]
        return parts, 0.36
    if name == "Bat":
        parts = [part("Handle", "Cylinder", [0.035, 0.3, 0.035], [0, 0, 0.0], [0.15, 0.12, 0.1, 1], [70, 0, 0]),
                 part("Barrel", "Cylinder", [0.075, 0.5, 0.075], [0, 0.36, 0.14], BATWOOD, [70, 0, 0]),
                 part("Cap", "Sphere", [0.075, 0.075, 0.075], [0, 0.6, 0.22], BATWOOD),
                 part("Nail1", "Box", [0.09, 0.01, 0.01], [0, 0.5, 0.19], STEEL),
                 part("Nail2", "Box", [0.01, 0.01, 0.09], [0, 0.45, 0.17], STEEL)]
        return parts, 0.6
    if name == "Revolver":
        return revolver(0.14)
    if name == "SWesson":
        return revolver(0.22, STEEL)
    if name == "DesertEagle":
        parts, l = pistol(0.26, STEEL, BLACK)
        return parts + [part("Rail", "Box", [0.03, 0.012, 0.2], [0, 0.03, 0.1], GUNMETAL)], l
    if name == "Glock2X":
        return pistol(0.19, BLACK, BLACK)
    if name == "Mac112X":
        parts = [part("Body", "Box", [0.05, 0.07, 0.16], [0, 0, 0.04], BLACK),
                 part("Magazine", "Box", [0.03, 0.16, 0.035], [0, -0.1, -0.01], BLACK),
                 barrel("Suppressor", 0.14, 0.035, 0.12, 0.01, color=GUNMETAL)]
        return parts, 0.26
    if name == "SMG":
        return long_gun(0.14, BLACK, BLACK, [0.03, 0.14, 0.04])
    if name == "Shotgun":
        return long_gun(0.42, WOOD, GUNMETAL, None, barrel_d=0.035, pump=True)
    if name == "Spas12":
        return long_gun(0.36, BLACK, BLACK, None, barrel_d=0.04, pump=True)
    if name == "Jackhammer":
        parts, l = long_gun(0.26, BLACK, OLIVE, None, barrel_d=0.04)
        parts.append(part("Drum", "Cylinder", [0.11, 0.09, 0.11], [0, -0.02, 0.0], BLACK, [90, 0, 0]))
        return parts, l
    if name == "AKA":
        return long_gun(0.32, WOOD, GUNMETAL, [0.035, 0.18, 0.05])
    if name == "M4":
        return long_gun(0.3, BLACK, BLACK, [0.03, 0.15, 0.045], scope=False)
    if name == "ScarH":
        return long_gun(0.32, TAN, TAN, [0.035, 0.15, 0.05])
    if name == "RiffleOld":
        return long_gun(0.55, WOOD, WOOD, None, barrel_d=0.022)
    if name == "Sniper":
        return long_gun(0.55, OLIVE, BLACK, [0.03, 0.08, 0.06], scope=True)
    if name == "AMrifle":
        parts, l = long_gun(0.7, BLACK, GUNMETAL, [0.045, 0.12, 0.07], scope=True, barrel_d=0.04)
        parts.append(part("Brake", "Box", [0.07, 0.04, 0.07], [0, 0.01, l], GUNMETAL))
        return parts, l + 0.04
    if name == "FnMag240G":
        parts, l = long_gun(0.5, BLACK, BLACK, None, barrel_d=0.03)
        parts.append(part("Box", "Box", [0.1, 0.1, 0.1], [0.06, -0.06, 0.05], OLIVE))
        parts.append(part("Belt", "Box", [0.02, 0.06, 0.08], [0.04, 0.0, 0.1], BRASS))
        return parts, l
    if name == "Minigun":
        barrels = {"name": "Barrels", "position": [0, 0, 0.2], "children": [
            barrel("B%d" % k, 0.5, 0.025, 0.0, 0.04 * [1, 0.5, -0.5, -1, -0.5, 0.5][k],
                   0.04 * [0, 0.87, 0.87, 0, -0.87, -0.87][k]) for k in range(6)]}
        parts = [part("Motor", "Cylinder", [0.15, 0.24, 0.15], [0, 0, 0.08], GUNMETAL, [90, 0, 0]),
                 part("Handle", "Box", [0.04, 0.12, 0.05], [0, 0.12, 0.0], BLACK),
                 part("Box", "Box", [0.12, 0.14, 0.14], [0.1, -0.06, -0.04], OLIVE), barrels]
        return parts, 0.7
    raise KeyError(name)


# name: class, kind, damage, range, consume, pen factor, pen count, rays, spread, critical, time to
# critical, loss, magazine, bag, box, cost, premium, fire s, reload kind, shot sound
WEAPONS = {
    "Thumper": ("Weapon", "Pistol", 14, 22, 1, 0.5, 1, 1, 0, 2.0, 0.8, 0.7, 8, 64, 16, 0, False, 0.3, "OneSimple", "Thumper"),
    "Bat": ("WeaponBit", "Melee", 30, 2.6, 1, 0.8, 3, 5, 70, 1.0, 0, 0.2, 10, 0, 0, 1500, False, 0.45, "OneSimple", "BatSwing"),
    "Revolver": ("Weapon", "Pistol", 22, 24, 1, 0.5, 2, 1, 0, 2.5, 0.7, 0.6, 6, 36, 12, 300, False, 0.35, "RepeatSimple", "Revolver"),
    "Shotgun": ("Weapon", "Shotgun", 9, 14, 1, 0.4, 1, 7, 18, 1.0, 0, 1.0, 6, 30, 10, 3000, False, 0.8, "RepeatSimple", "ShotgunPellets"),
    "Spas12": ("Weapon", "Shotgun", 10, 15, 1, 0.4, 1, 9, 22, 1.0, 0, 1.0, 8, 40, 12, 9000, False, 0.45, "RepeatSimple", "Shotgun"),
    "DesertEagle": ("Weapon", "Pistol", 35, 28, 1, 0.7, 2, 1, 0, 2.0, 0.8, 0.8, 7, 42, 14, 6000, False, 0.4, "OneSimple", "DesertEagle"),
    "SWesson": ("Weapon", "Pistol", 45, 26, 1, 0.6, 3, 1, 0, 2.2, 0.9, 0.9, 5, 30, 10, 2000, False, 0.55, "Individual", "Revolver"),
    "Mac112X": ("WeaponMacedonic", "Automatic", 6, 18, 1, 0.5, 1, 1, 0, 1.0, 0, 0.1, 32, 192, 64, 2500, False, 0.07, "OneSimple", "SMG"),
    "SMG": ("Weapon", "Automatic", 8, 20, 1, 0.5, 1, 1, 0, 1.3, 1.0, 0.12, 30, 180, 60, 12000, False, 0.09, "OneSimple", "SMG"),
    "Glock2X": ("WeaponMacedonic", "Pistol", 11, 20, 1, 0.5, 1, 1, 0, 1.5, 0.6, 0.3, 34, 170, 34, 2500, False, 0.16, "OneSimple", "Pistol"),
    "Sniper": ("Weapon", "Sniper", 120, 45, 1, 0.8, 4, 1, 0, 3.0, 1.2, 1.0, 5, 30, 10, 25000, False, 1.2, "OneSimple", "Sniper"),
    "AKA": ("Weapon", "Automatic", 14, 28, 1, 0.6, 2, 1, 0, 1.3, 1.0, 0.15, 30, 180, 60, 18000, False, 0.11, "OneSimple", "Rifle"),
    "Jackhammer": ("Weapon", "Shotgun", 7, 13, 1, 0.4, 1, 5, 16, 1.0, 0, 1.0, 10, 50, 20, 4000, False, 0.25, "OneSimple", "Shotgun"),
    "RiffleOld": ("Weapon", "Sniper", 70, 38, 1, 0.75, 3, 1, 0, 2.5, 1.0, 1.0, 5, 35, 10, 8000, False, 0.9, "RepeatSimple", "Sniper"),
    "M4": ("Weapon", "Automatic", 13, 30, 1, 0.6, 2, 1, 0, 1.5, 1.0, 0.15, 30, 180, 60, 15000, False, 0.1, "OneSimple", "Rifle"),
    "ScarH": ("Weapon", "Automatic", 20, 32, 1, 0.65, 2, 1, 0, 1.5, 1.0, 0.25, 20, 120, 40, 5000, False, 0.15, "OneSimple", "Rifle"),
    "FnMag240G": ("Weapon", "Automatic", 16, 30, 1, 0.6, 2, 1, 0, 1.0, 0, 0.2, 100, 300, 100, 30000, False, 0.08, "OneSimple", "MachineGun"),
    "Minigun": ("Weapon", "Automatic", 10, 28, 1, 0.6, 2, 1, 0, 1.0, 0, 0.1, 300, 900, 300, 150, True, 0.04, "OneSimple", "Minigun"),
    "AMrifle": ("Weapon", "Sniper", 200, 50, 1, 0.85, 6, 1, 0, 3.0, 1.5, 1.0, 5, 25, 10, 250, True, 1.6, "OneSimple", "Sniper"),
}

RELOAD_SOUND = {"Revolver": "Cylinder", "SWesson": "Cylinder", "Shotgun": "ShellInsert", "Spas12": "ShellInsert",
                "RiffleOld": "ShellInsert", "Thumper": "Pump", "Sniper": "Bolt", "AMrifle": "Bolt"}
CASINGS = {"Thumper": False, "Bat": False, "Revolver": False, "SWesson": False}


def sound(names, pitch=(0.95, 1.05), multi=True, silent=0):
    return {"clips": ["Sounds/Weapons/" + n for n in names], "pitchVariation": {"x": pitch[0], "y": pitch[1]},
            "shufflePlayback": len(names) > 1, "allowMultySound": multi, "silentProbability": silent, "i": 0}


def book_entry(name, w):
    cls, kind, dmg, rng, consume, pf, pc, rays, spread, crit, ttc, loss, mag, bag, box, cost, prem, fire, rk, shot = w
    gore = {"Shotgun": (0.7, 0.6, 0.3, 0.5, 0.5), "Sniper": (0.6, 0.7, 0.2, 0.8, 0.6), "Melee": (0.3, 0.5, 0.6, 0.3, 0.3)}
    off, blow, nothing, head, body = gore.get(kind, (0.35, 0.3, 0.7, 0.3, 0.2))
    return {
        "Cost": cost, "IsPremuim": prem, "WeaponType": kind, "damage": dmg, "Distance": rng,
        "ConsumeBulletsInShot": consume, "penetrateDamageFactor": pf, "penetrateZombiesCount": pc,
        "ShootProjectiles": rays, "spreadAngle": spread, "criticalDamageFactor": crit, "timeToCritical": ttc,
        "LossCriticalOnShoot": loss, "shootSound": sound([shot]), "lastFireSound": sound(["Empty"], (1, 1)),
        "magazineSize": mag, "MaxAmmoInBag": bag, "AddAmmoFromBox": box,
        "fxParams": {"limbFX": {"blowInsteadOffProbability": blow, "offOrHitProbability": off},
                     "onDeadBlowBody": body, "onDeadBlowHead": head, "onDeadNothingEffect": nothing},
        "SelectedInShopSound": sound(["Charge" if kind != "Melee" else "BatSwing"], (1, 1), False),
    }


def key(t, v):
    return [round(t, 4), round(v, 4), 0.0, 0.0]


def clip(name, length, bindings, events=()):
    return {"name": name, "length": length, "wrapMode": "Once",
            "bindings": [{"path": p, "property": prop, "curve": [key(t, v) for t, v in keys]} for p, prop, keys in bindings],
            "events": [{"time": t, "function": f, "parameter": ""} for t, f in events]}


def clips_for(name, w):
    cls, kind = w[0], w[1]
    kick = {"Shotgun": 10, "Sniper": 12, "Pistol": 6, "Automatic": 2.5, "Melee": 0}[kind]
    back = {"Shotgun": 0.06, "Sniper": 0.07, "Pistol": 0.035, "Automatic": 0.015, "Melee": 0}[kind]
    out = {}
    if kind == "Melee":
        swing = lambda side: [("", "localEulerAngles.y", [(0, 0), (0.12, -50 * side), (0.3, 35 * side), (0.45, 0)]),
                              ("", "localEulerAngles.x", [(0, 0), (0.12, -25), (0.3, 40), (0.45, 0)])]
        out["Fire"] = clip("Fire", 0.45, swing(1))
        out["FireTwo"] = clip("FireTwo", 0.45, swing(-1))
    else:
        fire_len = max(0.06, min(0.25, w[17] * 0.9))
        bind = [("", "localPosition.z", [(0, 0), (fire_len * 0.2, -back), (fire_len, 0)]),
                ("", "localEulerAngles.x", [(0, 0), (fire_len * 0.2, -kick), (fire_len, 0)])]
        out["Fire"] = clip("Fire", fire_len, bind)
        if cls == "WeaponMacedonic":
            out["FireTwo"] = clip("FireTwo", fire_len, [("", "localPosition.x", [(0, 0), (fire_len * 0.3, -0.05), (fire_len, 0)])] + bind)
    dip = [("", "localPosition.y", [(0, 0), (0.2, -0.12), (0.8, -0.12), (1.0, 0)]),
           ("", "localEulerAngles.z", [(0, 0), (0.2, 35), (0.8, 35), (1.0, 0)])]
    out["Reload"] = clip("Reload", 1.0, dip, [(0.9, "OnReloaded")] if w[18] == "OneSimple" else ())
    out["ReloadPre"] = clip("ReloadPre", 0.3, [("", "localEulerAngles.z", [(0, 0), (0.3, 25)]),
                                                ("", "localPosition.y", [(0, 0), (0.3, -0.06)])], [(0.0, "OnStartReload")])
    out["ReloadOne"] = clip("ReloadOne", 0.4, [("", "localEulerAngles.x", [(0, 0), (0.2, 8), (0.4, 0)])])
    out["ReloadPost"] = clip("ReloadPost", 0.3, [("", "localEulerAngles.z", [(0, 25), (0.3, 0)]),
                                                  ("", "localPosition.y", [(0, -0.06), (0.3, 0)])])
    if name == "Minigun":
        out["SpinUp"] = clip("SpinUp", 0.6, [("Barrels", "localEulerAngles.z", [(0, 0), (0.6, 540)])])
        out["SpinDown"] = clip("SpinDown", 0.8, [("Barrels", "localEulerAngles.z", [(0, 0), (0.8, 360)])])
        out["Fire"]["bindings"].append({"path": "Barrels", "property": "localEulerAngles.z",
                                        "curve": [key(0, 0), key(out["Fire"]["length"], 60)]})
    return out


def phase(anims, duration, snd=None):
    p = {"Animations": anims, "Duration": duration}
    if snd:
        p["Sound"] = sound([snd], (0.97, 1.03), False)
    return p


def fire_quad(hand, size):
    """The muzzle flash: a flat six-pointed star across the barrel, glowing additively."""
    def star(r, inner, turn):
        return [[round(math.cos(math.pi * k / 6 + turn) * (r if k % 2 == 0 else r * inner), 4),
                 round(math.sin(math.pi * k / 6 + turn) * (r if k % 2 == 0 else r * inner), 4)] for k in range(12)]
    # A wide orange star with a hot white core turned half a point against it.
    parts = [{"shape": "Extrude", "outline": star(size, 0.35, 0), "depth": 0.004, "color": [1.3, 1.0, 0.6, 1.0]},
             {"shape": "Extrude", "outline": star(size * 0.55, 0.5, math.pi / 6), "depth": 0.004,
              "at": [0, 0, 0.004], "color": [1.6, 1.5, 1.2, 1.0]}]
    return {"name": "FireQuad%d" % (hand + 1), "position": [0, 0, 0.02], "components": [
        {"type": "MeshRenderer", "parts": parts,
         "shader": "Unlit", "blend": "Additive", "doubleSided": True, "fog": False, "castShadows": False},
        {"type": "WFXFireQuad", "FxIndex": hand, "flashTime": 0.06, "flashEase": "OutQuad",
         "colorProperty": "_TintColor", "fromColor": [1.0, 0.92, 0.65, 1.0], "toColor": [1.0, 0.4, 0.08, 0.0]}]}


def template(name, w):
    cls, kind, fire_s, rk = w[0], w[1], w[17], w[18]
    parts, length = model(name)
    muzzle = {"name": "Muzzle", "position": [0, 0.01, length + 0.02], "children": []}
    if kind != "Melee":
        muzzle["children"].append({"name": "Flash", "components": [{
            "type": "ParticleSystem", "looping": False, "playOnAwake": False, "duration": 0.05, "lifetime": 0.09,
            "speed": 0.6, "size": 0.32 if kind in ("Shotgun", "Sniper") else 0.22, "endSize": 0.05, "rate": 0,
            "burst": 6, "max": 24, "shape": "Cone", "angle": 25, "radius": 0.01,
            "color": [1.0, 0.75, 0.3, 1.0], "endColor": [1.0, 0.35, 0.05, 0.0]}]})
        # Lit for a moment on every shot, and a star-shaped flash turned at random each time (one per
        # hand for the two-handed pairs).
        muzzle["children"].append({"name": "FlashLight", "components": [
            {"type": "Light", "kind": "Point", "intensity": 3.0, "range": 6 if kind in ("Shotgun", "Sniper") else 4.5,
             "color": [1.0, 0.7, 0.35, 1.0]},
            {"type": "WFXLightFlash", "flashTime": 0.08, "flashEase": "OutQuad"}]})
        size = 0.17 if kind in ("Shotgun", "Sniper") else (0.1 if kind == "Pistol" else 0.13)
        for hand in range(2 if cls == "WeaponMacedonic" else 1):
            muzzle["children"].append(fire_quad(hand, size))
        if CASINGS.get(name, True):
            muzzle["children"].append({"name": "Casings", "position": [0.04, 0.03, -length * 0.6],
                                       "rotation": [0, 90, 0], "components": [{
                "type": "ParticleSystem", "looping": False, "playOnAwake": False, "duration": 0.05,
                "lifetime": 0.6, "speed": 1.6, "size": 0.02, "endSize": 0.02, "rate": 0, "burst": 1, "max": 12,
                "gravity": 1.0, "shape": "Cone", "angle": 20, "color": BRASS, "endColor": BRASS}]})
    model_obj = {"name": "Model", "components": [
        {"type": "Animation", "playAutomatically": False,
         "clips": ["Animations/Weapons/%s/%s" % (name, c) for c in clips_for(name, w)]},
        {"type": "OnReloadSupport"}], "children": parts + [muzzle]}
    reload_snd = RELOAD_SOUND.get(name, "MagIn")
    comp = {"type": cls, "ReloadType": rk, "Fire": phase(["Fire"], fire_s),
            "PreFire": phase([], 0), "PostFire": phase([], 0),
            "PreReload": phase(["ReloadPre"], 0.3, "MagOut" if rk == "OneSimple" else None),
            "PostReload": phase(["ReloadPost"], 0.3, "Pump" if name in ("Shotgun", "Spas12") else
                                ("Bolt" if name == "RiffleOld" else None))}
    if rk == "OneSimple":
        comp["ListReloadAnims"] = [phase(["Reload"], 1.6 if kind == "Sniper" else 1.2, reload_snd)]
    elif rk == "RepeatSimple":
        comp["ListReloadAnims"] = [phase(["ReloadOne"], 0.45, reload_snd)]
    else:  # one animation per number of missing rounds
        comp["ListReloadAnims"] = [phase(["ReloadOne"], 0.5 + 0.25 * k, reload_snd) for k in range(w[12])]
    if cls in ("WeaponMacedonic", "WeaponBit"):
        comp["AnimationsTwo"] = ["FireTwo"]
    if cls == "WeaponBit":
        comp["DamageClip"] = sound(["BatHit"])
        comp["DamageMarker"] = 0.3
        comp["TimeRestore"] = 0.1
        del comp["ListReloadAnims"]
    if name == "Minigun":
        comp["PreFire"] = phase(["SpinUp"], 0.6, "MinigunSpinUp")
        comp["PostFire"] = phase(["SpinDown"], 0.8, "MinigunSpinDown")
    src = lambda n: {"name": n, "components": [{"type": "AudioSource", "output": "Mixers/MasterMixer/Weapons"}]}
    return {"name": name, "components": [comp], "children": [model_obj, src("ShootSource"), src("ReloadSource")]}


def bounds(nodes, lo, hi, offset=(0.0, 0.0)):
    """Widens lo/hi, the (y, z) bounds of the model's parts; a rotated part by its longest side."""
    for p in nodes:
        y, z = offset[0] + p.get("position", [0, 0, 0])[1], offset[1] + p.get("position", [0, 0, 0])[2]
        if p.get("components"):
            size = p["components"][0].get("size", [0, 0, 0])
            half_y = size[1] / 2
            half_z = (max(size) if p.get("rotation") else size[2]) / 2
            lo[0], lo[1] = min(lo[0], y - half_y), min(lo[1], z - half_z)
            hi[0], hi[1] = max(hi[0], y + half_y), max(hi[1], z + half_z)
        bounds(p.get("children", []), lo, hi, (y, z))


def preview(name):
    """The armory's turning figure of a weapon: its model alone, side on, centred and scaled to about 0.9 m."""
    parts, _ = model(name)
    lo, hi = [1e9, 1e9], [-1e9, -1e9]
    bounds(parts, lo, hi)
    scale = round(0.9 / max(hi[1] - lo[1], 0.3), 3)
    centre = [0, -round((lo[0] + hi[0]) / 2, 4), -round((lo[1] + hi[1]) / 2, 4)]
    return {"name": name + "Preview", "children": [{
        "name": "Model", "rotation": [0, 90, 0], "scale": [scale, scale, scale],
        "children": [{"name": "Centre", "position": centre, "children": parts}]}]}


def dump(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for name, w in WEAPONS.items():
        dump("Books/WeaponParams/%s.json" % name, book_entry(name, w))
        dump("Weapons/%s.json" % name, template(name, w))
        dump("Weapons/Preview/%s.json" % name, preview(name))
        for cname, c in clips_for(name, w).items():
            dump("Animations/Weapons/%s/%s.json" % (name, cname), c)
    print("%d weapons written below %s" % (len(WEAPONS), os.path.normpath(ROOT)))


if __name__ == "__main__":
    main()
