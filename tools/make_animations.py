#!/usr/bin/env python3
"""Writes the animation clips and controllers of the procedural figures and the camera bob into
assets/Resources/Animations/. Python standard library only; run from anywhere:
    python3 tools/make_animations.py
Clips animate the figure's parts by path (Head, Torso, ArmL, ArmR, LegL, LegR under the figure root,
as the "Figure" and "Zombie" builders make them) and the camera bob pivot ("CameraBob").
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Animations")


def curve(keys, loop=False):
    """keys: [(time, value)]; smooth (Catmull-Rom) tangents, flat at the ends unless looping."""
    out = []
    n = len(keys)
    for i, (t, v) in enumerate(keys):
        if 0 < i < n - 1:
            slope = (keys[i + 1][1] - keys[i - 1][1]) / (keys[i + 1][0] - keys[i - 1][0])
        elif loop and n > 2:
            length = keys[-1][0] - keys[0][0]
            prev_t, prev_v = keys[-2][0] - length, keys[-2][1]
            next_t, next_v = keys[1][0] + length, keys[1][1]
            slope = (next_v - prev_v) / (next_t - prev_t)
        else:
            slope = 0.0
        out.append([round(t, 4), round(v, 4), round(slope, 4), round(slope, 4)])
    return out


def swing(period, amplitude, phase=0.0, offset=0.0, steps=4):
    return [(period * i / steps, offset + amplitude * math.sin(2 * math.pi * (i / steps + phase))) for i in range(steps + 1)]


def binding(path, prop, keys, loop=False):
    return {"path": path, "property": prop, "curve": curve(keys, loop)}


# The figure's limbs have their origins at their joints (neck, shoulders, hips), so a swing is a
# rotation alone.
def limb(path, keys, kind, loop=False):
    """Rotation keys (time, degrees about X) of a limb turning about its joint."""
    return [binding(path, "localEulerAngles.x", keys, loop)]


def gait(name, period, leg, arm, bob, lean, zombie_arms):
    b = limb("LegL", swing(period, leg, 0, 0, 8), "leg", True) + limb("LegR", swing(period, leg, 0.5, 0, 8), "leg", True) + [
        binding("Torso", "localEulerAngles.x", [(0, lean), (period, lean)], True),
        binding("Torso", "localPosition.y", swing(period, bob, 0.25, 1.15, 8), True),
        binding("Head", "localPosition.y", swing(period, bob, 0.25, 1.47, 8), True),
    ]
    if zombie_arms:
        b += limb("ArmL", swing(period, arm, 0.25, -8, 8), "arm", True) + limb("ArmR", swing(period, arm, 0.75, -8, 8), "arm", True)
    else:
        b += [binding("ArmL", "localEulerAngles.x", swing(period, arm, 0.5), True),
              binding("ArmR", "localEulerAngles.x", swing(period, arm), True)]
    events = [{"time": 0.0, "function": "PlaySoundEffectByTag", "parameter": "Step"},
              {"time": round(period / 2, 4), "function": "PlaySoundEffectByTag", "parameter": "Step"}]
    return {"name": name, "length": period, "wrapMode": "Loop", "bindings": b, "events": events}


# ---------------------------------------------------------------------------------------------
# Zombie rigs. Every zombie figure is built at a standard size (a biped 1.8 m tall, a dog 0.7 m at the
# shoulder) and scaled as a whole, so one set of clips per rig fits every height. The head and the arms
# are not children of the torso: their positions follow the torso's lean here, so the figure bends as one.

def quat_from_euler(deg):
    """The engine's (glm's) quaternion from Euler degrees (x, y, z)."""
    hx, hy, hz = (math.radians(a) * 0.5 for a in deg)
    cx, cy, cz = math.cos(hx), math.cos(hy), math.cos(hz)
    sx, sy, sz = math.sin(hx), math.sin(hy), math.sin(hz)
    return (cx * cy * cz + sx * sy * sz, sx * cy * cz - cx * sy * sz,
            cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz)


def rotate(q, v):
    w, x, y, z = q
    # v' = v + 2w(u x v) + 2 u x (u x v)
    ux, uy, uz = x, y, z
    cx, cy, cz = uy * v[2] - uz * v[1], uz * v[0] - ux * v[2], ux * v[1] - uy * v[0]
    ccx, ccy, ccz = uy * cz - uz * cy, uz * cx - ux * cz, ux * cy - uy * cx
    return (v[0] + 2 * (w * cx + ccx), v[1] + 2 * (w * cy + ccy), v[2] + 2 * (w * cz + ccz))


class Rig:
    def __init__(self, name, quadruped=False, bulk=1.0):
        self.name, self.quadruped, self.bulk = name, quadruped, bulk
        if quadruped:
            self.torso = (0, 0.58, 0)
            self.head = (0, 0.72, 0.5)
            self.front = (0.12, 0.46, 0.36)   # ArmL/ArmR: the front legs
            self.hind = (0.12, 0.46, -0.36)   # LegL/LegR: the hind legs
        else:
            lift = 0.3 * (bulk - 1) * 0.25    # a bulky torso is taller, so neck and shoulders rise
            self.torso = (0, 1.15, 0)
            self.head = (0, 1.47 + lift, 0.02)
            self.shoulder = (0.25 * bulk + 0.06, 1.4 + lift * 0.8, 0)
            self.hip = (0.12, 0.84, 0)


# The channels of a pose (all default 0): torso lean (x, + forward), twist (y), roll (z); bob (torso up);
# drop (the whole figure down); fwd (the upper body forward); head pitch/yaw/roll on top of the torso;
# armL/armR (x: + down from reaching forward), armLz/armRz (spread); legL/legR (x: + backward),
# legLz/legRz; side (a dog's legs outwards).


def pose_bindings(rig, keys, loop):
    """keys: [(time, {channel: value})] -> bindings for the rig's parts."""
    times = [t for t, _ in keys]
    get = lambda p, c: p.get(c, 0.0)
    used = {c for _, p in keys for c in p if abs(p[c]) > 1e-9}
    tracks = {}

    def track(path, prop, values):
        tracks[(path, prop)] = list(zip(times, values))

    poses = [p for _, p in keys]
    tx, ty, tz = rig.torso
    tors = [(0, ty + get(p, "bob") - get(p, "drop"), tz + get(p, "fwd")) for p in poses]
    eul = [(get(p, "lean"), get(p, "twist"), get(p, "roll")) for p in poses]
    track("Torso", "localPosition.y", [t[1] for t in tors])
    if "fwd" in used:
        track("Torso", "localPosition.z", [t[2] for t in tors])
    for axis, c in ((0, "lean"), (1, "twist"), (2, "roll")):
        if c in used:
            track("Torso", "localEulerAngles." + "xyz"[axis], [e[axis] for e in eul])
    # The head rides on the top (biped) or the front (dog) of the body, and turns with it (a dog's half).
    hx, hy, hz = rig.head
    hp = [rotate(quat_from_euler(e), (hx - tx, hy - ty, hz - tz)) for e in eul]
    if not rig.quadruped and ("roll" in used or "twist" in used):
        track("Head", "localPosition.x", [t[0] + h[0] for t, h in zip(tors, hp)])
    track("Head", "localPosition.y", [t[1] + h[1] for t, h in zip(tors, hp)])
    track("Head", "localPosition.z", [t[2] + h[2] for t, h in zip(tors, hp)])
    share = 0.5 if rig.quadruped else 1
    for axis, c in ((0, "hp"), (1, "hy"), (2, "hr")):
        base = ("lean", "twist", "roll")[axis]
        if c in used or base in used:
            track("Head", "localEulerAngles." + "xyz"[axis], [get(p, base) * share + get(p, c) for p in poses])
    if rig.quadruped:
        for name, joint, x_c, z_c in (("ArmL", rig.front, "armL", "armLz"), ("ArmR", rig.front, "armR", "armRz"),
                                      ("LegL", rig.hind, "legL", "legLz"), ("LegR", rig.hind, "legR", "legRz")):
            sx = -joint[0] if name.endswith("L") else joint[0]
            pts = [rotate(quat_from_euler(e), (sx - tx, joint[1] - ty, joint[2] - tz)) for e in eul]
            track(name, "localPosition.y", [t[1] + q[1] for t, q in zip(tors, pts)])
            if "lean" in used or "fwd" in used:
                track(name, "localPosition.z", [t[2] + q[2] for t, q in zip(tors, pts)])
            if "roll" in used or "side" in used:
                track(name, "localPosition.x", [q[0] + get(p, "side") * (1 if name.endswith("R") else -1)
                                                for q, p in zip(pts, poses)])
            if x_c in used:
                track(name, "localEulerAngles.x", [get(p, x_c) for p in poses])
            if z_c in used:
                track(name, "localEulerAngles.z", [get(p, z_c) for p in poses])
    else:
        sx, sy, sz = rig.shoulder
        for name, side, x_c, z_c in (("ArmL", -1, "armL", "armLz"), ("ArmR", 1, "armR", "armRz")):
            pts = [rotate(quat_from_euler(e), (side * sx - tx, sy - ty, sz - tz)) for e in eul]
            if "roll" in used or "twist" in used:
                track(name, "localPosition.x", [t[0] + q[0] for t, q in zip(tors, pts)])
            track(name, "localPosition.y", [t[1] + q[1] for t, q in zip(tors, pts)])
            track(name, "localPosition.z", [t[2] + q[2] for t, q in zip(tors, pts)])
            # An arm turns with the torso's lean, plus its own swing.
            track(name, "localEulerAngles.x", [get(p, x_c) + 0.6 * get(p, "lean") for p in poses])
            if z_c in used or "roll" in used:
                track(name, "localEulerAngles.z", [get(p, z_c) + get(p, "roll") for p in poses])
            if "twist" in used:
                track(name, "localEulerAngles.y", [get(p, "twist") for p in poses])
        hxp, hyp, _ = rig.hip
        for name, x_c, z_c in (("LegL", "legL", "legLz"), ("LegR", "legR", "legRz")):
            if x_c in used:
                track(name, "localEulerAngles.x", [get(p, x_c) for p in poses])
            if z_c in used:
                track(name, "localEulerAngles.z", [get(p, z_c) for p in poses])
            if "drop" in used:
                track(name, "localPosition.y", [hyp - get(p, "drop") * 0.75 for p in poses])
    return [binding(path, prop, vals, loop) for (path, prop), vals in tracks.items()]


