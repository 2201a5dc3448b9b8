#!/usr/bin/env python3
"""Writes the fighters' two bodies: assets/Skeletons/Fighter_Standard.json and
assets/Skeletons/Fighter_Alt.json.

A fighter is drawn on the standard body, or on the alternative (taller, bulkier, with cape and
tail slots) when its row in the fighter table has a non-zero skin_texture_id. Both files carry
the same skins and animations, so any skin works on either body:

- a skin for every skin_name of assets/DataTable/ConfigFighter.json and every animatorController
  of assets/CharacterInfo/**/*.json; colours, hair and accessories come from a hash of the
  fighter's name, and a power level ("<name>_lv2", ...) keeps the look of its fighter but gets
  glowing, longer hair and a stronger aura;
- every animation the fight plays by index, the menu idles "idle_1_1" and "idle_2_1", and the
  ultimate's "Skill_Ultimate_1", with "Hit" events on the frames where a melee strike lands.
  Only the animations whose index selects a hit record carry "Hit" (the animator logs one raised
  under any other index); ki releases are marked with "Release", which the animator ignores.

Poses are authored as world angles (degrees, 0 = facing direction, 90 = up) on a figure that
faces +x with its feet on y = 0; the generator turns them into the runtime's bone-local offsets.

Run from anywhere:
  tools/gen_skeletons.py              write assets/Skeletons/Fighter_*.json
  tools/gen_skeletons.py --out DIR    write into DIR
  tools/gen_skeletons.py --check      exit 1 when the files on disk differ from the output
"""

import argparse
import glob
import json
import math
import os
import random
import re
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

# ---------------------------------------------------------------------------------------------
# Bodies

STANDARD = {
    "file": "Fighter_Standard",
    "spine": 0.34, "chest": 0.34, "neck": 0.09, "headR": 0.165,
    "upperArm": 0.31, "lowerArm": 0.29, "hand": 0.06,
    "thigh": 0.44, "shin": 0.44, "foot": 0.14,
    "girth": 1.0, "chestWidth": 0.13, "waist": 0.085, "stance": 0.2,
    "extras": False,
}

ALT = {
    "file": "Fighter_Alt",
    "spine": 0.38, "chest": 0.41, "neck": 0.08, "headR": 0.16,
    "upperArm": 0.36, "lowerArm": 0.33, "hand": 0.07,
    "thigh": 0.50, "shin": 0.50, "foot": 0.16,
    "girth": 1.35, "chestWidth": 0.2, "waist": 0.11, "stance": 0.24,
    "extras": True,
}

# Bones that trail behind the motion (hair, cloth, tail) and the sign of "swept back" for each:
# upward tufts sweep back counter-clockwise, hanging cloth clockwise.
SECONDARY = {
    "hairBack": -0.8, "hairMid": 0.8, "hairTop": 0.6, "hairFront": 0.5,
    "bandTail": -1.0, "scarfTail": -1.0, "sash": -0.7, "cape": -0.8, "tail1": -0.6, "tail2": -0.9,
}

# The back tuft hangs down the back (a mane hangs along it); a spike there is turned up.
HAIR_BACK_ANGLE = -125
HAIR_BACK_SPIKE = 150

# The guard stance every fight animation starts from, as world angles.
GUARD = {
    "spine": 80, "chest": 86, "neck": 88, "head": 88,
    "upperArmR": -55, "lowerArmR": 52, "upperArmL": -72, "lowerArmL": 70,
    "footL": 0, "footR": 0,
    "feet": {"L": (-1.1, 0.0), "R": (1.0, 0.0)},  # ankles, in units of the body's stance width
}


def bone_list(b):
    """(name, parent, along parent, across parent, setup world angle, length) in order."""
    r = b["headR"]
    bones = [
        ("root", None, 0, 0, 0, 0),
        ("hip", "root", 0, 0, 0, 0),  # position set from the stance
        ("spine", "hip", 0, 0, GUARD["spine"], b["spine"]),
        ("chest", "spine", b["spine"], 0, GUARD["chest"], b["chest"]),
        ("neck", "chest", b["chest"], 0, GUARD["neck"], b["neck"]),
        ("head", "neck", b["neck"], 0, GUARD["head"], 2 * r),
        ("hairBack", "head", r * 1.45, r * 0.85, HAIR_BACK_ANGLE, 0.18),
        ("hairMid", "head", r * 1.8, r * 0.45, 122, 0.18),
        ("hairTop", "head", r * 1.98, -r * 0.05, 98, 0.16),
        ("hairFront", "head", r * 1.75, -r * 0.6, 72, 0.14),
        ("bandTail", "head", r * 1.25, r * 0.95, 205, 0.22),
        ("scarfTail", "neck", b["neck"] * 0.4, b["chestWidth"] * 0.55, 200, 0.3),
        ("upperArmL", "chest", b["chest"] * 0.93, b["chestWidth"] * 0.15, GUARD["upperArmL"], b["upperArm"]),
        ("lowerArmL", "upperArmL", b["upperArm"], 0, GUARD["lowerArmL"], b["lowerArm"]),
        ("handL", "lowerArmL", b["lowerArm"], 0, GUARD["lowerArmL"], b["hand"]),
        ("upperArmR", "chest", b["chest"] * 0.93, -b["chestWidth"] * 0.15, GUARD["upperArmR"], b["upperArm"]),
        ("lowerArmR", "upperArmR", b["upperArm"], 0, GUARD["lowerArmR"], b["lowerArm"]),
        ("handR", "lowerArmR", b["lowerArm"], 0, GUARD["lowerArmR"], b["hand"]),
        ("thighL", "hip", 0, 0, -95, b["thigh"]),
        ("shinL", "thighL", b["thigh"], 0, -95, b["shin"]),
        ("footL", "shinL", b["shin"], 0, 0, b["foot"]),
        ("thighR", "hip", 0, 0, -85, b["thigh"]),
        ("shinR", "thighR", b["thigh"], 0, -95, b["shin"]),
        ("footR", "shinR", b["shin"], 0, 0, b["foot"]),
        ("sash", "hip", -0.02, b["waist"] * 0.9, -120, 0.26 * b["girth"] ** 0.5),
    ]
    if b["extras"]:
        bones += [
            ("cape", "chest", b["chest"] * 0.98, b["chestWidth"] * 0.7, -100, 0.95),
            ("tail1", "hip", -0.04, b["waist"] * 1.1, -150, 0.32),
            ("tail2", "tail1", 0.32, 0, -175, 0.3),
        ]
    return bones


def ankle_height(b):
    return 0.048 * b["girth"]


def solve_leg(b, hip, ankle):
    """World angles of thigh and shin putting the ankle at `ankle` with the knee forward."""
    l1, l2 = b["thigh"], b["shin"]
    dx, dy = ankle[0] - hip[0], ankle[1] - hip[1]
    d = max(1e-6, min(math.hypot(dx, dy), (l1 + l2) * 0.9995))
    a = math.atan2(dy, dx)
    alpha = math.acos(max(-1.0, min(1.0, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d))))
    thigh = a + alpha
    knee = (hip[0] + l1 * math.cos(thigh), hip[1] + l1 * math.sin(thigh))
    target = (hip[0] + d * math.cos(a), hip[1] + d * math.sin(a))
    shin = math.atan2(target[1] - knee[1], target[0] - knee[0])
    return math.degrees(thigh), math.degrees(shin)


def setup_hip_height(b):
    """Hip height so that the guard stance bends the knees a little."""
    spread = b["stance"] * 1.05
    reach = (b["thigh"] + b["shin"]) * 0.95
    return ankle_height(b) + math.sqrt(reach * reach - spread * spread)


