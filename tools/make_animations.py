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
    out["Figure/Attack"] = {"name": "Attack", "length": 0.9, "wrapMode": "Loop", "bindings":
        limb("ArmL", [(0, -10), (0.3, -70), (0.45, 20), (0.9, -10)], "arm", True) +
        limb("ArmR", [(0, -10), (0.35, -75), (0.5, 25), (0.9, -10)], "arm", True) + [
        binding("Torso", "localEulerAngles.x", [(0, 5), (0.3, -10), (0.45, 20), (0.9, 5)], True)],
        "events": [{"time": 0.45, "function": "AttackPlayer"},
                   {"time": 0.3, "function": "PlaySoundEffectByTag", "parameter": "Attack"}]}
    out["Figure/Hit"] = {"name": "Hit", "length": 0.35, "wrapMode": "Once", "bindings": [
        binding("Torso", "localEulerAngles.x", [(0, 0), (0.1, -25), (0.35, 0)]),
        binding("Head", "localEulerAngles.x", [(0, 0), (0.08, -30), (0.35, 0)])],
        "events": [{"time": 0.35, "function": "HitEnded"}]}
    out["Figure/WakeUp"] = {"name": "WakeUp", "length": 1.2, "wrapMode": "Once", "bindings": [
        binding("Torso", "localEulerAngles.x", [(0, 60), (0.8, 10), (1.2, 5)]),
        binding("Head", "localEulerAngles.x", [(0, 50), (0.9, -10), (1.2, 0)]),
        ] + limb("ArmL", [(0, 30), (1.2, -10)], "arm") + limb("ArmR", [(0, 35), (1.2, -10)], "arm"),
        "events": [{"time": 0.2, "function": "PlaySoundEffectByTag", "parameter": "Growl"},
                   {"time": 1.2, "function": "WakeUpEnded"}]}
    out["Figure/MoveEnded"] = {"name": "MoveEnded", "length": 0.8, "wrapMode": "Once", "bindings": [
        binding("Torso", "localEulerAngles.x", [(0, 15), (0.4, -5), (0.8, 0)])],
        "events": [{"time": 0.8, "function": "MoveEndedEnded"}]}
    out["Figure/Jump"] = {"name": "Jump", "length": 0.8, "wrapMode": "Once", "bindings":
        limb("LegL", [(0, 0), (0.2, -40), (0.6, -30), (0.8, 0)], "leg") +
        limb("LegR", [(0, 0), (0.2, -35), (0.6, -25), (0.8, 0)], "leg") +
        limb("ArmL", [(0, 0), (0.3, -100), (0.8, -10)], "arm") +
        limb("ArmR", [(0, 0), (0.3, -100), (0.8, -10)], "arm")}
    for variant, side in (("Death", 1), ("DeathBack", -1)):
        out["Figure/" + variant] = {"name": variant, "length": 1.0, "wrapMode": "ClampForever", "bindings": [
            binding("Torso", "localEulerAngles.x", [(0, 0), (0.6, 80 * side), (1.0, 85 * side)]),
            binding("Torso", "localPosition.y", [(0, 1.15), (0.6, 0.35), (1.0, 0.2)]),
            binding("Head", "localPosition.y", [(0, 1.47), (0.6, 0.38), (1.0, 0.22)]),
            binding("Head", "localPosition.z", [(0, 0.02), (0.6, 0.45 * side), (1.0, 0.5 * side)]),
            binding("LegL", "localEulerAngles.x", [(0, 0), (0.6, 70 * side), (1.0, 85 * side)]),
            binding("LegR", "localEulerAngles.x", [(0, 0), (0.6, 75 * side), (1.0, 88 * side)]),
            binding("LegL", "localPosition.y", [(0, 0.84), (0.6, 0.25), (1.0, 0.12)]),
            binding("LegR", "localPosition.y", [(0, 0.84), (0.6, 0.25), (1.0, 0.12)])],
            "events": [{"time": 0.0, "function": "PlaySoundEffectByTag", "parameter": "Death"}]}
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


def controller():
    triggers = []
    states = []
    speed = ["CommonSpeedMultiplier"]
    move_speed = ["CommonSpeedMultiplier", "MoveSpeedMultiplier"]

    def add(name, clip, speeds):
        triggers.append(name)
        states.append({"name": name, "clip": "Animations/Figure/" + clip, "speedParameters": speeds})

    add("Wait1", "Idle", speed)
    add("Idle1", "Idle", speed)
    add("WakeUp1", "WakeUp", speed)
    add("Move1", "Walk", move_speed)
    add("Move2", "Run", move_speed)
    add("Move3", "Walk", move_speed)
    add("MoveEnded1", "MoveEnded", speed)
    add("MoveSpecial1", "Run", move_speed)
    add("Attack1", "Attack", speed)
    add("Attack2", "Attack", speed)
    add("Hit1", "Hit", speed)
    add("Dead1", "Death", speed)
    add("Dead2", "DeathBack", speed)
    add("Jump1", "Jump", speed)
    params = [{"name": t, "type": "Trigger"} for t in triggers]
    params += [{"name": "CommonSpeedMultiplier", "type": "Float", "default": 1},
               {"name": "MoveSpeedMultiplier", "type": "Float", "default": 1},
               {"name": "Mirror", "type": "Bool", "default": False}]
    transitions = [{"from": "Any", "to": t, "duration": 0.15, "conditions": [{"parameter": t}]} for t in triggers]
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
    write("Controllers/Zombie", controller())
    print("animations written to", os.path.normpath(ROOT))


if __name__ == "__main__":
    main()