def clip(rig, name, length, wrap, keys, events=()):
    loop = wrap == "Loop"
    return {"name": name, "length": round(length, 4), "wrapMode": wrap,
            "bindings": pose_bindings(rig, keys, loop), "events": list(events)}


def ev(time, function, parameter=None):
    e = {"time": round(time, 4), "function": function}
    if parameter is not None:
        e["parameter"] = parameter
    return e


def cycle(period, steps, fn):
    """Loop keys: fn(phase 0..1) -> pose, sampled at `steps` points plus the closing key."""
    keys = [(period * i / steps, fn(i / steps)) for i in range(steps)]
    keys.append((period, fn(0.0)))
    return keys


def sin(phase, shift=0.0):
    return math.sin(2 * math.pi * (phase + shift))


# Move clips are authored for 1 m/s: the animator plays them at the enemy's speed (MoveSpeedMultiplier),
# so a clip's length is the distance one cycle (two steps) covers, and the feet keep pace with the body.
def biped_gait(rig, name, stride, leg, arm, bob, lean, limp=0.0, roll=0.0, arms_up=0.0, step_tag=None):
    def pose(ph):
        # A limp: the right leg drags (shorter swing, a dip as the weight lands on it).
        l_amp = leg
        r_amp = leg * (1 - limp)
        dip = limp * 0.05 * max(0.0, sin(ph, 0.5))
        return {"legL": l_amp * sin(ph), "legR": -r_amp * sin(ph),
                "bob": bob * abs(sin(ph, 0.25)) - bob * 0.5 - dip,
                "lean": lean + 2 * sin(ph, 0.25) * (1 if lean > 10 else 0.5),
                "roll": roll * sin(ph) + limp * 6 * sin(ph, 0.5),
                "twist": 4 * sin(ph),
                "armL": -arms_up + arm * sin(ph, 0.25), "armR": -arms_up + arm * sin(ph, 0.75),
                "armLz": -3.0, "armRz": 3.0, "hr": -roll * 0.5 * sin(ph) + limp * 8,
                "hp": 6 + 3 * sin(ph, 0.5)}
    events = [ev(0.0, "PlaySoundEffectByTag", step_tag), ev(stride / 2, "PlaySoundEffectByTag", step_tag)] if step_tag else []
    return clip(rig, name, stride, "Loop", cycle(stride, 8, pose), events)