class Body:
    def __init__(self, params):
        self.p = params
        self.bones = bone_list(params)
        self.names = [x[0] for x in self.bones]
        self.parent = {x[0]: x[1] for x in self.bones}
        self.hip_y = setup_hip_height(params)
        self.height_scale = (self.hip_y + params["spine"] + params["chest"]) / 1.54
        world = self.world_angles(GUARD, (0.0, 0.0))
        self.setup_world = world
        self.setup_local = {}
        for name in self.names:
            parent = self.parent[name]
            pw = world[parent] if parent else 0.0
            self.setup_local[name] = wrap(world[name] - pw)

    def feet(self, pose):
        s = self.p["stance"]
        out = {}
        for side, (fx, fy) in pose.get("feet", {}).items():
            out[side] = (fx * s, ankle_height(self.p) + fy * self.height_scale)
        return out

    def world_angles(self, pose, hip_offset):
        """World angle of every bone for a pose; unnamed bones follow their parent."""
        hip = (hip_offset[0], self.hip_y + hip_offset[1])
        given = dict(pose)
        for side, ankle in self.feet(pose).items():
            t, s = solve_leg(self.p, hip, ankle)
            given["thigh" + side] = t
            given["shin" + side] = s
        if "hipRot" in pose:
            given["hip"] = pose["hipRot"]
        else:
            given["hip"] = (given.get("spine", GUARD["spine"]) - GUARD["spine"]) * 0.6
        world = {}
        for name in self.names:
            parent = self.parent[name]
            if name in given and isinstance(given[name], (int, float)):
                world[name] = float(given[name])
            elif parent is None:
                world[name] = 0.0
            else:
                local = getattr(self, "setup_local", {}).get(name)
                if local is None:
                    local = self.default_local(name)
                world[name] = world[parent] + local
        return world

    def default_local(self, name):
        for n, parent, _, _, angle, _ in self.bones:
            if n == name:
                if parent is None:
                    return angle
                pw = next(x[4] for x in self.bones if x[0] == parent)
                return angle - pw
        return 0.0

    def bone_json(self):
        out = []
        for name, parent, along, across, _, length in self.bones:
            bone = {"name": name}
            if parent:
                bone["parent"] = parent
            x, y = along, across
            if name == "hip":
                y = self.hip_y
            if x:
                bone["x"] = rnd(x)
            if y:
                bone["y"] = rnd(y)
            rot = self.setup_local[name]
            if rot:
                bone["rotation"] = rnd(rot, 2)
            if length:
                bone["length"] = rnd(length)
            out.append(bone)
        return out

    def local_offsets(self, pose):
        """Bone-local rotation offsets from the setup pose, plus hip and root transforms."""
        hip = pose.get("hip", (0.0, 0.0))
        hip = (hip[0] * self.height_scale, hip[1] * self.height_scale)
        world = self.world_angles(pose, hip)
        rot = {}
        for name in self.names:
            parent = self.parent[name]
            pw = world[parent] if parent else 0.0
            rot[name] = wrap(world[name] - pw - self.setup_local[name])
        sway = pose.get("sway", 0.0)
        for name, sign in SECONDARY.items():
            if name in rot:
                rot[name] += sway * sign + pose.get("wag", 0.0) * (1.0 if name.startswith("tail") else 0.0)
        return {"rot": rot, "hip": hip, "rootScale": pose.get("rootScale", (1.0, 1.0))}


def wrap(a):
    while a > 180:
        a -= 360
    while a <= -180:
        a += 360
    return a


def rnd(v, digits=4):
    r = round(v, digits)
    if r == int(r):
        return int(r)
    return r


# ---------------------------------------------------------------------------------------------
# Poses and animations

def P(base, **changes):
    """A pose: base with changes; feet given as feetL/feetR, hip as hip=(dx, dy)."""
    pose = dict(base)
    pose["feet"] = dict(base.get("feet", {}))
    for key, value in changes.items():
        if key in ("feetL", "feetR"):
            if value is None:
                pose["feet"].pop(key[-1], None)
            else:
                pose["feet"][key[-1]] = value
        else:
            pose[key] = value
    return pose


def air(pose):
    """The same pose with free legs (no feet on the ground)."""
    return P(pose, feetL=None, feetR=None)


RELAXED = P(GUARD, spine=86, chest=90, neck=91, head=90, upperArmR=-82, lowerArmR=-72,
            upperArmL=-98, lowerArmL=-92, feetL=(-0.6, 0), feetR=(0.7, 0))
BOXER = P(GUARD, spine=77, chest=83, head=86, upperArmR=-45, lowerArmR=64, upperArmL=-62, lowerArmL=80)
BLOCK = P(GUARD, spine=74, chest=78, neck=80, head=80, upperArmR=-18, lowerArmR=96, upperArmL=-8,
          lowerArmL=112, hip=(-0.03, -0.06))
FLY_FORWARD = {
    "spine": 38, "chest": 33, "neck": 40, "head": 62, "hipRot": -42,
    "upperArmR": 22, "lowerArmR": 22, "upperArmL": -165, "lowerArmL": -170,
    "thighR": -150, "shinR": -158, "footR": -165, "thighL": -160, "shinL": -172, "footL": -178,
    "sway": 38, "feet": {},
}
CHARGE = P(GUARD, spine=88, chest=93, neck=96, head=97, upperArmR=-32, lowerArmR=-62,
           upperArmL=-146, lowerArmL=-116, hip=(0, -0.18), feetL=(-1.8, 0), feetR=(1.7, 0), sway=16)


class Anim:
    def __init__(self, name, loop=False):
        self.name = name
        self.loop = loop
        self.keys = []       # (time, pose, ease into this key)
        self.events = []     # (time, name)
        self.attachments = {}  # slot -> [(time, name or None)]
        self.colors = {}       # slot -> [(time, "#RRGGBBAA")]
        self.duration = None

    def key(self, time, pose, ease="inout"):
        self.keys.append((time, pose, ease))
        return self

    def event(self, time, name="Hit"):
        self.events.append((time, name))
        return self

    def show(self, slot, time, attachment):
        self.attachments.setdefault(slot, []).append((time, attachment))
        return self

    def color(self, slot, time, color):
        self.colors.setdefault(slot, []).append((time, color))
        return self


def tremble(anim, pose, start, end, step=0.1, amount=1.0, seed=1):
    """Small shakes around a held pose, for straining (charge, transformation, ultimate)."""
    rng = random.Random(seed)
    t = start + step
    while t < end - 1e-6:
        hip = pose.get("hip", (0, 0))
        anim.key(round(t, 3), P(pose, hip=(hip[0] + rng.uniform(-0.008, 0.008) * amount,
                                          hip[1] + rng.uniform(-0.006, 0.006) * amount),
                                chest=pose.get("chest", 86) + rng.uniform(-1.5, 1.5) * amount,
                                head=pose.get("head", 88) + rng.uniform(-2, 2) * amount,
                                sway=pose.get("sway", 0) + rng.uniform(-7, 7) * amount), "linear")
        t += step
    anim.key(end, pose, "linear")


def pulse(anim, slot, start, end, period=0.25, low="#FFFFFFA0", high="#FFFFFFFF"):
    t = start
    flip = False
    while t <= end + 1e-6:
        anim.color(slot, round(t, 3), high if flip else low)
        flip = not flip
        t += period / 2


