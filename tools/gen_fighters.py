#!/usr/bin/env python3
"""Writes the fighters' power-level records, assets/CharacterInfo/*.json.

Base records hold what every fighter shares (timings, sounds, effects, hit records):
  CharacterInfo/Base/Standard       the first power level
  CharacterInfo/Base/Level2..Level4 each extends the one before and hits harder
Every power level named in the fighter table's `level_data` gets a record that extends the base of
its level and sets its own statistics. They grow with the level and differ by fighter; the
differences come from a hash of the fighter's name, so the output is the same on every run.

  tools/gen_fighters.py                 write into assets/CharacterInfo
  tools/gen_fighters.py --out DIR       write into DIR
  tools/gen_fighters.py --check         exit 1 when assets/CharacterInfo differs from the output
"""
import argparse
import hashlib
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TABLE = ROOT / "assets" / "DataTable" / "ConfigFighter.json"
DEFAULT_OUT = ROOT / "assets" / "CharacterInfo"
MAX_LEVEL = 4
COMBO_STEPS = 4

# Fighters whose records carry the permanent extra effect of their ultimate form.
ULTRA_NAMES = {"DARO UT": "Ultra Tesk Daro", "VELKO UT": "Ultra Tesk Velko"}
ULTIMATE_KINDS = ["", "S1", "S2", "S3"]

SOUND_NAMES = [
    "TELEPORT", "KI_CHARGE_START", "KI_CHARGE_LOOP", "JUMP", "ATK_1", "ATK_2", "ATK_3", "HIT_1",
    "HIT_2", "HIT_3", "HIT_4", "HIT_5", "NORMAL_SKILL", "FINAL_SKILL_CHARGE", "FINAL_SKILL_LAUNCH",
    "TRANSFORM", "COUNTER", "GROUND_SMASH",
]


def spawn(template, time_create, offset, auto_destroy=True):
    return {"template": template, "timeCreate": time_create, "offset": offset, "isAutoDestroy": auto_destroy}


# Impact effects. Offsets below are in body space, world units: the body is 9 x 28 around the
# fighter's root, so x 8 is just in front of the chest and y 4 is at shoulder height.
LIGHT_FLASH = "Effects/Fighter/HitFlash"
HEAVY_FLASH = "Effects/Fighter/HitFlashHeavy"
KI_IMPACT = "Effects/Skills/KiImpact"
HAND = [8.0, 4.0, 0.0]          # where ki shots and their muzzle flash leave the hand
BEAM_HANDS = [9.0, 3.0, 0.0]    # both hands pushed forward for a beam
ABOVE_HEAD = [4.0, 26.0, 0.0]   # the orb is raised over the head, low enough to meet a body
BODY_CENTRE = [0.0, 0.0, 0.0]
# Which impact a record shows: the ki blast its own burst, a record no attack selects none, the
# others a light flash for a normal reaction and a heavy one for hard and guard-breaking hits.
HIT_FX = {"NORMAL_MOVE": KI_IMPACT, "SUPER_ATK_2": ""}


def hit_fx(index, hit_type):
    if index in HIT_FX:
        return HIT_FX[index]
    return LIGHT_FLASH if hit_type == "Normal" else HEAVY_FLASH


def hit(index, hit_type, direction, dame, sound, push, friction, stun, move, counter=True, breaks=False):
    fx = hit_fx(index, hit_type)
    return {
        "index": index, "hitType": hit_type, "hitDirection": direction, "dame": dame, "hitFx": fx,
        "hitSound": sound, "pushForce": push, "friction": friction, "stunTime": stun, "moveTime": move,
        "canCounter": counter, "canBreakBlock": breaks,
    }


