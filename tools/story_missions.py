#!/usr/bin/env python3
"""Writes the story missions 11 to 100 of the mission book from the campaign table below.

The campaign runs through the eleven playable environments in nine chapters of ten missions; task
sizes, side tasks and rewards grow with the mission number. Missions 1 to 10 (the first chapter) are
authored by hand and left alone. Run it after changing the table, then `dreadlane check`.

Usage: story_missions.py [--out DIR]   (default assets/Resources/Books/Mission)
"""
import argparse
import json
import os
import re

# Chapters: environments played in turn, the speaker of the briefings.
CHAPTERS = [
    (11, ["CityGreen", "CityRain"], "Leader"),
    (21, ["ForestBlue", "ForestSecond"], "GirlBlonde"),
    (31, ["IndustrialEvening", "IndustrialRain"], "ManWithGun"),
    (41, ["IndustrialNight", "CityNight"], "Leader"),
    (51, ["BridgesDay", "StreetsRain"], "GirlBrunete"),
    (61, ["SubwayA", "CityNight"], "Science"),
    (71, ["ForestSecond", "ForestBlue", "CityGreen"], "GirlBlonde"),
    (81, ["StreetsRain", "IndustrialRain", "IndustrialEvening"], "ManWithGun"),
    (91, ["CityRain", "BridgesDay", "SubwayA"], "Leader"),
]

# The main task of each slot of a chapter (slot 0 to 9), with its size at mission 11 and at 100.
# The sizes at 100 are what a good run with the kit of that point reaches in about two minutes on
# the street (measured with `dreadlane balance`): the later streets are crowded enough that the
# campaign grows harder through them, not through ever longer tasks.
# Z: a weapon (kills with it, imposed as the first weapon) or a kind to destroy.
MAIN = [
    ("KillNZombiesUseZWeapon", 30, 45, ""),
    ("WalkNMeters", 450, 750, ""),
    ("TakeNAmmoBoxes", 3, 4, ""),
    ("GiveNDamage", 3000, 8000, ""),
    ("RunToCarNDistance", 500, 700, ""),
    ("UseShelterNCount", 2, 3, ""),
    ("SurviveInFog", 350, 700, ""),
    ("DoubleKillsN", 1, 2, ""),
    ("BlowNZombies", 4, 10, ""),
    ("KillNZombiesUseZWeapon", 15, 30, "weapon"),
]
# Variants of some slots by chapter, so every kind is used and chapters differ.
VARIANT = {
    (1, 7): ("TrippleKillsN", 1, 1, ""),
    (3, 2): ("DestroyNByZType", 4, 10, "Barrel"),
    (4, 5): ("KillNZombiesFromShelters", 3, 6, ""),
    (5, 8): ("DestroyNByZType", 4, 8, "Fat"),
    (6, 2): ("KillNZombiesFromShelters", 4, 8, ""),
    (7, 7): ("TrippleKillsN", 1, 1, ""),
    (8, 3): ("DestroyNByZType", 10, 20, "Dog"),
}
# Kills of two or three zombies at once need a spread of pellets: those missions hand out shotguns,
# as the daily missions of double kills do.
MULTI_KILL_WEAPONS = ("Shotgun", "Jackhammer")
# Missions the bot lost every run of, eased on their own: a sparser street of mostly slow walkers
# (spawner) and the main task's size scaled.
EASED = {
    20: ("LongDistance", 0.7), 50: ("LongDistance", 0.6), 60: ("LongDistance", 0.7),
    61: ("LongDistance", 0.7), 69: ("Normal", 0.5),
    26: ("LongDistance", 0.7), 46: ("LongDistance", 0.7), 53: ("LongDistance", 0.75),
    56: ("LongDistance", 0.6), 73: ("LongDistance", 0.75), 76: ("LongDistance", 0.7),
    86: ("LongDistance", 0.7), 96: ("LongDistance", 0.7),
    28: ("LongDistance", 1.0), 38: ("LongDistance", 1.0), 58: ("LongDistance", 1.0),
    68: ("LongDistance", 1.0), 78: ("LongDistance", 1.0), 88: ("LongDistance", 1.0),
    98: ("LongDistance", 1.0),
}
# Eased missions that also hand out weapons, or are played at the walkers' own pace.
EASED_WEAPONS = {69: ("FnMag240G", "Jackhammer")}
EASED_CALM = {50}
# Eased missions whose chapter task moves to the side task, the slot's usual task taking the main one.
EASED_TO_SIDE = {73}
# Eased multi-kill missions: a rifle whose bullet goes through a row of walkers (a shotgun's pellets
# seldom finish two at once), and crowds of walkers across the street for it to line up.
EASED_MULTI_KILL_WEAPONS = ("AMrifle", "Jackhammer")
EASED_MULTI_KILL_CROWDS = [4, 8, 12, 16, 20, 24]
# Eased missions with scripted waves of their own (kind, count, lanes) at the same half blocks: the
# fat ones a destroy task asks for, walkers to shoot at from a shelter.
EASED_WAVES = {69: ("Fat", 1, "_X_"), 73: ("Man", 6, "XXX")}
# Aggressive missions (faster zombies that all come at once) ask for a fifth less.
AGGRESSIVE_EASE = 0.8
SIDE = [
    ("DestroyNByZType", 2, 8, "Barrel"),
    ("DoubleKillsN", 2, 6, ""),
    ("KillNZombiesUseZWeapon", 10, 50, ""),
    ("TakeNAmmoBoxes", 2, 6, ""),
    ("UseShelterNCount", 2, 6, ""),
    ("GiveNDamage", 1500, 9000, ""),
    ("KillNZombiesFromShelters", 3, 12, ""),
    ("WalkNMeters", 300, 900, ""),
    ("TrippleKillsN", 1, 3, ""),
    ("BlowNZombies", 2, 8, ""),
]
# Weapons imposed in missions of kills with a named weapon, by chapter.
WEAPONS = ["Shotgun", "Revolver", "DesertEagle", "Spas12", "Mac112X", "SMG", "RiffleOld", "M4", "ScarH"]
SECOND = ["Thumper", "Shotgun", "Glock2X", "SWesson", "Shotgun", "Jackhammer", "Spas12", "AKA", "Jackhammer"]
# Weapon boxes handed out on the street (first built-in wave of the mission), by mission.
BOXES = {14: "BoxSpas", 27: "BoxAKA", 38: "BoxFN", 46: "BoxSpas", 58: "BoxAKA", 66: "BoxMinigun",
         75: "BoxFN", 84: "BoxAKA", 93: "BoxMinigun", 99: "BoxFN"}