def build_animations():
    anims = []

    # Fight idle: the guard, breathing; the only animation the fight loops.
    a = Anim("idle_3_1", loop=True)
    a.key(0, GUARD).key(0.6, P(GUARD, hip=(0, -0.026), chest=84, head=86, upperArmR=-51, lowerArmR=56,
                             upperArmL=-68, lowerArmL=74, sway=5, wag=10)).key(1.2, GUARD)
    anims.append(a)

    # Menu idles (looped by the fighter views): relaxed breathing, and a bouncing boxer.
    a = Anim("idle_1_1", loop=True)
    a.key(0, RELAXED).key(0.8, P(RELAXED, hip=(0, -0.02), chest=88, head=92, upperArmR=-79, lowerArmR=-68,
                                 upperArmL=-101, lowerArmL=-96, sway=4, wag=12)).key(1.6, RELAXED)
    anims.append(a)
    a = Anim("idle_2_1", loop=True)
    a.key(0, BOXER).key(0.25, P(BOXER, hip=(0.01, -0.045), upperArmR=-42, lowerArmR=68, sway=-4, wag=-8), "out")
    a.key(0.5, BOXER, "in").key(0.75, P(BOXER, hip=(-0.01, -0.045), upperArmL=-58, lowerArmL=84, sway=-4, wag=8), "out")
    a.key(1.0, BOXER, "in")
    anims.append(a)

    # Victory and entrance: a crouch, then a fist thrown up and the other on the waist.
    win = P(GUARD, hip=(0, 0.015), spine=92, chest=96, neck=98, head=100, upperArmR=62, lowerArmR=84,
            upperArmL=-122, lowerArmL=-22, feetL=(-1.3, 0), feetR=(1.2, 0), sway=6)
    a = Anim("Tranform_2_2")
    a.key(0, GUARD).key(0.25, P(GUARD, hip=(0, -0.09), spine=74, chest=78, head=80, upperArmR=-72, lowerArmR=58,
                               upperArmL=-82, lowerArmL=76, sway=-6))
    a.key(0.45, P(win, upperArmR=68, lowerArmR=92, sway=14), "out").key(0.7, win).key(1.4, P(win, hip=(0, 0.005), head=97))
    anims.append(a)

    # Getting ready: from a relaxed stand into the guard.
    a = Anim("Tranform_2_1")
    a.key(0, RELAXED).key(0.3, P(GUARD, hip=(0, -0.05), upperArmR=-70, lowerArmR=20, upperArmL=-85, lowerArmL=30))
    a.key(0.55, P(GUARD, hip=(0, -0.05), sway=6), "out").key(0.85, GUARD)
    anims.append(a)

    # Guard: forearms crossed in front of the face.
    a = Anim("Block")
    a.key(0, GUARD).key(0.1, BLOCK, "out").key(0.5, P(BLOCK, hip=(-0.03, -0.065), head=79))
    anims.append(a)

    # Counter: a guarded shoulder lunge that is itself an attack...
    lunge = P(GUARD, spine=60, chest=62, neck=66, head=74, upperArmR=-8, lowerArmR=74, upperArmL=-36,
              lowerArmL=84, hip=(0.09, -0.07), feetL=(-1.9, 0), feetR=(1.4, 0), sway=18)
    a = Anim("Counter_prepare")
    a.key(0, GUARD).key(0.04, lunge, "in").event(0.05).key(0.16, P(lunge, sway=10)).key(
        0.6, P(BLOCK, hip=(0.02, -0.07), spine=70, chest=72))
    anims.append(a)

    # ...and the strike back when it is struck: both palms thrust out with a burst of ki.
    pull = P(GUARD, spine=88, chest=93, head=90, upperArmR=-112, lowerArmR=-28, upperArmL=-120,
             lowerArmL=-36, hip=(-0.05, -0.03))
    push = P(GUARD, spine=66, chest=66, neck=70, head=78, upperArmR=6, lowerArmR=6, upperArmL=11, lowerArmL=9,
             hip=(0.1, -0.04), feetL=(-1.8, 0), feetR=(1.6, 0), sway=20)
    a = Anim("Push")
    a.key(0, BLOCK).key(0.1, pull).key(0.2, push, "in").event(0.2, "Release").key(0.45, P(push, sway=12)).key(0.9, GUARD)
    a.show("kiBallR", 0.18, "kiBall").show("kiBallL", 0.18, "kiBall").show("kiBallR", 0.4, None).show("kiBallL", 0.4, None)
    anims.append(a)

    # Ki charge: a wide crouch, fists clenched down and out, trembling in a flaring aura.
    a = Anim("buff_power_2_1_2")
    a.key(0, GUARD).key(0.22, CHARGE, "out")
    tremble(a, CHARGE, 0.22, 5.0, step=0.1, amount=1.0, seed=2)
    a.show("aura", 0.08, "aura")
    pulse(a, "aura", 0.08, 5.0)
    anims.append(a)

    # Transformation: clench, then burst out with arms flung wide and the head thrown back.
    clench = P(GUARD, hip=(0, -0.11), spine=70, chest=71, neck=66, head=66, upperArmR=-82, lowerArmR=102,
               upperArmL=-92, lowerArmL=112, feetL=(-1.4, 0), feetR=(1.3, 0), sway=-4)
    burst = P(GUARD, hip=(0, -0.03), spine=96, chest=102, neck=108, head=112, upperArmR=-18, lowerArmR=-8,
              upperArmL=-162, lowerArmL=-172, feetL=(-1.6, 0), feetR=(1.5, 0), sway=28)
    a = Anim("Tranform_1_1")
    a.key(0, GUARD).key(0.3, clench)
    tremble(a, clench, 0.3, 0.7, step=0.08, amount=1.4, seed=3)
    a.key(0.82, burst, "out")
    tremble(a, burst, 0.82, 1.8, step=0.09, amount=1.6, seed=4)
    a.key(2.0, P(GUARD, chest=90, head=90, sway=10))
    a.show("aura", 0.75, "aura")
    pulse(a, "aura", 0.75, 2.0, period=0.18)
    anims.append(a)

    # Flying: up, down, forward (leaning into the flight), back (leaning away).
    up = {"spine": 92, "chest": 94, "neck": 96, "head": 98, "upperArmR": -112, "lowerArmR": -102,
          "upperArmL": -122, "lowerArmL": -112, "thighR": -86, "shinR": -93, "footR": -58, "thighL": -96,
          "shinL": -106, "footL": -68, "sway": -12, "feet": {}}
    a = Anim("Move_Up")
    a.key(0, GUARD).key(0.2, up, "out").key(0.9, P(up, chest=92, sway=-8))
    anims.append(a)
    down = {"spine": 84, "chest": 86, "neck": 84, "head": 80, "upperArmR": -18, "lowerArmR": 22,
            "upperArmL": -158, "lowerArmL": -146, "thighR": -42, "shinR": -102, "footR": -32, "thighL": -72,
            "shinL": -122, "footL": -44, "sway": 22, "feet": {}}
    a = Anim("Move_Down")
    a.key(0, GUARD).key(0.2, down, "out").key(0.9, P(down, sway=26))
    anims.append(a)
    a = Anim("Move_Forward")
    a.key(0, GUARD).key(0.18, FLY_FORWARD, "out").key(0.5, P(FLY_FORWARD, sway=44)).key(0.8, FLY_FORWARD)
    anims.append(a)
    back = {"spine": 102, "chest": 106, "neck": 100, "head": 92, "upperArmR": -38, "lowerArmR": 62,
            "upperArmL": -58, "lowerArmL": 76, "thighR": -48, "shinR": -80, "footR": -12, "thighL": -68,
            "shinL": -98, "footL": -14, "sway": -14, "feet": {}}
    a = Anim("Move_Back")
    a.key(0, GUARD).key(0.2, back, "out").key(0.8, P(back, sway=-10))
    anims.append(a)

    # Jumping (kept for the poses; the fight floats instead).
    crouch = P(GUARD, hip=(0, -0.15), spine=72, chest=76, upperArmR=-80, lowerArmR=30, upperArmL=-95, lowerArmL=40)
    tuck = {"spine": 84, "chest": 88, "head": 90, "upperArmR": 20, "lowerArmR": 70, "upperArmL": -20,
            "lowerArmL": 60, "thighR": -8, "shinR": -100, "footR": -20, "thighL": -28, "shinL": -122,
            "footL": -30, "sway": -10, "feet": {}}
    a = Anim("Jump_Up_1_1")
    a.key(0, GUARD).key(0.1, crouch).key(0.22, P(air(GUARD), hip=(0, 0.08), thighR=-62, shinR=-108,
                                                  thighL=-88, shinL=-128, upperArmR=50, upperArmL=30), "out")
    a.key(0.5, tuck)
    anims.append(a)
    a = Anim("Jump_Down_1_1")
    a.key(0, tuck).key(0.3, P(tuck, thighR=-72, shinR=-96, thighL=-100, shinL=-102, upperArmR=5, lowerArmR=22,
                              upperArmL=-168, lowerArmL=-158, sway=16))
    a.key(0.5, P(crouch, hip=(0, -0.1)), "out")
    anims.append(a)

    # Combo step 0: a jab with the lead hand.
    jab = P(GUARD, spine=72, chest=73, head=84, upperArmR=2, lowerArmR=0, upperArmL=-80, lowerArmL=76,
            hip=(0.04, -0.01), sway=10)
    a = Anim("Atk_Combo_0")
    a.key(0, GUARD).key(0.05, P(GUARD, upperArmR=-66, lowerArmR=44, chest=84)).key(0.09, jab, "in").event(0.09)
    a.key(0.14, P(jab, upperArmR=4, lowerArmR=3, hip=(0.05, -0.01))).key(0.3, GUARD).key(0.4, GUARD)
    anims.append(a)

    # Combo step 1: the rear cross, the hips turning in.
    cross = P(GUARD, spine=64, chest=61, neck=70, head=80, upperArmL=6, lowerArmL=3, upperArmR=-72, lowerArmR=82,
              hip=(0.08, -0.02), hipRot=-18, sway=12)
    a = Anim("Atk_Combo_7")
    a.key(0, GUARD).key(0.05, P(GUARD, chest=91, upperArmL=-82, lowerArmL=58)).key(0.1, cross, "in").event(0.1)
    a.key(0.16, P(cross, upperArmL=8, hip=(0.09, -0.02))).key(0.32, GUARD).key(0.4, GUARD)
    anims.append(a)

    # Combo step 2: a dip and a rising uppercut.
    upper = P(GUARD, hip=(0.02, 0.05), spine=96, chest=99, neck=100, head=102, upperArmR=72, lowerArmR=96,
              upperArmL=-92, lowerArmL=62, sway=-10)
    a = Anim("Atk_Combo_2")
    a.key(0, GUARD).key(0.07, P(GUARD, hip=(0, -0.11), spine=68, chest=70, upperArmR=-82, lowerArmR=-18)).key(
        0.14, upper, "in").event(0.14)
    a.key(0.21, P(upper, upperArmR=80, lowerArmR=100)).key(0.36, GUARD).key(0.45, GUARD)
    anims.append(a)

    # Combo step 3, one of four finishers: a high roundhouse with the lead leg.
    kick = P(GUARD, spine=122, chest=127, neck=118, head=104, upperArmL=-132, lowerArmL=-100, upperArmR=-60,
             lowerArmR=40, thighR=32, shinR=30, footR=22, feetR=None, feetL=(-1.2, 0), sway=-16)
    a = Anim("Atk_Combo_3")
    a.key(0, GUARD).key(0.1, P(GUARD, spine=100, chest=104, thighR=12, shinR=-118, footR=-40, feetR=None,
                                hip=(0, 0.02))).key(0.22, kick, "in").event(0.22)
    a.key(0.3, P(kick, thighR=36, shinR=34)).key(0.45, P(GUARD, thighR=6, shinR=-115, feetR=None)).key(0.6, GUARD)
    anims.append(a)

    # Finisher: a low sweeping kick from a crouch.
    low = P(GUARD, hip=(-0.04, -0.36), spine=68, chest=72, neck=76, head=82, upperArmR=-30, lowerArmR=8,
            upperArmL=-150, lowerArmL=-120, thighR=-14, shinR=-10, footR=12, feetR=None, feetL=(-1.6, 0), sway=14)
    a = Anim("Atk_Combo_11_da_duoi")
    a.key(0, GUARD).key(0.1, P(GUARD, hip=(0, -0.3), spine=62, chest=66, feetL=(-1.5, 0), feetR=(1.2, 0))).key(
        0.22, low, "in").event(0.22)
    a.key(0.32, P(low, thighR=-10, shinR=-6)).key(0.5, P(GUARD, hip=(0, -0.12))).key(0.6, GUARD)
    anims.append(a)

    # Finisher: a headbutt, reared back and slammed forward.
    rear = P(GUARD, hip=(-0.05, 0), spine=100, chest=110, neck=116, head=122, upperArmR=-8, lowerArmR=22,
             upperArmL=-18, lowerArmL=32, sway=-14)
    butt = P(GUARD, hip=(0.1, -0.03), spine=52, chest=40, neck=30, head=26, upperArmR=-122, lowerArmR=-92,
             upperArmL=-132, lowerArmL=-102, feetL=(-1.7, 0), feetR=(1.3, 0), sway=26)
    a = Anim("Atk_Combo_10_tong_dau")
    a.key(0, GUARD).key(0.12, rear).key(0.22, butt, "in").event(0.22).key(0.3, P(butt, head=22)).key(0.5, GUARD).key(0.6, GUARD)
    anims.append(a)

    # Finisher: both fists raised overhead and hammered down.
    raised = P(GUARD, hip=(0, 0.03), spine=96, chest=102, neck=100, head=96, upperArmR=100, lowerArmR=112,
               upperArmL=106, lowerArmL=118, sway=-8)
    hammer = P(GUARD, hip=(0.05, -0.09), spine=56, chest=46, neck=52, head=62, upperArmR=-38, lowerArmR=-58,
               upperArmL=-33, lowerArmL=-53, sway=22)
    a = Anim("Atk_Combo_6")
    a.key(0, GUARD).key(0.14, raised).key(0.26, hammer, "in").event(0.26).key(0.34, P(hammer, upperArmR=-44)).key(
        0.5, GUARD).key(0.6, GUARD)
    anims.append(a)

    # Super move: the dash (a flying punch, striking from its first frames)...
    dash = P(FLY_FORWARD, upperArmR=14, lowerArmR=12, head=60)
    a = Anim("Atk_Strong_Dash")
    a.key(0, P(GUARD, spine=70, chest=70, upperArmR=-122, lowerArmR=-98)).key(0.06, dash, "in").event(0.04)
    a.key(0.3, P(dash, sway=46)).key(0.45, dash).key(0.6, P(GUARD, hip=(0.02, 0)))
    anims.append(a)

    # ...and its follow-up once it connects: a haymaker, then a rear-leg kick.
    hay = P(GUARD, spine=58, chest=48, neck=58, head=72, upperArmR=0, lowerArmR=-2, upperArmL=-110, lowerArmL=-80,
            hip=(0.1, -0.03), feetL=(-1.8, 0), feetR=(1.5, 0), sway=20)
    kick2 = P(GUARD, spine=112, chest=114, neck=106, head=98, thighL=16, shinL=12, footL=40, feetL=None,
              feetR=(0.4, 0), upperArmR=-110, lowerArmR=-60, upperArmL=-60, lowerArmL=50, sway=-14)
    a = Anim("Atk_Strong_1")
    a.key(0, GUARD).key(0.1, P(GUARD, spine=100, chest=112, upperArmR=-150, lowerArmR=-120, hip=(-0.04, 0))).key(
        0.18, hay, "in").event(0.18)
    a.key(0.3, P(GUARD, spine=88, thighL=28, shinL=-100, feetL=None, feetR=(0.4, 0))).key(0.42, kick2, "in").event(0.42)
    a.key(0.55, P(kick2, thighL=20, shinL=18)).key(0.8, GUARD)
    anims.append(a)

    # Ki shots from either hand: drawn back, thrust out, the ki leaving the palm.
    for name, side, other in (("Normal_Skill_0", "L", "R"), ("Normal_Skill_1", "R", "L")):
        draw = P(GUARD, spine=83, chest=95, **{"upperArm" + side: -132, "lowerArm" + side: -112})
        shot = P(GUARD, spine=70, chest=67, neck=72, head=82, hip=(0.03, -0.02), sway=10,
                 **{"upperArm" + side: 6, "lowerArm" + side: 8, "upperArm" + other: -70, "lowerArm" + other: 78})
        a = Anim(name)
        a.key(0, GUARD).key(0.07, draw).key(0.13, shot, "in").key(0.26, P(shot, sway=6)).key(0.45, GUARD)
        a.event(0.15, "Release")
        a.show("kiBall" + side, 0.04, "kiBall").show("kiBall" + side, 0.16, None)
        anims.append(a)

    # Ultimate: hands gathered at the back hip while the ki builds, then thrust out and held
    # while the attack flies (the four kinds release between 1.0 and 1.8 s).
    gather = P(GUARD, hip=(-0.02, -0.1), spine=94, chest=100, neck=98, head=94, upperArmR=-150, lowerArmR=-62,
               upperArmL=-160, lowerArmL=-56, feetL=(-1.6, 0), feetR=(1.5, 0), sway=14)
    thrust = P(GUARD, hip=(0.06, -0.1), spine=70, chest=68, neck=72, head=82, upperArmR=3, lowerArmR=0,
               upperArmL=7, lowerArmL=3, feetL=(-1.7, 0), feetR=(1.5, 0), sway=24)
    a = Anim("Skill_Ultimate_1")
    a.key(0, GUARD).key(0.25, gather, "out")
    tremble(a, gather, 0.25, 0.9, step=0.08, amount=1.2, seed=5)
    a.key(0.98, thrust, "in").event(1.0, "Release")
    tremble(a, thrust, 0.98, 3.4, step=0.1, amount=0.9, seed=6)
    a.key(3.6, P(thrust, sway=10))
    a.show("aura", 0.1, "aura").show("kiBallR", 0.25, "kiBall").show("kiBallL", 0.25, "kiBall")
    a.show("kiBallR", 0.6, "kiBallBig").show("kiBallL", 0.6, "kiBallBig").show("kiBallR", 3.3, None).show("kiBallL", 3.3, None)
    a.show("aura", 3.4, None)
    pulse(a, "aura", 0.1, 3.4, period=0.2)
    anims.append(a)

    # Hit reactions: head snapped back (vertical), doubled over (horizontal, also the hard hit).
    snap = P(GUARD, hip=(-0.07, 0.02), spine=100, chest=106, neck=112, head=122, upperArmR=-18, lowerArmR=12,
             upperArmL=-122, lowerArmL=-88, feetL=(-1.3, 0), feetR=(0.9, 0), sway=-22)
    a = Anim("Hit_Normal_0")
    a.key(0, GUARD).key(0.05, snap, "out").key(0.16, P(snap, head=116, sway=-12)).key(0.35, GUARD)
    anims.append(a)
    fold = P(GUARD, hip=(-0.09, -0.07), spine=60, chest=45, neck=40, head=52, upperArmR=-102, lowerArmR=-28,
             upperArmL=-112, lowerArmL=-38, feetL=(-1.4, 0), feetR=(0.8, 0), sway=18)
    a = Anim("Hit_Normal_1")
    a.key(0, GUARD).key(0.05, fold, "out").key(0.22, P(fold, chest=50)).key(0.45, GUARD)
    anims.append(a)

    # Death (and falling): thrown back, arms flung up, landing flat on the back with a bounce.
    recoil = {"hip": (-0.05, 0.02), "spine": 110, "chest": 122, "neck": 128, "head": 132, "upperArmR": 40,
              "lowerArmR": 62, "upperArmL": 22, "lowerArmL": 42, "thighR": -52, "shinR": -82, "footR": -10,
              "thighL": -72, "shinL": -102, "footL": -20, "sway": -24, "feet": {}}
    falling = dict(recoil, hip=(-0.25, -0.45), spine=150, chest=156, neck=160, head=162, hipRot=55,
                   upperArmR=110, lowerArmR=130, upperArmL=90, lowerArmL=120, thighR=-12, shinR=-30,
                   thighL=-30, shinL=-50, footR=40, footL=30, sway=-30)
    lying = dict(recoil, hip=(-0.45, 0), lie=0, spine=176, chest=179, neck=181, head=183, hipRot=92,
                 upperArmR=150, lowerArmR=168, upperArmL=192, lowerArmL=186, thighR=-4, shinR=0, footR=80,
                 thighL=6, shinL=-2, footL=86, sway=-60)
    a = Anim("Hit_die")
    a.key(0, GUARD).key(0.12, recoil, "out").key(0.4, falling, "in").key(0.55, lying, "in")
    a.key(0.65, dict(lying, hip=(-0.47, 0), lie=0.05, thighR=8, shinR=10, spine=174)).key(0.8, lying, "in")
    a.key(1.2, dict(lying, head=184))
    anims.append(a)

    # Teleport: a crouch, then squeezed into a streak and gone.
    a = Anim("Teleport")
    a.key(0, GUARD).key(0.06, P(GUARD, hip=(0, -0.05), chest=82), "out")
    a.key(0.1, P(GUARD, rootScale=(0.16, 1.25), sway=20), "in").key(0.16, P(GUARD, rootScale=(0.02, 1.45), sway=30))
    a.key(0.3, P(GUARD, rootScale=(0.02, 1.45))).key(0.35, GUARD, "step")
    anims.append(a)

    # Teleport attacks: appearing out of a streak with a flying side kick...
    side_kick = {"spine": 118, "chest": 124, "neck": 112, "head": 100, "upperArmR": -62, "lowerArmR": 40,
                 "upperArmL": -150, "lowerArmL": -122, "thighR": 6, "shinR": 6, "footR": 62, "thighL": -106,
                 "shinL": -160, "footL": -120, "sway": -20, "feet": {}}
    a = Anim("Atk_Combo_1")
    a.key(0, P(side_kick, rootScale=(0.35, 1.15), thighR=40, shinR=-90)).key(0.05, side_kick, "out").event(0.06)
    a.key(0.2, P(side_kick, sway=-12)).key(0.3, P(air(GUARD), thighR=-60, shinR=-110))
    anims.append(a)

    # ...a heel dropped from above...
    axe_up = {"spine": 100, "chest": 106, "head": 96, "upperArmR": -40, "lowerArmR": 50, "upperArmL": -140,
              "lowerArmL": -110, "thighR": 82, "shinR": 86, "footR": 120, "thighL": -100, "shinL": -110,
              "footL": -40, "sway": -10, "feet": {}}
    axe_down = dict(axe_up, spine=70, chest=66, head=70, thighR=-32, shinR=-44, footR=10, sway=24)
    a = Anim("Atk_Combo_4")
    a.key(0, dict(axe_up, rootScale=(0.35, 1.15))).key(0.05, axe_up, "out").key(0.09, axe_down, "in").event(0.08)
    a.key(0.3, dict(axe_down, sway=14))
    anims.append(a)

    # ...or a spinning backfist.
    wind = {"spine": 96, "chest": 104, "head": 92, "upperArmR": -160, "lowerArmR": -170, "upperArmL": -70,
            "lowerArmL": 70, "thighR": -70, "shinR": -100, "thighL": -110, "shinL": -120, "sway": -8, "feet": {}}
    backfist = dict(wind, spine=72, chest=70, head=84, upperArmR=10, lowerArmR=16, sway=18)
    a = Anim("Atk_Combo_5")
    a.key(0, dict(wind, rootScale=(0.35, 1.15))).key(0.04, wind, "out").key(0.08, backfist, "in").event(0.07)
    a.key(0.3, dict(backfist, sway=10))
    anims.append(a)
    return anims