# (index, type, direction, base damage, sound, push force, friction, stun time, move time, counter, breaks)
HITS = [
    ("ATK_COMBO_1", "Normal", "Horizontal", 20, "HIT_1", 120, 10, 0.30, 0.10, True, False),
    ("ATK_COMBO_2", "Normal", "Horizontal", 22, "HIT_2", 140, 10, 0.30, 0.10, True, False),
    ("ATK_COMBO_3", "Normal", "Vertical", 25, "HIT_3", 160, 10, 0.35, 0.12, True, False),
    ("ATK_COMBO_4", "Hard", "Horizontal", 35, "HIT_4", 900, 4, 0.80, 0.40, True, False),
    ("NORMAL_MOVE", "Normal", "Horizontal", 15, "HIT_2", 100, 10, 0.25, 0.08, False, False),
    ("ULTIMATE_MOVE_0", "Hard", "Horizontal", 180, "HIT_5", 1100, 3, 1.20, 0.50, False, True),
    ("SUPER_ATK_1", "Hard", "Horizontal", 45, "HIT_4", 1000, 4, 0.90, 0.40, True, False),
    ("SUPER_ATK_2", "Hard", "Vertical", 45, "HIT_4", 1000, 4, 0.90, 0.40, True, False),
    ("SUPER_ATK_PUSH", "Normal", "Horizontal", 20, "HIT_3", 40, 10, 0.50, 0.10, False, False),
    ("DASH_ATK", "Hard", "Vertical", 40, "HIT_4", 950, 4, 0.85, 0.40, True, False),
    ("COUNTER", "Hard", "Horizontal", 50, "HIT_5", 1000, 4, 0.90, 0.40, False, True),
    ("COUNTER_ATK", "Broken", "Horizontal", 30, "HIT_3", 600, 5, 0.60, 0.30, False, True),
    ("ULTIMATE_MOVE_1", "Normal", "None", 6, "HIT_1", 40, 10, 0.15, 0.05, False, True),
    ("ULTIMATE_MOVE_LOSE", "Hard", "Horizontal", 120, "HIT_5", 1200, 3, 1.20, 0.50, False, True),
]


def hit_list(power):
    """The hit records with damage scaled by power (1.0 at the first level)."""
    return [hit(i, t, d, round(dame * power), s, p, f, st, mv, c, b) for (i, t, d, dame, s, p, f, st, mv, c, b) in HITS]