def dog_gait(rig, name, stride, leg, bob, pitch):
    def pose(ph):
        return {"armL": leg * sin(ph), "armR": leg * sin(ph, 0.08), "legL": -leg * sin(ph, 0.1),
                "legR": -leg * sin(ph, 0.18), "bob": bob * sin(ph, 0.25), "lean": pitch * sin(ph, 0.25),
                "hp": -pitch * sin(ph, 0.25) * 1.5}
    return clip(rig, name, stride, "Loop", cycle(stride, 8, pose))


def biped_clips(rig, style):
    """style: 'walker', 'fat', 'stalker', 'witch', 'berserk', 'jumper'."""
    out = {}
    heavy = style in ("fat", "berserk")
    step = "Step" if heavy else None
    # Waiting: slumped, head hanging, a slow sway. Idle: upright, swaying, looking around.
    out["Wait"] = clip(rig, "Wait", 4.0, "Loop", cycle(4.0, 4, lambda ph: {
        "lean": 22 + 3 * sin(ph), "hp": 35, "hr": 10 * sin(ph, 0.25), "roll": 3 * sin(ph),
        "armL": 55 + 4 * sin(ph), "armR": 60 + 4 * sin(ph, 0.5), "bob": -0.04, "armLz": -4, "armRz": 6}))
    if style == "witch":
        # Crouched, sobbing: head in the hands, shoulders shaking.
        out["Wait"] = clip(rig, "Wait", 2.4, "Loop", cycle(2.4, 8, lambda ph: {
            "lean": 48, "drop": 0.45, "hp": 30, "armL": -40 + 6 * sin(ph * 3), "armR": -42 + 6 * sin(ph * 3, 0.2),
            "armLz": 18, "armRz": -18, "legL": -80, "legR": -75, "bob": 0.015 * sin(ph * 3)}))
    out["Idle"] = clip(rig, "Idle", 3.0, "Loop", cycle(3.0, 6, lambda ph: {
        "lean": 8 + 2 * sin(ph), "bob": 0.01 * sin(ph), "hy": 25 * sin(ph), "hr": 6 * sin(ph, 0.25),
        "armL": 15 + 5 * sin(ph, 0.5), "armR": 12 + 5 * sin(ph), "roll": 2 * sin(ph, 0.25)}))
    out["WakeUp"] = clip(rig, "WakeUp", 1.2, "Once", [
        (0.0, {"lean": 22, "hp": 35, "armL": 55, "armR": 60, "bob": -0.04}),
        (0.35, {"lean": -8, "hp": -30, "armL": -20, "armR": -15, "hr": 12}),
        (0.8, {"lean": 14, "hp": 10, "armL": -5, "armR": 0, "hr": -5}),
        (1.2, {"lean": 10, "hp": 6, "armL": 0, "armR": 0})],
        [ev(0.25, "PlaySoundEffectByTag", "Growl"), ev(1.2, "WakeUpEnded")])
    if style == "witch":
        out["WakeUp"] = clip(rig, "WakeUp", 1.4, "Once", [
            (0.0, {"lean": 48, "drop": 0.45, "hp": 30, "armL": -40, "armR": -42, "armLz": 18, "armRz": -18,
                   "legL": -80, "legR": -75}),
            (0.5, {"lean": -15, "drop": 0.05, "hp": -45, "armL": -80, "armR": -85, "armLz": -25, "armRz": 25}),
            (1.0, {"lean": 5, "hp": -20, "armL": -60, "armR": -60, "armLz": -20, "armRz": 20}),
            (1.4, {"lean": 12, "hp": 5, "armL": 0, "armR": 0})],
            [ev(0.2, "PlaySoundEffectByTag", "Scream"), ev(1.4, "WakeUpEnded")])
    if style == "walker":
        out["Move1"] = biped_gait(rig, "Shamble", 1.1, 24, 10, 0.04, 12)
        out["Move2"] = biped_gait(rig, "Lurch", 1.7, 42, 22, 0.07, 20, roll=4)
        out["Move3"] = biped_gait(rig, "Limp", 1.0, 22, 8, 0.04, 10, limp=0.6)
    elif style == "fat":
        out["Move1"] = biped_gait(rig, "Waddle", 0.9, 16, 6, 0.05, 4, roll=9, step_tag=step)
        out["Move2"] = biped_gait(rig, "WaddleFast", 1.1, 22, 10, 0.06, 8, roll=11, step_tag=step)
    elif style == "stalker":
        out["Move1"] = biped_gait(rig, "Sprint", 2.0, 50, 30, 0.07, 28, arms_up=-35)
        out["Move2"] = biped_gait(rig, "Lope", 2.3, 55, 34, 0.09, 32, roll=5, arms_up=-40)
    elif style == "witch":
        out["Move1"] = biped_gait(rig, "Stagger", 0.9, 20, 12, 0.03, 18, limp=0.3, roll=5)
    elif style == "berserk":
        out["Move1"] = biped_gait(rig, "Stomp", 1.6, 34, 16, 0.08, 14, roll=6, step_tag=step)
        # The charge plays at the walking rate (the view has one speed per life) while the berserk runs
        # about 2.7 times as fast (BaseMoveSpeeds 2.3, MoveSpecialSpeeds 5.5 to 7): a 2.6 m cycle is
        # authored as 0.96 so the feet keep pace.
        out["Charge"] = biped_gait(rig, "Charge", 0.96, 55, 10, 0.1, 34, arms_up=-25, step_tag=step)
        out["MoveEnded"] = clip(rig, "Skid", 0.8, "Once", [
            (0.0, {"lean": 34, "legL": -30, "legR": 25, "armL": -25, "armR": -25}),
            (0.25, {"lean": -12, "legL": -35, "legR": 10, "armL": -60, "armR": -55, "hp": -20, "drop": 0.08}),
            (0.55, {"lean": -4, "legL": -10, "legR": 5, "armL": -30, "armR": -30, "hp": -10, "drop": 0.03}),
            (0.8, {"lean": 8, "armL": 0, "armR": 0})],
            [ev(0.1, "PlaySoundEffectByTag", "Roar"), ev(0.8, "MoveEndedEnded")])
    elif style == "jumper":
        out["Move1"] = biped_gait(rig, "Scuttle", 1.6, 46, 30, 0.05, 30, arms_up=-10)
        # A leap of about 9 m at 7 m/s: 1.3 s in the air.
        out["Jump"] = clip(rig, "Leap", 1.3, "Once", [
            (0.0, {"lean": 30, "drop": 0.25, "legL": -50, "legR": -50, "armL": 30, "armR": 30}),
            (0.25, {"lean": 10, "legL": 30, "legR": 25, "armL": -110, "armR": -110}),
            (0.8, {"lean": 25, "legL": -40, "legR": -35, "armL": -80, "armR": -85, "hp": -20}),
            (1.3, {"lean": 30, "drop": 0.15, "legL": -20, "legR": -20, "armL": -40, "armR": -40})],
            [ev(0.05, "PlaySoundEffectByTag", "Scream")])
    # Attacks: the hit moment (AttackPlayer) where the blow lands.
    if style in ("fat", "berserk"):
        out["Attack1"] = clip(rig, "Smash", 1.1, "Loop", [
            (0.0, {"lean": 8, "armL": 0, "armR": 0}),
            (0.4, {"lean": -12, "armL": -120, "armR": -115, "hp": -15}),
            (0.55, {"lean": 32, "armL": 35, "armR": 40, "hp": 10, "drop": 0.05}),
            (1.1, {"lean": 8, "armL": 0, "armR": 0})],
            [ev(0.3, "PlaySoundEffectByTag", "Attack"), ev(0.55, "AttackPlayer"),
             ev(0.55, "PlaySoundEffectByTag", "Bite")])
        out["Attack2"] = clip(rig, "Shove", 1.0, "Loop", [
            (0.0, {"lean": 8, "armL": 0, "armR": 0}),
            (0.35, {"lean": -6, "twist": 25, "armL": -30, "armR": 10, "armRz": 30}),
            (0.5, {"lean": 20, "twist": -30, "armL": 20, "armR": -40, "armRz": -10, "fwd": 0.12}),
            (1.0, {"lean": 8, "armL": 0, "armR": 0})],
            [ev(0.3, "PlaySoundEffectByTag", "Attack"), ev(0.5, "AttackPlayer"),
             ev(0.5, "PlaySoundEffectByTag", "Bite")])
    else:
        out["Attack1"] = clip(rig, "Swipe", 0.9, "Loop", [
            (0.0, {"lean": 10, "armL": 0, "armR": 0}),
            (0.3, {"lean": -6, "twist": 20, "armL": -70, "armR": -30, "hp": -10}),
            (0.45, {"lean": 24, "twist": -25, "armL": 25, "armR": 5, "hp": 8}),
            (0.9, {"lean": 10, "armL": 0, "armR": 0})],
            [ev(0.3, "PlaySoundEffectByTag", "Attack"), ev(0.45, "AttackPlayer")])
        out["Attack2"] = clip(rig, "Lunge", 0.9, "Loop", [
            (0.0, {"lean": 10, "armL": 0, "armR": 0}),
            (0.25, {"lean": 0, "armL": -35, "armR": -40, "hp": -20, "armLz": -15, "armRz": 15}),
            (0.45, {"lean": 38, "fwd": 0.15, "armL": -10, "armR": -12, "hp": 20, "armLz": 10, "armRz": -10}),
            (0.9, {"lean": 10, "armL": 0, "armR": 0})],
            [ev(0.25, "PlaySoundEffectByTag", "Attack"), ev(0.45, "AttackPlayer"),
             ev(0.45, "PlaySoundEffectByTag", "Bite")])
    out["Hit"] = clip(rig, "Flinch", 0.4, "Once", [
        (0.0, {"lean": 10}), (0.08, {"lean": -22, "twist": 18, "hp": -30, "roll": -6, "armL": -35, "armR": -10}),
        (0.4, {"lean": 10})], [ev(0.4, "HitEnded")])
    # Deaths: forward with a twist to one side, and backwards.
    out["Dead1"] = clip(rig, "FallForward", 1.0, "ClampForever", [
        (0.0, {"lean": 10}),
        (0.3, {"lean": 35, "roll": 10, "legL": 20, "legR": 10, "drop": 0.2, "armL": -30, "armR": -20}),
        (0.65, {"lean": 86, "roll": 14, "legL": 82, "legR": 78, "drop": 0.78, "fwd": 0.5, "armL": -10, "armR": 10,
                "hr": 30}),
        (1.0, {"lean": 90, "roll": 12, "legL": 88, "legR": 86, "drop": 0.86, "fwd": 0.55, "armL": -5, "armR": 15,
               "hr": 40})],
        [ev(0.0, "PlaySoundEffectByTag", "Death"), ev(0.65, "PlaySoundEffectByTag", "Fall")])
    out["Dead2"] = clip(rig, "FallBack", 1.0, "ClampForever", [
        (0.0, {"lean": 10}),
        (0.25, {"lean": -20, "hp": -30, "armL": -80, "armR": -60, "drop": 0.1}),
        (0.65, {"lean": -84, "roll": -8, "legL": -70, "legR": -80, "drop": 0.78, "fwd": -0.45, "armL": -150,
                "armR": -120, "hp": -20}),
        (1.0, {"lean": -90, "roll": -6, "legL": -86, "legR": -88, "drop": 0.86, "fwd": -0.5, "armL": -160,
               "armR": -130, "hp": -10})],
        [ev(0.0, "PlaySoundEffectByTag", "Death"), ev(0.65, "PlaySoundEffectByTag", "Fall")])
    return out