# Missions with scripted hordes (built-in waves of plain zombies across the street).
HORDES = {16, 24, 33, 42, 49, 55, 63, 70, 77, 86, 90, 95, 100}
BRIEF = {
    "KillNZombiesUseZWeapon": ["BriefKill1", "BriefKill2"],
    "WalkNMeters": ["WalkNMeters1", "WalkNMeters2"],
    "TakeNAmmoBoxes": ["BriefBoxes"],
    "GiveNDamage": ["BriefDamage"],
    "RunToCarNDistance": ["BriefCar1", "BriefCar2"],
    "UseShelterNCount": ["UseShelterNCount"],
    "SurviveInFog": ["BriefFog1", "BriefFog2"],
    "DoubleKillsN": ["BriefDoubleKills"],
    "TrippleKillsN": ["TrippleKillsN"],
    "BlowNZombies": ["BlowNZombies"],
    "DestroyNByZType": ["BriefDestroy"],  # replaced by the kind's own briefing below
    "KillNZombiesFromShelters": ["BriefShelterKills"],
}
WITH_WEAPON = "BriefKillWith"
# Missions of destroying a kind name it in their own words (the task's kind is stored untranslated).
DESTROY = {"Barrel": "BriefDestroyBarrel", "Fat": "BriefDestroyFat", "Dog": "BriefDestroyDog"}


def grow(lo, hi, n, whole=True):
    t = (n - 11) / 89.0
    v = lo + (hi - lo) * t
    if hi >= 1000:
        return int(round(v / 50.0)) * 50
    if hi >= 100:
        return int(round(v / 5.0)) * 5
    return int(round(v))


def wave(half_block, count, lanes, kind, depth):
    """A scripted wave: `lanes` marks the used thirds of the street (X) from left to right."""
    return {"HalfBlockIndex": half_block, "Count": count, "Left": lanes[0] == "X", "Center": lanes[1] == "X",
            "Right": lanes[2] == "X", "FieldObject": kind, "Depth": depth, "SameHalfBlock": False}


def spawner(n, ch):
    """The chapter's spawner: the plain one early, themed crowds later in the campaign."""
    if n in HORDES:
        return "WavesOriented" if ch < 6 else "WavesFatsAndDogs"
    themed = {2: "DogOriented", 3: "MoreBarrels", 5: "FatOriented", 7: "DogOriented", 8: "FatOriented"}
    if ch in themed and n % 3 == 0:
        return themed[ch]
    return "Normal"