EASES = {
    "linear": lambda t: t,
    "in": lambda t: t * t,
    "out": lambda t: 1 - (1 - t) * (1 - t),
    "inout": lambda t: t * t * (3 - 2 * t),
}


def unwrap(prev, value):
    while value - prev > 180:
        value -= 360
    while value - prev < -180:
        value += 360
    return value


def animation_json(body, anim, animated_slots):
    samples = []  # (time, offsets)
    previous = None
    for index, (time, pose, ease) in enumerate(anim.keys):
        pose = dict(pose)
        if "lie" in pose:  # lying on the ground: the hip rests at the body's thickness
            hip = pose.get("hip", (0, 0))
            pose["hip"] = (hip[0], (0.12 * body.p["girth"] - body.hip_y) / body.height_scale + pose["lie"])
        offsets = body.local_offsets(pose)
        if previous is not None:
            prev_time, prev_off = previous
            for name in offsets["rot"]:
                offsets["rot"][name] = unwrap(prev_off["rot"][name], offsets["rot"][name])
            span = time - prev_time
            if ease == "step":
                samples.append((time - 0.001, prev_off))
            elif ease != "linear" and span > 0.05:
                f = EASES[ease]
                for k in (1, 2):
                    u = k / 3.0
                    samples.append((prev_time + span * u, blend(prev_off, offsets, f(u))))
        samples.append((time, offsets))
        previous = (time, offsets)

    bones = {}
    moving = [n for n in body.names
              if any(abs(s[1]["rot"][n]) > 0.05 for s in samples)]
    for name in moving:
        keys = [{"time": rnd(t, 4), "angle": rnd(o["rot"][name], 2)} for t, o in samples]
        bones.setdefault(name, {})["rotate"] = prune(keys, ("angle",))
    if any(abs(o["hip"][0]) > 1e-4 or abs(o["hip"][1]) > 1e-4 for _, o in samples):
        keys = [{"time": rnd(t, 4), "x": rnd(o["hip"][0]), "y": rnd(o["hip"][1])} for t, o in samples]
        bones.setdefault("hip", {})["translate"] = prune(keys, ("x", "y"))
    if any(o["rootScale"] != (1.0, 1.0) for _, o in samples):
        keys = [{"time": rnd(t, 4), "x": rnd(o["rootScale"][0]), "y": rnd(o["rootScale"][1])} for t, o in samples]
        bones.setdefault("root", {})["scale"] = prune(keys, ("x", "y"))

    out = {}
    duration = anim.keys[-1][0]
    out["duration"] = rnd(duration)
    out["bones"] = bones
    slots = {}
    # Every slot any animation changes is set at the start of every animation, so nothing an
    # interrupted animation left (an aura shown, a faded colour) carries into the next one.
    for slot, setup_attachment in animated_slots["attachment"].items():
        keys = [{"time": 0, "name": setup_attachment}]
        for t, name in anim.attachments.get(slot, []):
            if t == 0:
                keys = []
            keys.append({"time": rnd(t), "name": name})
        if slot in body.slot_names:
            slots.setdefault(slot, {})["attachment"] = keys
    for slot in animated_slots["color"]:
        keys = [{"time": 0, "color": "#FFFFFFFF"}]
        for t, color in anim.colors.get(slot, []):
            if t == 0:
                keys = []
            keys.append({"time": rnd(t), "color": color})
        if slot in body.slot_names:
            slots.setdefault(slot, {})["color"] = keys
    if slots:
        out["slots"] = slots
    if anim.events:
        out["events"] = [{"time": rnd(t), "name": n} for t, n in sorted(anim.events)]
    return out