def dog_clips(rig):
    out = {}
    lying = {"drop": 0.32, "armL": -80, "armR": -78, "legL": 80, "legR": 82, "hp": 10}
    out["Wait"] = clip(rig, "Lie", 3.0, "Loop", cycle(3.0, 4, lambda ph: dict(lying, bob=0.01 * sin(ph))))
    out["Idle"] = clip(rig, "Sniff", 2.0, "Loop", cycle(2.0, 6, lambda ph: {
        "hp": 25 + 12 * sin(ph * 2), "hy": 20 * sin(ph), "bob": 0.01 * sin(ph)}))
    out["WakeUp"] = clip(rig, "GetUp", 0.8, "Once", [
        (0.0, lying), (0.35, {"drop": 0.12, "armL": -20, "armR": -25, "legL": 50, "legR": 45, "hp": -25}),
        (0.8, {"hp": -10})], [ev(0.1, "PlaySoundEffectByTag", "Growl"), ev(0.8, "WakeUpEnded")])
    out["Move1"] = dog_gait(rig, "Trot", 1.4, 32, 0.03, 4)
    out["Move2"] = dog_gait(rig, "Gallop", 2.2, 48, 0.06, 9)
    out["Attack1"] = clip(rig, "Bite", 0.8, "Loop", [
        (0.0, {}), (0.25, {"lean": -14, "hp": -25, "legL": -20, "legR": -20, "bob": 0.06}),
        (0.4, {"lean": 12, "hp": 30, "fwd": 0.2, "armL": -35, "armR": -35, "bob": -0.04}), (0.8, {})],
        [ev(0.2, "PlaySoundEffectByTag", "Attack"), ev(0.4, "AttackPlayer"), ev(0.4, "PlaySoundEffectByTag", "Bite")])
    out["Attack2"] = clip(rig, "Maul", 0.9, "Loop", [
        (0.0, {}), (0.3, {"lean": -30, "bob": 0.15, "armL": -70, "armR": -65, "legL": 15, "legR": 15, "hp": -20}),
        (0.5, {"lean": 15, "fwd": 0.25, "armL": -20, "armR": -25, "hp": 25, "hy": 20}), (0.9, {})],
        [ev(0.2, "PlaySoundEffectByTag", "Attack"), ev(0.5, "AttackPlayer"), ev(0.5, "PlaySoundEffectByTag", "Bite")])
    out["Hit"] = clip(rig, "Yelp", 0.35, "Once", [
        (0.0, {}), (0.08, {"lean": -12, "twist": 20, "hp": -30, "drop": 0.04}), (0.35, {})], [ev(0.35, "HitEnded")])
    for key, side in (("Dead1", 1), ("Dead2", -1)):
        out[key] = clip(rig, "Roll" + ("Left" if side > 0 else "Right"), 0.8, "ClampForever", [
            (0.0, {}), (0.3, {"roll": 40 * side, "drop": 0.15, "hp": -20}),
            (0.8, {"roll": 88 * side, "drop": 0.36, "side": 0.1, "armLz": 70 * side, "armRz": 75 * side,
                   "legLz": 70 * side, "legRz": 72 * side, "hp": 10, "hr": 20 * side})],
            [ev(0.0, "PlaySoundEffectByTag", "Death"), ev(0.6, "PlaySoundEffectByTag", "Fall")])
    return out