def mission(n):
    ch = (n - 11) // 10
    slot = (n - 11) % 10
    first, envs, persone = CHAPTERS[ch]
    env = envs[slot % len(envs)]
    kind, lo, hi, z = VARIANT.get((ch, slot), MAIN[slot])
    side_override = None
    if n in EASED_TO_SIDE:
        side_override = (kind, lo, hi, z)
        kind, lo, hi, z = MAIN[slot]
    weapon_override = False
    w1, w2 = "Thumper", "Thumper"
    if z == "weapon":
        z = WEAPONS[ch]
        weapon_override = True
        w1, w2 = WEAPONS[ch], SECOND[ch]
    if kind in ("DoubleKillsN", "TrippleKillsN"):
        weapon_override = True
        w1, w2 = MULTI_KILL_WEAPONS
    if kind == "SurviveInFog" and env in ("CityNight", "IndustrialNight", "SubwayA"):
        env = "ForestSecond"  # fog is played in daylight
    if kind == "RunToCarNDistance" and ch in (4, 8):
        env = "BridgesDay"
    main_reward = 130 + (n - 10) * 6 + (25 if weapon_override else 0)
    skind, slo, shi, sz = SIDE[(slot + ch) % len(SIDE)]
    if skind == kind:
        skind, slo, shi, sz = SIDE[(slot + ch + 3) % len(SIDE)]
    if side_override:
        skind, slo, shi, sz = side_override
    side = {"MissionType": skind, "NeededN": grow(slo, shi, n), "NeededZ": sz,
            "Reward": int(main_reward * 0.3) // 5 * 5}
    aggressive = n >= 45 and n % 5 == 0
    desc_n = grow(lo, hi, n)
    if aggressive:
        desc_n = grow(lo * AGGRESSIVE_EASE, hi * AGGRESSIVE_EASE, n)
    spawner_name = spawner(n, ch)
    if n in EASED:
        spawner_name, scale = EASED[n]
        desc_n = max(1, int(round(desc_n * scale)))
        if kind in ("DoubleKillsN", "TrippleKillsN"):
            w1, w2 = EASED_MULTI_KILL_WEAPONS
        if n in EASED_WEAPONS:
            weapon_override = True
            w1, w2 = EASED_WEAPONS[n]
        if n in EASED_CALM:
            aggressive = False
    keys = BRIEF[kind]
    desc = WITH_WEAPON if weapon_override and z else keys[n % len(keys)]
    if kind == "DestroyNByZType" and z in DESTROY:
        desc = DESTROY[z]
    waves = []
    if n in BOXES:
        waves.append(wave(3, 1, "_X_", BOXES[n], "Forward"))
    if n in EASED and kind in ("DoubleKillsN", "TrippleKillsN"):
        for half_block in EASED_MULTI_KILL_CROWDS:
            waves.append(wave(half_block, 6, "XXX", "Man", "Forward"))
    if n in EASED_WAVES:
        wave_kind, wave_count, wave_lanes = EASED_WAVES[n]
        for half_block in EASED_MULTI_KILL_CROWDS:
            waves.append(wave(half_block, wave_count, wave_lanes, wave_kind, "Forward"))
    if n in HORDES:
        count = 4 + (n - 11) // 15
        for i, lanes in enumerate(["XXX", "X_X", "XXX"]):
            waves.append(wave(8 + i * 6, count, lanes, "Man", "Both"))
    return {
        "Persone": persone if slot != 4 else "Standart",
        "InsteadPersone": "Man",
        "Mission": {
            "Tasks": [{"MissionType": kind, "NeededN": desc_n, "NeededZ": z, "Reward": main_reward}],
            "SideTask": side,
            "Spawner": spawner_name,
            "Enviroment": env,
            "ZombieIsAggressive": aggressive,
            "RandomSeed": 100 + n,
            "DescKey": desc,
            "EndDescKey": "Mission%d" % n,
            "IsWeaponOverride": weapon_override,
            "Weapon1Override": w1,
            "Weapon2Override": w2,
            "SpawnObjects": [],
        },
        "PerfectRunReward": int(main_reward * 0.35) // 5 * 5,
        "BuiltInWaves": waves,
        "BlockPresetsInfo": [],
        "ComicPages": ["Comics/Mission%d/Page%d" % (n, p) for p in range(1, COMIC_PAGES.get(n, 0) + 1)],
    }


# Story missions that open with a comic and their page counts (the pages come from tools/make_comics.py).
COMIC_PAGES = {12: 3, 13: 3, 32: 3, 53: 3, 73: 3, 78: 3}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "Resources",
                                                    "Books", "Mission"))
    args = ap.parse_args()
    for n in range(11, 101):
        with open(os.path.join(args.out, "%d.json" % n), "w", encoding="utf-8") as f:
            m = mission(n)
            text = json.dumps(m, indent=1, ensure_ascii=False)
            # The comic pages stay on one line, as tools/make_comics.py writes them.
            text = re.sub(r'"ComicPages": \[[^\]]*\]', lambda _: '"ComicPages": ' + json.dumps(m["ComicPages"]), text)
            f.write(text + "\n")


if __name__ == "__main__":
    main()