def blend(a, b, u):
    rot = {n: a["rot"][n] + (b["rot"][n] - a["rot"][n]) * u for n in a["rot"]}
    hip = tuple(a["hip"][i] + (b["hip"][i] - a["hip"][i]) * u for i in range(2))
    scale = tuple(a["rootScale"][i] + (b["rootScale"][i] - a["rootScale"][i]) * u for i in range(2))
    return {"rot": rot, "hip": hip, "rootScale": scale}


def prune(keys, fields):
    """Drops keys that sit on the straight line between their neighbours' equal values."""
    out = []
    for i, k in enumerate(keys):
        if 0 < i < len(keys) - 1:
            prev, nxt = keys[i - 1], keys[i + 1]
            if all(prev[f] == k[f] == nxt[f] for f in fields):
                continue
        if out and out[-1]["time"] == k["time"]:
            out[-1] = k
            continue
        out.append(k)
    return out


# ---------------------------------------------------------------------------------------------
# Looks

SKIN_TONES = ["#F3CBA5", "#E6B48A", "#D49A6A", "#B57A4E", "#8A5A3C", "#F7DCC6"]
EXOTIC_TONES = ["#8CCB6E", "#B8A2E6", "#E9E9F2", "#82AEDB", "#D9D2A0", "#C98FB0"]
GI_COLOURS = ["#FF8A1F", "#2F6BFF", "#E0323C", "#7B3FD1", "#2FA84F", "#1FB5B0", "#F2C230", "#2A2A36",
              "#EDEDF2", "#F06AA8", "#1E2C6B", "#8A2232", "#5C6B7A", "#9BD43A"]