# The enemy kinds' controllers: which rig and style, and which clip plays each trigger.
KINDS = {
    "Zombie": (Rig("Human"), "walker"),
    "ZombieFat": (Rig("Fat", bulk=1.75), "fat"),
    "ZombieStalker": (Rig("Human"), "stalker"),
    "ZombieWitch": (Rig("Human"), "witch"),
    "ZombieBerserk": (Rig("Berserk", bulk=1.35), "berserk"),
    "ZombieJumper": (Rig("Human"), "jumper"),
    "ZombieDog": (Rig("Dog", quadruped=True), "dog"),
}


def zombie_clips():
    out = {}
    for kind, (rig, style) in KINDS.items():
        for trigger, c in (dog_clips(rig) if style == "dog" else biped_clips(rig, style)).items():
            out["Zombies/%s/%s" % (kind, trigger)] = c
    return out


def clips():
    out = {}
    out["Figure/Idle"] = {"name": "Idle", "length": 2.0, "wrapMode": "Loop", "bindings": [
        binding("Torso", "localPosition.y", swing(2.0, 0.01, 0, 1.15), True),
        binding("Head", "localEulerAngles.z", swing(2.0, 4.0), True),
        binding("ArmL", "localEulerAngles.x", swing(2.0, 3.0, 0.5), True),
        binding("ArmR", "localEulerAngles.x", swing(2.0, 3.0), True)]}
    out["Figure/Walk"] = gait("Walk", 1.1, 28, 12, 0.03, 8, True)
    out["Figure/Run"] = gait("Run", 0.6, 45, 20, 0.06, 18, True)
    out["Figure/WalkHuman"] = gait("WalkHuman", 1.0, 25, 25, 0.03, 2, False)
    out["Figure/Jump"] = {"name": "Jump", "length": 0.8, "wrapMode": "Once", "bindings":
        limb("LegL", [(0, 0), (0.2, -40), (0.6, -30), (0.8, 0)], "leg") +
        limb("LegR", [(0, 0), (0.2, -35), (0.6, -25), (0.8, 0)], "leg") +
        limb("ArmL", [(0, 0), (0.3, -100), (0.8, -10)], "arm") +
        limb("ArmR", [(0, 0), (0.3, -100), (0.8, -10)], "arm")}
    out.update(zombie_clips())
    out["Camera/CameraRun"] = {"name": "CameraRun", "length": 0.6, "wrapMode": "Loop", "bindings": [
        binding("CameraBob", "localPosition.y", swing(0.6, 0.05, 0, 0, 8), True),
        binding("CameraBob", "localPosition.x", swing(1.2, 0.03, 0, 0, 8)[:5], True),
        binding("CameraBob", "localEulerAngles.z", swing(0.6, 0.6, 0.25), True)]}
    out["Camera/CameraRun"]["bindings"][1]["curve"] = curve(swing(0.6, 0.03, 0, 0, 8), True)
    out["Camera/CameraIdle"] = {"name": "CameraIdle", "length": 3.0, "wrapMode": "Loop", "bindings": [
        binding("CameraBob", "localPosition.y", swing(3.0, 0.015, 0, 0, 8), True),
        binding("CameraBob", "localPosition.x", [(0, 0), (3.0, 0)], True),
        binding("CameraBob", "localEulerAngles.z", [(0, 0), (3.0, 0)], True)]}
    return out