def standard_base():
    return {
        "fighterName": "Fighter",
        "AvataName": "",
        "animatorController": "default",
        "maxHP": 1000,
        "def": 0,
        "maxKI": 100.0,
        "moveSpd": [300.0, 260.0],
        "kiColor": [1.0, 1.0, 1.0, 1.0],
        "ghostColor": [0.45, 0.75, 1.0, 0.55],
        "normalMoveData": {
            "projectile": spawn("Skills/Projectiles/KiBlast", 0.15, HAND),
            "particleFx": spawn("Effects/Skills/KiMuzzle", 0.12, HAND),
            "endTime": 0.45,
            "kiCost": 5.0,
        },
        "ultimateMoveData": {
            "projectile": spawn("Skills/Ultimates/Beam", 1.6, BEAM_HANDS, False),
            # Looping auras: the ultimate state keeps them and returns them when it ends.
            "prepareFx": [spawn("Effects/Fighter/TransformAura", 0.0, BODY_CENTRE, False)],
            "auraFx": [spawn("Effects/Fighter/KiAura", 0.5, BODY_CENTRE, False)],
            "endTime": 3.5,
            "chargeEnergyTime": 1.5,
            "pushSpeed": 40.0,
            "kiCost": 60.0,
            "animationName": "Skill_Ultimate_1",
            "isShowAura": True,
        },
        "ultimateMoveS1Data": {
            "projectile": spawn("Skills/Ultimates/ChargedBeam", 1.8, BEAM_HANDS, False),
            "endTime": 4.0,
            "chargeEnergyTime": 1.8,
            "pushSpeed": 40.0,
            "animationName": "Skill_Ultimate_1",
            "kiCost": 70.0,
            "isShowAura": True,
        },
        "ultimateMoveS2Data": {
            "projectile": spawn("Skills/Ultimates/KiBarrage", 0.8, HAND),
            "endTime": 2.6,
            "chargeEnergyTime": 1.0,
            "pushSpeed": 0.0,
            "animationName": "Skill_Ultimate_1",
            "kiCost": 60.0,
            "isShowAura": False,
            "numProjectile": 16,
            "randomPos": True,
            "chargeAuraTemplate": spawn("Effects/Fighter/KiAura", 0.0, BODY_CENTRE, False),
        },
        # A ring of ki blasts bursting out of the body; only two of them can land, so it costs less.
        "ultimateMoveS3Data": {
            "projectile": spawn("Skills/Ultimates/KiRing", 1.2, BODY_CENTRE),
            "endTime": 2.4,
            "chargeEnergyTime": 1.2,
            "pushSpeed": 0.0,
            "animationName": "Skill_Ultimate_1",
            "kiCost": 45.0,
            "isShowAura": False,
            "numProjectile": 12,
            "chargeAuraTemplate": spawn("Effects/Fighter/TransformAura", 0.0, BODY_CENTRE, False),
        },
        "superMoveData": {
            "pushSound": "TELEPORT",
            "atkSound": "ATK_3",
            "moveTime": 0.25,
            "endMoveTime": 0.6,
            "endAtkTime": 0.8,
            "spdMax": 1400.0,
            "friction": 6.0,
        },
        "chargeEnergyData": {"recoverySpd": 25.0, "waitTime": 0.3, "tranformTime": 2.0},
        "atkData": [
            {"spdMax": 420.0, "atkSound": "ATK_1", "friction": 2400.0, "moveTime": 0.10, "endTime": 0.40,
             "changeTime": 0.22},
            {"spdMax": 420.0, "atkSound": "ATK_2", "friction": 2400.0, "moveTime": 0.10, "endTime": 0.40,
             "changeTime": 0.22},
            {"spdMax": 480.0, "atkSound": "ATK_1", "friction": 2400.0, "moveTime": 0.12, "endTime": 0.45,
             "changeTime": 0.25},
            {"spdMax": 560.0, "atkSound": "ATK_3", "friction": 2200.0, "moveTime": 0.15, "endTime": 0.60,
             "changeTime": 0.40},
        ],
        "counterStateData": {
            "spd": 900.0,
            "moveTime": 0.15,
            "friction": 0.85,
            "endTime": 0.6,
            "counterTime": 0.9,
            "projectile": [spawn("Skills/Projectiles/CounterKi", 0.3, HAND)],
            # The flash of the guard that turns into the strike-back.
            "particleFx": [spawn("Effects/Fighter/GuardSpark", 0.05, [4.0, 4.0, 0.0])],
        },
        "dashStateData": {"waitTime": 0.2, "changeTime": 0.35, "endTime": 0.5, "kiCost": 10.0},
        "hitDataList": hit_list(1.0),
        "soundData": [
            {"soundIndex": name, "clip": "Sounds/Fighters/Common/" + name.lower(), "volume": 0.8,
             "pitch": 1.0, "isLoop": name == "KI_CHARGE_LOOP"}
            for name in SOUND_NAMES
        ],
        "ultimateCustom": "",
        "comboAttackList": [""] * COMBO_STEPS,
    }


# The default kind launches one of two projectiles, chosen per fighter: the straight beam, or the
# slow orb raised over the head (it needs longer to reach and grind through the opponent).
ORB_ULTIMATE = {
    "projectile": spawn("Skills/Ultimates/KiOrb", 1.4, ABOVE_HEAD, False),
    "endTime": 4.8,
}


def level_power(level):
    return 1.0 + 0.3 * (level - 1)


def level_base(level):
    """Base/LevelN: what changes for everyone at that level, over the level below."""
    power = level_power(level)
    return {
        "extends": base_path(level - 1),
        "maxHP": 1000 + 250 * (level - 1),
        "def": 5 * (level - 1),
        "maxKI": 100.0 + 20.0 * (level - 1),
        "chargeEnergyData": {"recoverySpd": 25.0 + 5.0 * (level - 1)},
        "superMoveData": {"spdMax": 1400.0 + 100.0 * (level - 1)},
        "hitDataList": hit_list(power),
    }


def base_path(level):
    return "CharacterInfo/Base/Standard" if level <= 1 else "CharacterInfo/Base/Level%d" % level


def traits(name):
    """Deterministic per-fighter numbers in 0..1, from the fighter's name."""
    digest = hashlib.sha256(name.encode("utf-8")).digest()
    return [b / 255.0 for b in digest]