HAIR_COLOURS = ["#1C1C26", "#5A3A22", "#E6E6EE", "#C0302A", "#2A6BE0", "#3A8F3A", "#6A3AB0", "#E8C860",
                "#B8C0CC", "#E070A8", "#2A2A3A"]
STYLES = ["spiky", "long", "bald", "mohawk", "topknot", "short", "wild"]
AURAS = ["#7FD7FF", "#FFE15A", "#FF6A4A", "#C77DFF", "#7CFF8A", "#FFFFFF", "#FF7AD0", "#5A8CFF"]

# Words in a fighter's name that decide part of its look, so related fighters read as related.
NAME_HINTS = [
    ("blue", {"hair": "#2F8CFF", "aura": "#6FD0FF", "glow": "#4FC3FF"}),
    ("gold", {"gi": "#F2C230", "aura": "#FFE15A", "glow": "#FFD23F"}),
    ("rose", {"hair": "#E070A8", "aura": "#FF7AD0", "glow": "#FF8AD8", "gi": "#2A2A36"}),
    ("black", {"gi": "#2A2A36"}),
    ("god", {"hair": "#D8303A", "aura": "#FF5A4A", "glow": "#FF4A5A"}),
    ("ultra", {"hair": "#C8D0DC", "aura": "#E8F0FF", "glow": "#E8F4FF"}),
    ("ut", {"hair": "#C8D0DC", "aura": "#E8F0FF", "glow": "#E8F4FF"}),
    ("legend", {"gi": "#FF8A1F", "belt": "#1E2C6B", "glow": "#FFE680"}),
    ("guardian", {"armor": True, "shoulders": True}),
    ("cybrid", {"tone": "#AEB8C4", "armor": True, "style": "short"}),
    ("boss", {"tone": "#B8A2E6", "cape": True, "style": "bald"}),
    ("fusion", {"scarf": False, "vest": True}),
    ("rx3", {"shoulders": True}),
    ("rx4", {"armor": True}),
]


def hex_rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]


def rgb_hex(rgb, alpha=None):
    s = "#" + "".join("%02X" % max(0, min(255, int(round(v * 255)))) for v in rgb)
    if alpha is not None:
        s += "%02X" % max(0, min(255, int(round(alpha * 255))))
    return s


def shade(c, f):
    return rgb_hex([v * f for v in hex_rgb(c)])


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex([x + (y - x) * t for x, y in zip(ra, rb)])


def split_level(skin):
    m = re.match(r"^(.*)_lv(\d+)$", skin)
    if m:
        return m.group(1), int(m.group(2))
    return skin, 1


def looks_for(bases):
    """The look of every base fighter, from a hash of its name; no two share gi, hair and style
    (a clash moves the hair colour on)."""
    used = set()
    looks = {}
    for base in sorted(bases):
        rng = random.Random(zlib.crc32(base.encode("utf-8")))
        # Forms of one fighter ("daro", "daro_blue", "daro_ut") share face and hair style.
        family = random.Random(zlib.crc32(base.split("_")[0].encode("utf-8")))
        look = {
            "tone": family.choice(EXOTIC_TONES) if family.random() < 0.2 else family.choice(SKIN_TONES),
            "style": family.choice(STYLES),
            "gi": rng.choice(GI_COLOURS),
            "hair": rng.choice(HAIR_COLOURS),
            "aura": rng.choice(AURAS),
            "headband": rng.random() < 0.35,
            "wrist": rng.random() < 0.55,
            "scarf": rng.random() < 0.22,
            "shoulders": rng.random() < 0.25,
            "armor": rng.random() < 0.15,
            "sashTail": rng.random() < 0.5,
            "sleeves": rng.random() < 0.4,
            "cape": rng.random() < 0.3,
            "tail": rng.random() < 0.2,
            "vest": rng.random() < 0.3,
            "spike": rng.uniform(0.9, 1.15),
        }
        look["accent"] = rng.choice([c for c in GI_COLOURS if c != look["gi"]])
        look["belt"] = rng.choice(["#1E2C6B", "#2A2A36", "#E0323C", "#F2C230", "#EDEDF2", look["accent"]])
        look["boots"] = rng.choice(["#1E2C6B", "#2A2A36", "#8A2232", "#EDEDF2", "#5A3A22", look["accent"]])
        look["glow"] = "#FFD23F"
        words = [re.sub(r"\d+$", "", w) for w in base.split("_")]
        for word, hints in NAME_HINTS:
            if word in words or word in base.split("_"):
                look.update(hints)
        if base == "default":
            look.update(tone="#D8DCE4", gi="#9AA3B2", accent="#6B7486", belt="#4A5262", boots="#4A5262",
                        hair="#3B404B", style="short", headband=False, wrist=False, scarf=False,
                        shoulders=False, armor=False, sashTail=False, sleeves=False, cape=False, tail=False,
                        vest=False, aura="#FFFFFF")
        # Nudge away from a fighter already wearing the same gi, hair and style.
        combo = (look["gi"], look["hair"], look["style"])
        tries = 0
        while combo in used and tries < 50:
            look["hair"] = HAIR_COLOURS[(HAIR_COLOURS.index(look["hair"]) + 1) % len(HAIR_COLOURS)] \
                if look["hair"] in HAIR_COLOURS else HAIR_COLOURS[tries % len(HAIR_COLOURS)]
            combo = (look["gi"], look["hair"], look["style"])
            tries += 1
        used.add(combo)
        looks[base] = look
    return looks