# Every trigger the enemy view may fire ("<state><variant>"); a kind's controller has a state for each
# clip it has, reached from any state by its trigger, mirrored by the "Mirror" bool.
TRIGGERS = ["Wait1", "Idle1", "WakeUp1", "Move1", "Move2", "Move3", "MoveEnded1", "MoveSpecial1", "Attack1",
            "Attack2", "Hit1", "Dead1", "Dead2", "Jump1"]


def kind_controller(kind):
    rig, style = KINDS[kind]
    have = dog_clips(rig) if style == "dog" else biped_clips(rig, style)
    names = {"Wait": "Wait1", "Idle": "Idle1", "WakeUp": "WakeUp1", "MoveEnded": "MoveEnded1",
             "Charge": "MoveSpecial1", "Jump": "Jump1", "Hit": "Hit1"}
    states = []
    for key in have:
        state = names.get(key, key)
        moving = key in ("Move1", "Move2", "Move3", "Charge")  # gaits play at the enemy's speed
        speeds = ["CommonSpeedMultiplier", "MoveSpeedMultiplier"] if moving else ["CommonSpeedMultiplier"]
        states.append({"name": state, "clip": "Animations/Zombies/%s/%s" % (kind, key), "speedParameters": speeds,
                       "mirrorParameter": "Mirror"})
    params = [{"name": t, "type": "Trigger"} for t in TRIGGERS]
    params += [{"name": "CommonSpeedMultiplier", "type": "Float", "default": 1},
               {"name": "MoveSpeedMultiplier", "type": "Float", "default": 1},
               {"name": "Mirror", "type": "Bool", "default": False}]
    transitions = [{"from": "Any", "to": st["name"], "duration": 0.2 if st["name"].startswith("Dead") else 0.15,
                    "conditions": [{"parameter": st["name"]}]} for st in states]
    return {"parameters": params, "defaultState": "Wait1", "states": states, "transitions": transitions}


def write(rel, data):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for rel, clip in clips().items():
        write(rel, clip)
    for kind in KINDS:
        write("Controllers/" + kind, kind_controller(kind))
    print("animations written to", os.path.normpath(ROOT))


if __name__ == "__main__":
    main()