def round_to(value, step):
    return int(round(value / step) * step)


def fighter_level(record, level_name, level, level_count):
    name = record["name"]
    t = traits(name)
    hp_factor = 0.9 + 0.25 * t[0]
    power = level_power(level) * (0.95 + 0.1 * t[1])
    hue = [0.3 + 0.7 * t[2], 0.3 + 0.7 * t[3], 0.3 + 0.7 * t[4]]
    # Some fighters keep their look between the first two levels.
    same_skin_at_two = t[5] < 0.25
    skin = record["skin_name"] if level == 1 or (level == 2 and same_skin_at_two) else "%s_lv%d" % (
        record["skin_name"], level)
    kind = ULTIMATE_KINDS[(int(t[6] * 255) + level - 1) % len(ULTIMATE_KINDS)]
    out = {
        "extends": base_path(level),
        "fighterName": ULTRA_NAMES.get(name, record["display_name"]),
        "AvataName": record["image"],
        "animatorController": skin,
        "maxHP": round_to((1000 + 250 * (level - 1)) * hp_factor, 10),
        "def": 5 * (level - 1) + int(t[7] * 5),
        "maxKI": float(100 + 20 * (level - 1) + round_to(t[8] * 20, 5)),
        "moveSpd": [float(round_to(280 + 60 * t[9] + 20 * (level - 1), 5)),
                    float(round_to(240 + 60 * t[10] + 20 * (level - 1), 5))],
        "kiColor": [round(c, 3) for c in hue] + [1.0],
        "ghostColor": [round(c, 3) for c in hue] + [0.55],
        "normalMoveData": {"kiCost": float(4 + int(t[11] * 4))},
        "dashStateData": {"kiCost": float(8 + int(t[12] * 6))},
        "chargeEnergyData": {"recoverySpd": round(25.0 + 5.0 * (level - 1) + 10.0 * t[13], 1)},
        "hitDataList": hit_list(power),
        "ultimateCustom": kind,
    }
    ultimate = dict(ORB_ULTIMATE) if t[14] < 0.5 else {}
    if level == level_count and level_count > 1:
        # The last form shows its aura during the ultimate whatever its kind.
        ultimate["isShowAura"] = True
    if ultimate:
        out["ultimateMoveData"] = ultimate
    return out


def generate():
    """{relative path: document} of every record."""
    table = json.loads(TABLE.read_text(encoding="utf-8"))
    files = {"Base/Standard.json": standard_base()}
    for level in range(2, MAX_LEVEL + 1):
        files["Base/Level%d.json" % level] = level_base(level)
    for record in table["records"]:
        names = [n for n in record["level_data"].split(",")]
        if len(names) > MAX_LEVEL:
            raise SystemExit("%s: %d power levels, at most %d supported" % (record["name"], len(names), MAX_LEVEL))
        for i, level_name in enumerate(names, start=1):
            files[level_name + ".json"] = fighter_level(record, level_name, i, len(names))
    return files


NUMBER_ARRAY = re.compile(r"\[\s+([-0-9.eE,\s]+?)\s+\]")


def render(document):
    """Two-space JSON with short number lists (vectors, colours) kept on one line."""
    text = json.dumps(document, indent=2, ensure_ascii=False)
    text = NUMBER_ARRAY.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    return text + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="folder to write into")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    files = generate()
    if args.check:
        stale = []
        for rel, document in sorted(files.items()):
            path = args.out / rel
            if not path.is_file() or path.read_text(encoding="utf-8") != render(document):
                stale.append(rel)
        extra = sorted(str(p.relative_to(args.out)) for p in args.out.rglob("*.json")
                       if str(p.relative_to(args.out)) not in files) if args.out.is_dir() else []
        for rel in stale:
            print("out of date: %s" % rel)
        for rel in extra:
            print("not generated: %s" % rel)
        if stale or extra:
            print("run tools/gen_fighters.py to update %s" % args.out)
            return 1
        print("%d records up to date" % len(files))
        return 0
    for rel, document in files.items():
        path = args.out / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(render(document), encoding="utf-8")
    print("wrote %d records to %s" % (len(files), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