def level_look(look, level):
    """A power level keeps the fighter's look; higher levels glow, with longer, brighter hair."""
    look = dict(look)
    look["level"] = level
    if level <= 1:
        return look
    glow = look["glow"]
    if level == 2:
        look["hair"] = glow
        look["aura"] = mix(glow, "#FFFFFF", 0.2)
        look["spike"] *= 1.2
    elif level == 3:
        look["hair"] = mix(glow, "#FFFFFF", 0.35)
        look["aura"] = mix(glow, "#FFFFFF", 0.5)
        look["spike"] *= 1.6
        if look["style"] in ("short", "topknot"):
            look["style"] = "spiky"
    else:
        look["hair"] = "#E83A5A" if glow in ("#FFD23F", "#FFE680") else mix(glow, "#FFFFFF", 0.55)
        look["aura"] = mix(look["hair"], "#FFFFFF", 0.3)
        look["spike"] *= 1.3
        if look["style"] != "bald":
            look["style"] = "long"
    look["eye"] = mix(look["aura"], "#40E0FF", 0.4)
    look["haloAlpha"] = 0.35 + 0.1 * level
    return look


# Hair shapes, in head space (x up the head from the neck, y towards the back; r = head radius).
def hair_shapes(style, r, spike):
    s = spike
    spk = lambda length, width: [[0, -width * r], [length * r * s, 0], [0, width * r]]
    if style == "bald":
        return {}, None
    cap = [[r * 1.0, r * 1.08], [r * 0.6, r * 0.95], [r * 0.95, r * 0.3], [r * 1.3, -r * 0.5], [r * 1.75, -r * 0.82],
           [r * 2.12, -r * 0.35], [r * 2.15, r * 0.3], [r * 1.85, r * 0.85], [r * 1.4, r * 1.12]]
    if style == "spiky":
        return {"hairBack": spk(1.5, 0.45), "hairMid": spk(1.65, 0.5), "hairTop": spk(1.55, 0.45),
                "hairFront": spk(1.0, 0.38)}, cap
    if style == "wild":
        return {"hairBack": spk(1.9, 0.6), "hairMid": spk(1.5, 0.55), "hairTop": spk(1.95, 0.5),
                "hairFront": [[0, -0.35 * r], [0.9 * r * s, -0.5 * r], [0.6 * r * s, 0.1 * r], [0, 0.35 * r]]}, cap
    if style == "mohawk":
        fin = lambda length: [[0, -0.22 * r], [length * r * s, -0.05 * r], [length * r * s * 0.8, 0.2 * r], [0, 0.22 * r]]
        mcap = [[r * 1.9, -r * 0.5], [r * 2.1, 0], [r * 1.9, r * 0.55], [r * 1.55, r * 0.85]]
        return {"hairBack": fin(1.2), "hairMid": fin(1.4), "hairTop": fin(1.35), "hairFront": fin(1.0)}, mcap
    if style == "long":
        mane = [[0, -0.4 * r], [0.35 * r * s, -0.3 * r], [2.2 * r * s, -0.1 * r], [2.6 * r * s, 0.3 * r],
                [1.2 * r * s, 0.6 * r], [0, 0.45 * r]]
        return {"hairBack": mane, "hairMid": spk(1.4, 0.5), "hairTop": spk(1.2, 0.45), "hairFront": spk(0.9, 0.4)}, cap
    if style == "topknot":
        bun = [[0.0, -0.3 * r]] + [[0.45 * r + math.cos(a) * 0.42 * r, math.sin(a) * 0.42 * r]
                                   for a in [math.radians(d) for d in range(-150, 181, 30)]]
        return {"hairTop": bun, "hairBack": spk(0.7, 0.4)}, cap
    # short
    return {"hairMid": spk(0.6, 0.5), "hairTop": spk(0.55, 0.45), "hairFront": spk(0.5, 0.4)}, cap


def rotate_points(points, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [[x * c - y * s, x * s + y * c] for x, y in points]


INVISIBLE = {"type": "circle", "radius": 0.001, "color": "#00000000", "outline": False}


def skin_json(body, look):
    """Every slot's attachment for one look on one body (a complete skin)."""
    p = body.p
    g = p["girth"]
    r = p["headR"]
    far = 0.8  # the far-side limbs are a shade darker
    tone, gi, accent = look["tone"], look["gi"], look["accent"]
    sleeve = gi if look["sleeves"] else tone
    shirt = accent if look["vest"] else gi
    level = look.get("level", 1)
    a = {}

    def cap(slot, radius, color, **extra):
        a[slot] = {"type": "capsule", "radius": rnd(radius), "color": color, **extra}

    def circ(slot, radius, color, **extra):
        a[slot] = {"type": "circle", "radius": rnd(radius), "color": color, **extra}

    def poly(slot, points, color, **extra):
        a[slot] = {"type": "polygon", "points": [[rnd(x), rnd(y)] for x, y in points], "color": color, **extra}

    # Aura: a flame-shaped glow behind the whole figure (shown by charge, transformation, ultimate).
    height = body.hip_y + p["spine"] + p["chest"] + p["neck"] + 2 * r
    rx, cy, ry = 0.55 * g ** 0.5, height * 0.5, height * 0.55
    flame = [[0, cy]]
    rim = 24
    for i in range(rim + 1):
        u = 2 * math.pi * i / rim - math.pi / 2  # from the bottom, counter-clockwise
        x, y = rx * math.cos(u), cy + ry * math.sin(u)
        if i % 2 == 1 and math.sin(u) > -0.3:  # tongues of flame licking upwards
            y += 0.16 + 0.24 * max(0.0, math.sin(u))
            x *= 0.88
        flame.append([x, max(y, -0.03)])
    poly("aura", flame, rgb_hex(hex_rgb(look["aura"]), 0.34 + 0.04 * level), outline=False)

    # Head halo for the glowing levels.
    if level > 1:
        # Flaring rays above the head, longer with each level.
        rays = [[r * 1.1, 0]]
        for k in range(13):
            u = math.radians(-105 + 210 * k / 12)  # from the face over the crown to the back
            reach = r * ((1.55 + 0.3 * level) if k % 2 == 1 else 1.05)
            rays.append([r * 1.1 + math.cos(u) * reach, math.sin(u) * reach])
        poly("headGlow", rays, rgb_hex(hex_rgb(mix(look["aura"], "#FFFFFF", 0.25)), look["haloAlpha"]),
             outline=False)
    else:
        a["headGlow"] = dict(INVISIBLE)

    # Limbs and torso.
    for side, f in (("L", far), ("R", 1.0)):
        cap("upperArm" + side, 0.064 * g, shade(sleeve, f))
        cap("lowerArm" + side, 0.057 * g, shade(tone, f))
        circ("hand" + side, 0.076 * g, shade(tone, f))
        cap("thigh" + side, 0.084 * g, shade(gi, f))
        cap("shin" + side, 0.068 * g, shade(gi, f))
        cap("foot" + side, 0.054 * g, shade(look["boots"], f), x=-0.02)
        if look["wrist"]:
            cap("wrist" + side, 0.062 * g, shade(accent, f), x=rnd(p["lowerArm"] * 0.72), length=rnd(0.07 * g))
        else:
            a["wrist" + side] = dict(INVISIBLE)
        if look["shoulders"] or look["armor"]:
            plate = [[0.02 + math.cos(u) * 0.1 * g, math.sin(u) * 0.086 * g]
                     for u in [2 * math.pi * k / 10 for k in range(10)]]
            poly("shoulder" + side, plate, shade(mix(accent, "#8A94A6", 0.3), 0.72 * f))
        else:
            a["shoulder" + side] = dict(INVISIBLE)
        glow = look["aura"] if level > 1 else "#FFFFFF"
        circ("kiBall" + side, 0.09 * g, mix(look["aura"], "#FFFFFF", 0.35), x=0.04, outline=False)
        a["kiBall" + side]["_big"] = {"type": "circle", "radius": rnd(0.17 * g), "x": 0.03,
                                      "color": mix(glow, look["aura"], 0.5), "outline": False}
    cap("spine", p["waist"], shirt)
    w, cl = p["chestWidth"], p["chest"]
    poly("chest", [[-0.02, -w * 0.72], [cl * 0.55, -w * 1.0], [cl * 0.92, -w * 0.95], [cl * 1.08, -w * 0.55],
                   [cl * 1.08, w * 0.55], [cl * 0.92, w * 0.95], [cl * 0.55, w * 1.0], [-0.02, w * 0.72]], shirt)
    if look["armor"]:
        poly("armor", [[cl * 0.12, -w * 0.95], [cl * 0.85, -w * 1.05], [cl * 0.95, -w * 0.3], [cl * 0.9, w * 0.5],
                       [cl * 0.2, w * 0.4]], mix(accent, "#D8DCE6", 0.5))
    elif look["vest"]:
        poly("armor", [[cl * 0.05, -w * 0.75], [cl * 0.9, -w * 0.98], [cl * 1.0, -w * 0.4], [cl * 0.3, -w * 0.2]],
             gi)
    else:
        a["armor"] = dict(INVISIBLE)
    cap("belt", 0.045 * g, look["belt"], x=rnd(-p["waist"] * 1.15), y=0.02, length=rnd(p["waist"] * 2.3))
    if look["sashTail"]:
        poly("sash", [[0, -0.035], [0.24 * g ** 0.5, -0.05], [0.2 * g ** 0.5, 0.0], [0.23 * g ** 0.5, 0.045], [0, 0.035]],
             look["belt"])
    else:
        a["sash"] = dict(INVISIBLE)
    cap("neck", 0.048 * g, tone)
    if look["scarf"]:
        cap("scarf", 0.07 * g, accent, x=0.0, length=rnd(p["neck"] * 0.7))
        poly("scarfTail", [[0, -0.05], [0.3, -0.07], [0.26, 0.0], [0.32, 0.06], [0, 0.05]], accent)
    else:
        a["scarf"] = dict(INVISIBLE)
        a["scarfTail"] = dict(INVISIBLE)
    circ("head", r, tone, x=rnd(r))
    eye = look.get("eye", "#1A1D24")
    circ("eye", r * 0.16, eye, x=rnd(r * 1.15), y=rnd(-r * 0.55), outline=False)
    if look["headband"]:
        cap("headband", 0.032, accent, x=rnd(r * 1.28), y=rnd(r * 1.02), length=rnd(r * 2.05), rotation=-96, outline=False)
        poly("bandTail", [[0, -0.03], [0.22, -0.055], [0.18, 0.0], [0.2, 0.04], [0, 0.03]], accent)
    else:
        a["headband"] = dict(INVISIBLE)
        a["bandTail"] = dict(INVISIBLE)

    # Hair, built from polygons on the tuft bones and a cap on the skull.
    tufts, cap_shape = hair_shapes(look["style"], r, look["spike"])
    hair = look["hair"]
    for tuft in ("hairBack", "hairMid", "hairTop", "hairFront"):
        if tuft in tufts:
            pts = tufts[tuft]
            if tuft == "hairBack" and look["style"] != "long":
                # Only a mane hangs along the back tuft; anything else points up and back.
                pts = rotate_points(pts, HAIR_BACK_SPIKE - HAIR_BACK_ANGLE)
            poly(tuft, pts, shade(hair, 0.92 if tuft == "hairBack" else 1.0))
        else:
            a[tuft] = dict(INVISIBLE)
    if cap_shape:
        poly("hairCap", cap_shape, hair)
    else:
        a["hairCap"] = dict(INVISIBLE)

    # Cape and tail on the alternative body.
    if p["extras"]:
        if look["cape"]:
            poly("cape", [[0, -0.08 * g], [0.9, -0.2], [0.98, 0.06], [0.85, 0.22], [0, 0.1 * g]], shade(accent, 0.85))
        else:
            a["cape"] = dict(INVISIBLE)
        if look["tail"]:
            cap("tail1", 0.05 * g, shade(mix(hair, tone, 0.3), 0.9))
            poly("tail2", [[0, -0.05 * g], [0.3, -0.035], [0.4, 0.0], [0.3, 0.045], [0, 0.05 * g]],
                 shade(mix(hair, tone, 0.3), 0.9))
        else:
            a["tail1"] = dict(INVISIBLE)
            a["tail2"] = dict(INVISIBLE)

    skin = {}
    for slot in body.slot_names:
        attachment = dict(a[slot])
        big = attachment.pop("_big", None)
        name = SLOT_ATTACHMENT.get(slot, slot)
        skin[slot] = {name: attachment}
        if big:
            skin[slot]["kiBallBig"] = big
    return skin


# Slots from back to front; the far-side limbs first, the near side last.
def slot_order(body):
    slots = ["aura"]
    if body.p["extras"]:
        slots += ["cape", "tail1", "tail2"]
    slots += ["scarfTail", "bandTail", "hairBack",
              "upperArmL", "shoulderL", "lowerArmL", "wristL", "handL", "kiBallL",
              "thighL", "shinL", "footL", "sash",
              "spine", "chest", "armor", "belt", "neck", "scarf",
              "headGlow", "head", "hairCap", "eye", "hairMid", "hairTop", "hairFront", "headband",
              "thighR", "shinR", "footR",
              "upperArmR", "shoulderR", "lowerArmR", "wristR", "handR", "kiBallR"]
    return slots


SLOT_BONE = {
    "aura": "root", "armor": "chest", "belt": "hip", "scarf": "neck", "headGlow": "head", "hairCap": "head",
    "eye": "head", "headband": "head", "wristL": "lowerArmL", "wristR": "lowerArmR", "shoulderL": "upperArmL",
    "shoulderR": "upperArmR", "kiBallL": "handL", "kiBallR": "handR",
}
SLOT_ATTACHMENT = {"kiBallL": "kiBall", "kiBallR": "kiBall"}
HIDDEN_AT_SETUP = {"aura", "kiBallL", "kiBallR"}


def skeleton_json(body, looks, anims):
    body.slot_names = slot_order(body)
    slots = []
    for name in body.slot_names:
        slot = {"name": name, "bone": SLOT_BONE.get(name, name)}
        if name not in HIDDEN_AT_SETUP:
            slot["attachment"] = SLOT_ATTACHMENT.get(name, name)
        slots.append(slot)
    skins = {}
    for skin_name in sorted(looks):
        skins[skin_name] = skin_json(body, looks[skin_name])
    animated = {"attachment": {}, "color": set()}
    for anim in anims:
        for slot in anim.attachments:
            setup = None if slot in HIDDEN_AT_SETUP else SLOT_ATTACHMENT.get(slot, slot)
            animated["attachment"][slot] = setup
        animated["color"].update(anim.colors)
    animations = {}
    for anim in anims:
        animations[anim.name] = animation_json(body, anim, animated)
    return {"bones": body.bone_json(), "slots": slots, "skins": skins, "animations": animations}


# ---------------------------------------------------------------------------------------------

def skin_names():
    """Every skin the fighter table and the power-level records name."""
    names = {"default"}
    with open(os.path.join(ASSETS, "DataTable", "ConfigFighter.json"), encoding="utf-8") as f:
        for record in json.load(f)["records"]:
            if record.get("skin_name"):
                names.add(record["skin_name"])
    for path in glob.glob(os.path.join(ASSETS, "CharacterInfo", "**", "*.json"), recursive=True):
        with open(path, encoding="utf-8") as f:
            record = json.load(f)
        if isinstance(record.get("animatorController"), str) and record["animatorController"]:
            names.add(record["animatorController"])
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(ASSETS, "Skeletons"), help="folder to write into")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()

    names = skin_names()
    bases = {split_level(n)[0] for n in names}
    base_looks = looks_for(bases)
    looks = {}
    for name in names:
        base, level = split_level(name)
        looks[name] = level_look(base_looks[base], level)
    anims = build_animations()
    stale = []
    for params in (STANDARD, ALT):
        body = Body(params)
        doc = skeleton_json(body, looks, anims)
        text = json.dumps(doc, separators=(",", ":")) + "\n"
        path = os.path.join(args.out, params["file"] + ".json")
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        os.makedirs(args.out, exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("%s: %d bones, %d slots, %d skins, %d animations" % (
            path, len(doc["bones"]), len(doc["slots"]), len(doc["skins"]), len(doc["animations"])))
    if stale:
        for path in stale:
            print("out of date: %s (run tools/gen_skeletons.py)" % path)
        return 1
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
