#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into assets/Sounds/.

  Sounds/Fighters/Common/<kind>.wav      one per fighter sound kind, the clip the fighter records
                                         name (hit_1, ki_charge_loop, ...); <kind>_v2 and <kind>_v3
                                         are alternative takes of the same kind
  Sounds/Menu/<name>.wav                 interface sounds (click, back, coin, ko, you_win, ...)
  Sounds/Music/<name>.wav                music loops: main (menus), arcade, versus, prepare (before a
                                         fight) and battle

Every file is 16-bit mono 44.1 kHz WAV, peaks at about -3 dBFS. One-shots start and end at
silence; loops (ki_charge_loop and the music) are built to wrap around without a click.
Only the standard library is used and every random number comes from a generator seeded by the
sound's name, so the output is the same bytes on every run.

  tools/synth_sounds.py                 write into assets/Sounds
  tools/synth_sounds.py --out DIR       write into DIR
  tools/synth_sounds.py --check         exit 1 when assets/Sounds differs from the output, lacks a
                                        clip that a fighter record names, or holds a stale file
  tools/synth_sounds.py --list          print the files it writes
"""
import argparse
import concurrent.futures
import json
import math
import random
import re
import struct
import sys
import tempfile
import wave
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
DEFAULT_OUT = ASSETS / "Sounds"
# Folders this script owns; Sounds/Demo belongs to the audio demo's own generator.
OWNED_FOLDERS = ["Fighters/Common", "Menu", "Music"]

RATE = 44100
TAU = 2.0 * math.pi
PEAK = 10.0 ** (-3.0 / 20.0)  # -3 dBFS
VARIANTS = 3


# ---------------------------------------------------------------------------------------------
# Building blocks. Signals are plain lists of floats at RATE.

def n_of(seconds):
    return int(round(seconds * RATE))


def line(n, points):
    """Piecewise-linear curve through (fraction of n, value) points."""
    out = [0.0] * n
    for k in range(len(points) - 1):
        (t0, v0), (t1, v1) = points[k], points[k + 1]
        i0, i1 = int(t0 * n), min(n, int(t1 * n))
        span = max(1, i1 - i0)
        for i in range(i0, i1):
            out[i] = v0 + (v1 - v0) * (i - i0) / span
    last = points[-1][1]
    for i in range(min(n, int(points[-1][0] * n)), n):
        out[i] = last
    return out


def glide(n, start, end, fraction=1.0):
    """Exponential move from start to end over the first fraction of n, then held."""
    out = [end] * n
    m = max(1, int(n * fraction))
    ratio = end / start
    for i in range(min(n, m)):
        out[i] = start * ratio ** (i / m)
    return out


def osc(freq, n, shape="sine", duty=0.5, phase=0.0):
    """Oscillator; freq is a number or a per-sample list (Hz)."""
    if not isinstance(freq, list):
        freq = [float(freq)] * n
    out = [0.0] * n
    p = phase
    sin = math.sin
    for i in range(n):
        if shape == "sine":
            out[i] = sin(TAU * p)
        elif shape == "saw":
            out[i] = 2.0 * p - 1.0
        elif shape == "tri":
            out[i] = 4.0 * abs(p - 0.5) - 1.0
        else:  # pulse
            out[i] = 1.0 if p < duty else -1.0
        p += freq[i] / RATE
        p -= math.floor(p)
    return out


def noise(rng, n):
    return [rng.random() * 2.0 - 1.0 for _ in range(n)]


def env_exp(n, tau, attack=0.001):
    a = max(1, n_of(attack))
    k = 1.0 / max(1e-6, tau * RATE)
    return [min(1.0, i / a) * math.exp(-max(0, i - a) * k) for i in range(n)]


def env_adsr(n, attack, decay, sustain, release):
    """Gate is the whole of n less the release."""
    a, d, r = max(1, n_of(attack)), max(1, n_of(decay)), max(1, n_of(release))
    gate = max(0, n - r)
    out = [0.0] * n
    level = 0.0
    for i in range(n):
        if i < gate:
            if i < a:
                level = i / a
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a) / d
            else:
                level = sustain
            out[i] = level
        else:
            out[i] = level * (1.0 - (i - gate) / r)
    return out


def coefficient(cutoff):
    return 1.0 - math.exp(-TAU * min(cutoff, RATE * 0.45) / RATE)


def lowpass(x, cutoff, passes=1):
    """One-pole low pass; cutoff a number or a per-sample list. passes=2 runs over the signal
    once to settle the filter, then again for the output: for loops, so the end meets the start."""
    n = len(x)
    coeffs = [coefficient(c) for c in cutoff] if isinstance(cutoff, list) else [coefficient(cutoff)] * n
    y = 0.0
    out = [0.0] * n
    for _ in range(passes):
        for i in range(n):
            y += coeffs[i] * (x[i] - y)
            out[i] = y
    return out


def highpass(x, cutoff, passes=1):
    low = lowpass(x, cutoff, passes)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, center, q=2.0, passes=1):
    """Resonant state-variable band pass; center a number or a per-sample list (Hz)."""
    n = len(x)
    centers = center if isinstance(center, list) else [float(center)] * n
    damp = 1.0 / q
    low = band = 0.0
    out = [0.0] * n
    for _ in range(passes):
        for i in range(n):
            f = 2.0 * math.sin(math.pi * min(centers[i], 7000.0) / RATE)
            low += f * band
            high = x[i] - low - damp * band
            band += f * high
            out[i] = band
    return out


def drive(x, amount):
    norm = math.tanh(amount)
    return [math.tanh(amount * s) / norm for s in x]


def mul(*signals):
    out = list(signals[0])
    for s in signals[1:]:
        out = [a * b for a, b in zip(out, s)]
    return out


def gain(x, g):
    return [s * g for s in x]


def mix(n, *parts, wrap=False):
    """parts: (signal, gain) or (signal, gain, start sample). wrap: what runs past the end comes
    back at the start (loops)."""
    out = [0.0] * n
    for part in parts:
        sig, g = part[0], part[1]
        start = part[2] if len(part) > 2 else 0
        for i, s in enumerate(sig):
            j = start + i
            if wrap:
                j %= n
            elif j >= n:
                break
            out[j] += s * g
    return out


def normalise(x, peak=PEAK):
    top = max(1e-9, max(abs(s) for s in x))
    return [s * peak / top for s in x]


def finish_oneshot(x, fade_in=0.001, fade_out=0.012):
    """Removes DC, fades both edges (no click at start or end) and sets the peak."""
    x = highpass(x, 20.0)
    n = len(x)
    fi, fo = max(1, n_of(fade_in)), max(1, n_of(fade_out))
    for i in range(min(fi, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return normalise(x)


def finish_loop(x):
    return normalise(x)


# ---------------------------------------------------------------------------------------------
# Shared gestures.

def whoosh(rng, seconds, low, high, q=1.5, peak_at=0.45):
    """Filtered noise that swells and fades while its colour rises and falls: a swing."""
    n = n_of(seconds)
    centre = line(n, [(0.0, low), (peak_at, high), (1.0, low * 0.8)])
    # The band pass alone leaves a hiss far above the band; a low pass over it keeps the air.
    body = lowpass(bandpass(noise(rng, n), centre, q), [2.0 * c for c in centre])
    amp = line(n, [(0.0, 0.0), (peak_at, 1.0), (1.0, 0.0)])
    return mul(body, [a * a for a in amp])


def thump(seconds, f0, f1, tau, sweep=0.08):
    n = n_of(seconds)
    return mul(osc(glide(n, f0, f1, sweep / seconds), n), env_exp(n, tau, 0.0015))


def click(rng, seconds, cutoff=2500.0, tau=0.004):
    n = n_of(seconds)
    return mul(highpass(noise(rng, n), cutoff), env_exp(n, tau, 0.0003))


def explosion(rng, seconds, boom_from=110.0, boom_to=32.0, tau=0.35, bright=3500.0):
    n = n_of(seconds)
    boom = thump(seconds, boom_from, boom_to, tau * 0.8, 0.25)
    cutoff = glide(n, bright, 180.0, 0.6)
    rumble = mul(lowpass(lowpass(noise(rng, n), cutoff), cutoff), env_exp(n, tau, 0.002))
    crack = click(rng, 0.04, 1500.0, 0.008)
    body = mix(n, (boom, 0.9), (rumble, 2.2), (crack, 0.6))
    return drive(body, 2.2)


def grain_window(n):
    """Fast rise, decay, and a taper to exactly zero: a grain must not end on a step."""
    rise = max(1, n // 12)
    out = [0.0] * n
    for i in range(n):
        shape = i / rise if i < rise else math.exp(-4.0 * (i - rise) / max(1, n - rise))
        taper = math.cos(0.5 * math.pi * i / n)
        out[i] = shape * taper
    return out


def crackles(rng, n, count, start=0.0, end=1.0, low=1500.0, high=5000.0, wrap=False, fade=False):
    """Short bright grains scattered over the signal: sparks, debris, static."""
    grains = []
    for _ in range(count):
        pos = start + (end - start) * rng.random()
        g = 0.3 + 0.7 * rng.random()
        if fade:
            g *= 1.0 - pos
        length = n_of(0.006 + 0.02 * rng.random())
        grain = mul(bandpass(noise(rng, length), low + (high - low) * rng.random(), 3.0), grain_window(length))
        grains.append((grain, g, int(pos * n)))
    return mix(n, *grains, wrap=wrap)


def chord_saws(freqs, n, detune=0.004, phase_rng=None):
    voices = []
    for f in freqs:
        for d in (-detune, detune):
            ph = phase_rng.random() if phase_rng else 0.0
            voices.append((osc(f * (1.0 + d), n, "saw", phase=ph), 1.0 / (2 * len(freqs))))
    return mix(n, *voices)


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'A4' = 69, 'G#5', 'Bb3'."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        pitch -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def freq_of(name):
    return midi(note_number(name))


# ---------------------------------------------------------------------------------------------
# Fighter sounds. Each takes its generator and the take number v (0, 1, 2); takes differ in
# pitch, length and noise so repeated hits do not sound machine-made.

PITCH = [1.0, 0.93, 1.08]


def hit_sound(weight):
    """A landed blow: weight 0 is a slap, 1 the heaviest impact."""
    def build(rng, v):
        pf = PITCH[v] * (1.0 + 0.03 * (rng.random() - 0.5))
        seconds = 0.22 + 0.55 * weight + 0.03 * v
        n = n_of(seconds)
        body_tau = 0.025 + 0.06 * weight
        low = thump(seconds, (190 - 90 * weight) * pf, (60 - 25 * weight) * pf, 0.045 + 0.14 * weight)
        snap = click(rng, 0.03, 2200.0 - 900 * weight, 0.003 + 0.002 * weight)
        body = mul(lowpass(noise(rng, n), (2600.0 - 1700.0 * weight) * pf), env_exp(n, body_tau, 0.0008))
        parts = [(low, 1.0), (snap, 0.5 + 0.2 * (1 - weight)), (body, 1.6 + weight)]
        if weight >= 0.6:
            # Heavy blows carry a crunch and a short low tail.
            crunch = mul(bandpass(noise(rng, n), 900.0 * pf, 1.2), env_exp(n, 0.05, 0.002))
            parts.append((crunch, 1.2 * weight))
            tail = mul(lowpass(noise(rng, n), 300.0), env_exp(n, 0.12 + 0.2 * weight, 0.01))
            parts.append((tail, 1.5 * weight))
        return finish_oneshot(drive(mix(n, *parts), 1.5 + 3.0 * weight))
    return build


def attack_swing(weight):
    """The swing of a punch or kick before it lands."""
    def build(rng, v):
        pf = PITCH[v]
        seconds = 0.17 + 0.2 * weight + 0.02 * v
        n = n_of(seconds)
        swish = whoosh(rng, seconds, 500.0 * pf, (3200.0 - 1400.0 * weight) * pf, 1.2 + 0.8 * (1 - weight))
        parts = [(swish, 1.0)]
        if weight > 0.3:
            hum = mul(osc(glide(n, 140.0 * pf, 70.0 * pf), n), line(n, [(0, 0), (0.4, 1), (1, 0)]))
            parts.append((hum, 0.25 * weight))
        return finish_oneshot(mix(n, *parts), 0.004, 0.02)
    return build


def teleport(rng, v):
    """A fast rising zip that vanishes with a pop."""
    pf = PITCH[v]
    seconds = 0.3 + 0.02 * v
    n = n_of(seconds)
    rise = glide(n, 260.0 * pf, 3200.0 * pf, 0.7)
    flutter = [0.6 + 0.4 * math.sin(TAU * 38.0 * i / RATE) for i in range(n)]
    zap = lowpass(mix(n, (osc(rise, n, "pulse", 0.3), 0.5), (osc([f * 1.5 for f in rise], n), 0.5)), 6000.0)
    amp = line(n, [(0, 0), (0.08, 1), (0.65, 0.8), (1, 0)])
    swish = mul(bandpass(noise(rng, n), rise, 2.5), amp)
    pop = click(rng, 0.05, 800.0, 0.01)
    return finish_oneshot(mix(n, (mul(zap, amp, flutter), 0.7), (swish, 0.9), (pop, 0.4, int(0.62 * n))))


def jump(rng, v):
    pf = PITCH[v]
    seconds = 0.22 + 0.02 * v
    n = n_of(seconds)
    swish = whoosh(rng, seconds, 600.0 * pf, 2600.0 * pf, 1.3, 0.3)
    hop = mul(osc(glide(n, 170.0 * pf, 430.0 * pf, 0.5), n, "tri"), env_exp(n, 0.05, 0.004))
    kick = thump(0.08, 120.0 * pf, 60.0, 0.02)
    return finish_oneshot(mix(n, (swish, 1.0), (hop, 0.3), (kick, 0.5)), 0.002, 0.02)


def ki_charge_start(rng, v):
    """The aura lighting up: a low whoomp, then power swelling into the charge loop."""
    pf = PITCH[v]
    seconds = 0.9 + 0.05 * v
    n = n_of(seconds)
    whoomp = mix(n_of(0.35), (thump(0.35, 70.0 * pf, 130.0 * pf, 0.12, 0.2), 1.0),
                 (whoosh(rng, 0.35, 300.0, 1400.0, 1.0, 0.2), 1.2))
    pitch = glide(n, 80.0 * pf, 165.0 * pf)
    voices = [(osc([p * r * (1 + d) for p in pitch], n, "saw", phase=rng.random()), 0.16)
              for r in (1.0, 1.5, 2.0) for d in (-0.005, 0.005)]
    hum = mul(lowpass(mix(n, *voices), glide(n, 300.0, 3200.0)),
              line(n, [(0, 0), (0.25, 0.4), (0.85, 1.0), (1, 0.3)]))
    air = mul(bandpass(noise(rng, n), glide(n, 400.0, 3000.0), 1.5), line(n, [(0, 0), (0.85, 1), (1, 0)]))
    sparks = crackles(rng, n, 10, 0.3, 0.95)
    return finish_oneshot(mix(n, (whoomp, 0.8), (hum, 0.7), (air, 0.9), (sparks, 0.5)), 0.003, 0.08)


def ki_charge_loop(rng, v):
    """The aura while held. Every partial and wobble makes whole cycles in the loop's length and
    the filters run twice around it, so the last sample leads into the first."""
    seconds = 2.0
    n = n_of(seconds)
    step = 1.0 / seconds  # frequencies must be multiples of this
    root = [110.0, 103.5, 116.5][v]
    parts = []
    for ratio, level in ((1.0, 0.35), (1.5, 0.2), (2.0, 0.15)):
        f = round(root * ratio / step) * step
        for beat in (0.0, step):  # two saws a loop-cycle apart beat once per loop
            parts.append((osc(f + beat, n, "saw", phase=rng.random()), level))
    sub = osc(round(root / 2 / step) * step, n)
    hum = lowpass(mix(n, *parts), 1100.0, passes=2)
    wobble = [0.75 + 0.25 * math.sin(TAU * 4.0 * i / n * seconds) for i in range(n)]
    air = bandpass(noise(rng, n), 1800.0, 1.2, passes=2)
    air_swell = [0.7 + 0.3 * math.sin(TAU * 2.0 * i / n * seconds + 1.0) for i in range(n)]
    sparks = crackles(rng, n, 14, wrap=True)
    body = mix(n, (mul(hum, wobble), 1.0), (sub, 0.3), (mul(air, air_swell), 0.8), (sparks, 0.35))
    return finish_loop(highpass(body, 25.0, passes=2))


def normal_skill(rng, v):
    """A ki blast leaving the hand: a bright falling zap over a burst of air."""
    pf = PITCH[v]
    seconds = 0.5 + 0.03 * v
    n = n_of(seconds)
    fall = glide(n, 1500.0 * pf, 170.0 * pf, 0.5)
    zap = mul(lowpass(mix(n, (osc(fall, n, "saw"), 0.6), (osc([f * 0.5 for f in fall], n, "pulse", 0.25), 0.4)),
                      glide(n, 7000.0, 900.0)), env_exp(n, 0.12, 0.002))
    burst = mul(bandpass(noise(rng, n), glide(n, 3500.0, 700.0, 0.6), 1.4), env_exp(n, 0.09, 0.001))
    kick = thump(0.2, 110.0 * pf, 45.0, 0.05)
    tail = whoosh(rng, seconds, 400.0, 1500.0, 1.2, 0.25)
    return finish_oneshot(drive(mix(n, (zap, 1.0), (burst, 0.6), (kick, 0.7), (tail, 0.3)), 1.4))


def final_skill_charge(rng, v):
    """Gathering power for the ultimate: a hum that climbs and shakes faster and faster."""
    pf = PITCH[v]
    seconds = 1.6 + 0.1 * v
    n = n_of(seconds)
    pitch = glide(n, 55.0 * pf, 220.0 * pf)
    voices = [(osc([p * r * (1 + d) for p in pitch], n, "saw", phase=rng.random()), 0.15)
              for r in (1.0, 1.5, 2.0) for d in (-0.006, 0.006)]
    hum = lowpass(mix(n, *voices), glide(n, 250.0, 4000.0))
    rate = glide(n, 4.0, 26.0)
    shake, p = [0.0] * n, 0.0
    for i in range(n):
        shake[i] = 0.6 + 0.4 * math.sin(TAU * p)
        p += rate[i] / RATE
    air = bandpass(noise(rng, n), glide(n, 300.0, 4500.0), 1.8)
    swell = line(n, [(0, 0), (0.1, 0.35), (0.95, 1.0), (1, 0.6)])
    sparks = crackles(rng, n, 40, 0.15, 1.0)
    body = mix(n, (mul(hum, shake, swell), 1.0), (mul(air, swell), 0.7), (mul(sparks, swell), 0.6))
    return finish_oneshot(drive(body, 1.8), 0.005, 0.03)


def final_skill_launch(rng, v):
    """The ultimate fired: a blast, then a roaring beam that fades away."""
    pf = PITCH[v]
    seconds = 1.8 + 0.1 * v
    n = n_of(seconds)
    blast = explosion(rng, 0.9, 130.0 * pf, 40.0, 0.25, 4500.0)
    roar_amp = line(n, [(0, 0), (0.04, 1.0), (0.55, 0.85), (1, 0)])
    cutoff = line(n, [(0, 5000.0), (0.5, 2500.0), (1, 600.0)])
    roar = lowpass(noise(rng, n), cutoff)
    core = lowpass(mix(n, *[(osc(f * pf * (1 + d), n, "saw", phase=rng.random()), 0.12)
                           for f in (70.0, 105.0, 140.0, 210.0) for d in (-0.005, 0.005)]), cutoff)
    buzz = [0.7 + 0.3 * math.sin(TAU * 13.0 * i / RATE) for i in range(n)]
    beam = drive(mix(n, (roar, 1.3), (mul(core, buzz), 1.0)), 2.0)
    return finish_oneshot(mix(n, (blast, 0.9), (mul(beam, roar_amp), 0.8)), 0.001, 0.05)


def transform(rng, v):
    """Powering up to the next level: a rising swell, a burst, a shimmering after-glow."""
    pf = PITCH[v]
    seconds = 2.0 + 0.1 * v
    n = n_of(seconds)
    rise_len = n_of(0.7)
    rise = mix(rise_len,
               (whoosh(rng, 0.7, 300.0, 4000.0, 1.6, 0.97), 1.2),
               (mul(osc(glide(rise_len, 120.0 * pf, 700.0 * pf), rise_len, "saw"),
                    line(rise_len, [(0, 0), (1, 0.5)])), 0.4))
    rise = lowpass(rise, 5000.0)
    burst = explosion(rng, 1.1, 140.0 * pf, 35.0, 0.4, 5000.0)
    glow_len = n - rise_len
    chord = [freq_of(x) * pf for x in ("C5", "E5", "G5", "C6")]
    vibrato = [1.0 + 0.006 * math.sin(TAU * 5.5 * i / RATE) for i in range(glow_len)]
    glow = mix(glow_len, *[(osc([f * w for w in vibrato], glow_len), 0.25) for f in chord])
    glow = mul(glow, env_adsr(glow_len, 0.08, 0.3, 0.6, 0.8))
    sparkle = crackles(rng, glow_len, 30, 0.0, 0.9, 3000.0, 6500.0, fade=True)
    return finish_oneshot(mix(n, (rise, 1.0), (burst, 1.0, rise_len), (glow, 0.35, rise_len),
                              (sparkle, 0.6, rise_len)), 0.005, 0.05)


def counter(rng, v):
    """A guard that catches the blow: a metallic clang and a quick swish."""
    pf = PITCH[v]
    seconds = 0.6 + 0.03 * v
    n = n_of(seconds)
    base = 520.0 * pf
    ring = mix(n, *[(mul(osc(base * r, n, phase=rng.random()), env_exp(n, tau, 0.0005)), g)
                    for r, tau, g in ((1.0, 0.22, 0.5), (2.32, 0.15, 0.35), (3.87, 0.09, 0.25),
                                      (5.41, 0.06, 0.18), (6.95, 0.04, 0.12))])
    strike = click(rng, 0.03, 3000.0, 0.004)
    swish = whoosh(rng, 0.22, 700.0, 3000.0, 1.3, 0.5)
    return finish_oneshot(mix(n, (drive(ring, 1.4), 1.0), (strike, 0.7), (swish, 0.5, n_of(0.02))))


def ground_smash(rng, v):
    """A fighter driven into the ground: a deep boom, a crack and falling rubble."""
    pf = PITCH[v]
    seconds = 1.3 + 0.05 * v
    n = n_of(seconds)
    boom = explosion(rng, seconds, 85.0 * pf, 28.0, 0.45, 1800.0)
    crack = drive(click(rng, 0.06, 1200.0, 0.012), 3.0)
    rubble = crackles(rng, n, 45, 0.05, 0.9, 700.0, 3500.0, fade=True)
    return finish_oneshot(mix(n, (boom, 1.0), (crack, 0.5), (rubble, 0.7)), 0.001, 0.05)


FIGHTER_SOUNDS = {
    # SoundIndex name: builder. The clip is Sounds/Fighters/Common/<name in lower case>.
    "TELEPORT": teleport,
    "KI_CHARGE_START": ki_charge_start,
    "KI_CHARGE_LOOP": ki_charge_loop,
    "JUMP": jump,
    "ATK_1": attack_swing(0.0),
    "ATK_2": attack_swing(0.4),
    "ATK_3": attack_swing(1.0),
    "HIT_1": hit_sound(0.0),
    "HIT_2": hit_sound(0.3),
    "HIT_3": hit_sound(0.5),
    "HIT_4": hit_sound(0.75),
    "HIT_5": hit_sound(1.0),
    "NORMAL_SKILL": normal_skill,
    "FINAL_SKILL_CHARGE": final_skill_charge,
    "FINAL_SKILL_LAUNCH": final_skill_launch,
    "TRANSFORM": transform,
    "COUNTER": counter,
    "GROUND_SMASH": ground_smash,
}


# ---------------------------------------------------------------------------------------------
# Interface sounds.

def blip(freq, seconds, shape="pulse", tau=0.06, duty=0.5):
    n = n_of(seconds)
    return mul(lowpass(osc(freq, n, shape, duty), 6000.0), env_exp(n, tau, 0.002))


def sequence(notes, step, shape="pulse", tau=0.06, duty=0.5, tail=0.2):
    """notes: frequencies played one after the other, step seconds apart."""
    n = n_of(step * len(notes) + tail)
    return mix(n, *[(blip(f, step + tail, shape, tau, duty), 1.0, n_of(step * k)) for k, f in enumerate(notes)])


def menu_click(rng):
    n = n_of(0.05)
    tone = mix(n, (osc(1800.0, n), 0.6), (osc(2700.0, n), 0.3))
    return finish_oneshot(mix(n, (mul(tone, env_exp(n, 0.008, 0.0005)), 1.0), (click(rng, 0.02, 4000, 0.002), 0.3)),
                          0.0005, 0.01)


def menu_spin_tick(rng):
    n = n_of(0.03)
    tone = mul(osc(2400.0, n), env_exp(n, 0.005, 0.0003))
    return finish_oneshot(mix(n, (tone, 1.0), (click(rng, 0.015, 5000, 0.0015), 0.5)), 0.0003, 0.006)


def menu_back(rng):
    return finish_oneshot(sequence([660.0, 440.0], 0.07, "pulse", 0.04, 0.5, 0.08), 0.001, 0.02)


def menu_choose(rng):
    return finish_oneshot(sequence([660.0, 990.0], 0.07, "pulse", 0.05, 0.25, 0.1), 0.001, 0.02)


def menu_open_dialog(rng):
    n = n_of(0.4)
    swish = whoosh(rng, 0.3, 600.0, 3000.0, 1.4, 0.7)
    chime = mix(n, (blip(880.0, 0.35, "sine", 0.1), 0.5, n_of(0.12)), (blip(1320.0, 0.28, "sine", 0.08), 0.4, n_of(0.17)))
    return finish_oneshot(mix(n, (swish, 0.5), (chime, 1.0)), 0.002, 0.03)


def menu_coin(rng):
    n = n_of(0.45)
    first = mul(osc(freq_of("B5"), n_of(0.075), "pulse", 0.5), env_adsr(n_of(0.075), 0.001, 0.01, 1.0, 0.005))
    second = mul(osc(freq_of("E6"), n_of(0.38), "pulse", 0.5), env_exp(n_of(0.38), 0.12, 0.001))
    return finish_oneshot(lowpass(mix(n, (first, 0.6), (second, 0.6, n_of(0.07))), 7000.0), 0.001, 0.02)


def menu_unlock(rng):
    notes = [freq_of(x) for x in ("C5", "E5", "G5", "C6", "E6")]
    n = n_of(1.1)
    arp = sequence(notes, 0.07, "pulse", 0.08, 0.25, 0.1)
    ring = mix(n_of(0.8), *[(blip(freq_of(x), 0.8, "tri", 0.35), 0.3) for x in ("C5", "G5", "C6", "E6")])
    sparkle = crackles(rng, n_of(0.8), 18, 0.0, 0.9, 3500.0, 6500.0, fade=True)
    return finish_oneshot(mix(n, (arp, 0.8), (ring, 0.9, n_of(0.3)), (sparkle, 0.3, n_of(0.3))), 0.001, 0.04)


def menu_ready(rng):
    """'Ready': a short climb that settles on a bright tone."""
    n = n_of(0.75)
    climb_len = n_of(0.3)
    climb = mul(osc(glide(climb_len, 300.0, 880.0), climb_len, "pulse", 0.25),
                [0.6 + 0.4 * math.sin(TAU * 24.0 * i / RATE) for i in range(climb_len)], line(climb_len, [(0, 0.3), (1, 1)]))
    hold = mul(osc(880.0, n_of(0.45), "pulse", 0.5), env_adsr(n_of(0.45), 0.005, 0.1, 0.6, 0.25))
    fifth = mul(osc(1320.0, n_of(0.45), "tri"), env_adsr(n_of(0.45), 0.005, 0.1, 0.6, 0.25))
    return finish_oneshot(lowpass(mix(n, (climb, 0.5), (hold, 0.5, climb_len), (fifth, 0.4, climb_len)), 6000.0),
                          0.002, 0.03)


def menu_fight(rng):
    """'Fight': a distorted power chord over a crash."""
    n = n_of(0.9)
    chord = chord_saws([freq_of("A2"), freq_of("E3"), freq_of("A3")], n, 0.005, rng)
    chord = mul(drive(lowpass(chord, 2500.0), 3.0), env_adsr(n, 0.003, 0.2, 0.5, 0.5))
    crash = mul(highpass(noise(rng, n), 3000.0), env_exp(n, 0.25, 0.001))
    boom = thump(0.5, 120.0, 40.0, 0.15)
    return finish_oneshot(mix(n, (chord, 0.8), (crash, 0.5), (boom, 0.8)), 0.001, 0.05)


def menu_ko(rng):
    """'KO': a blast with a long falling tone."""
    n = n_of(1.4)
    blast = explosion(rng, 1.0, 120.0, 30.0, 0.35, 4000.0)
    fall = mul(lowpass(osc(glide(n, 880.0, 110.0), n, "pulse", 0.5), 4000.0), env_adsr(n, 0.005, 0.2, 0.7, 0.6))
    return finish_oneshot(mix(n, (blast, 1.0), (fall, 0.35)), 0.001, 0.05)


def menu_vs1(rng):
    """Fighters' portraits rushing in: a whoosh that lands on a hit."""
    n = n_of(0.75)
    swish = whoosh(rng, 0.42, 300.0, 3500.0, 1.3, 0.95)
    hit = mix(n_of(0.35), (thump(0.35, 150.0, 50.0, 0.09), 1.0), (click(rng, 0.03, 2000.0, 0.004), 0.5))
    return finish_oneshot(mix(n, (swish, 0.9), (drive(hit, 2.0), 1.0, n_of(0.4))), 0.003, 0.04)


def menu_vs2(rng):
    """The 'versus' mark slamming down: impact, clang and a ringing tail."""
    n = n_of(1.3)
    blast = explosion(rng, 1.0, 100.0, 30.0, 0.3, 3000.0)
    ring = mix(n, *[(mul(osc(330.0 * r, n, phase=rng.random()), env_exp(n, tau, 0.001)), g)
                    for r, tau, g in ((1.0, 0.5, 0.4), (2.32, 0.3, 0.3), (3.87, 0.18, 0.2), (5.41, 0.1, 0.12))])
    return finish_oneshot(mix(n, (blast, 1.0), (ring, 0.6)), 0.001, 0.05)


def menu_you_win(rng):
    """A short fanfare."""
    step = 0.12
    lead_notes = [("C5", 1), ("E5", 1), ("G5", 1), ("C6", 7)]
    n = n_of(2.2)
    parts = []
    t = 0
    for name, steps in lead_notes:
        length = n_of(step * steps + 0.15)
        vib = [1.0 + (0.008 * math.sin(TAU * 6.0 * i / RATE) if i > n_of(0.2) else 0.0) for i in range(length)]
        tone = mul(osc([freq_of(name) * w for w in vib], length, "pulse", 0.25),
                   env_adsr(length, 0.005, 0.1, 0.7, 0.15 if steps == 1 else 0.6))
        parts.append((tone, 0.45, n_of(step * t)))
        t += steps
    chord_start = n_of(step * 3)
    chord_len = n - chord_start
    harmony = mix(chord_len, *[(osc(freq_of(x), chord_len, "tri"), 0.25) for x in ("E4", "G4", "C5")])
    parts.append((mul(harmony, env_adsr(chord_len, 0.01, 0.2, 0.7, 0.8)), 0.8, chord_start))
    bass = mul(osc(freq_of("C3"), chord_len, "tri"), env_adsr(chord_len, 0.01, 0.2, 0.8, 0.8))
    parts.append((bass, 0.6, chord_start))
    for k in range(3):
        parts.append((snare(rng, 0.15), 0.25, n_of(step * k)))
    parts.append((crash(rng, 1.0), 0.3, chord_start))
    return finish_oneshot(lowpass(mix(n, *parts), 7000.0), 0.001, 0.06)


def menu_you_lose(rng):
    """A slow falling line."""
    notes = [("G4", 0.35), ("F#4", 0.35), ("F4", 0.35), ("E4", 0.9)]
    n = n_of(2.2)
    parts = []
    t = 0.0
    for name, length_s in notes:
        length = n_of(length_s + 0.1)
        vib = [1.0 + 0.01 * math.sin(TAU * 5.0 * i / RATE) * min(1.0, i / n_of(0.3)) for i in range(length)]
        tone = mul(osc([freq_of(name) * w for w in vib], length, "tri"), env_adsr(length, 0.02, 0.1, 0.8, 0.2))
        square = mul(osc([freq_of(name) * w for w in vib], length, "pulse", 0.5), env_adsr(length, 0.02, 0.1, 0.6, 0.2))
        parts.append((tone, 0.6, n_of(t)))
        parts.append((lowpass(square, 1500.0), 0.2, n_of(t)))
        t += length_s
    bass_len = n_of(2.1)
    bass = mul(osc(freq_of("C3"), bass_len, "tri"), env_adsr(bass_len, 0.05, 0.3, 0.6, 0.9))
    parts.append((bass, 0.4))
    return finish_oneshot(mix(n, *parts), 0.002, 0.08)


MENU_SOUNDS = {
    # MenuSoundIndex values, then the other interface sounds.
    "back": menu_back,
    "fight": menu_fight,
    "ready": menu_ready,
    "ko": menu_ko,
    "click": menu_click,
    "choose": menu_choose,
    "vs1": menu_vs1,
    "vs2": menu_vs2,
    "you_win": menu_you_win,
    "you_lose": menu_you_lose,
    "open_dialog": menu_open_dialog,
    "coin": menu_coin,
    "unlock": menu_unlock,
    "spin_tick": menu_spin_tick,
}


# ---------------------------------------------------------------------------------------------
# Music: a small step sequencer with chiptune voices. Everything is written into a ring the
# length of the loop, so notes and drum tails that run past the end sound again at the start.

def kick(rng, seconds=0.25):
    n = n_of(seconds)
    return mix(n, (thump(seconds, 160.0, 45.0, 0.09, 0.06), 1.0), (click(rng, 0.01, 3000.0, 0.001), 0.3))


def snare(rng, seconds=0.2):
    n = n_of(seconds)
    rattle = mul(highpass(noise(rng, n), 1500.0), env_exp(n, 0.06, 0.0005))
    tone = mul(osc(glide(n, 240.0, 170.0, 0.3), n, "tri"), env_exp(n, 0.035, 0.0005))
    return mix(n, (rattle, 0.8), (tone, 0.5))


def hat(rng, seconds=0.06, tau=0.012):
    n = n_of(seconds)
    return mul(highpass(noise(rng, n), 7000.0), env_exp(n, tau, 0.0003))


def crash(rng, seconds=1.0):
    n = n_of(seconds)
    return mul(highpass(noise(rng, n), 4000.0), env_exp(n, seconds / 3.5, 0.001))


def parse_track(bars):
    """Bars of 16 tokens, one per sixteenth: a note ('E5'), '-' to hold, '.' for silence.
    Returns (start step, length in steps, note name)."""
    tokens = " ".join(bars).split()
    notes = []
    for step, token in enumerate(tokens):
        if token == "-":
            if notes and notes[-1][0] + notes[-1][1] == step:
                notes[-1][1] += 1
        elif token != ".":
            notes.append([step, 1, token])
    return [tuple(x) for x in notes], len(tokens)


def voice(freq, length, shape, duty, attack, decay, sustain, release, vibrato=0.0):
    n = length + n_of(release)
    delay = n_of(0.12)
    freqs = [freq * (1.0 + (vibrato * math.sin(TAU * 5.5 * (i - delay) / RATE) if i > delay else 0.0))
             for i in range(n)] if vibrato else freq
    env = env_adsr(n, attack, decay, sustain, release)
    return mul(osc(freqs, n, shape, duty), env)


def render_song(song):
    step = song["step"]
    lead, steps = parse_track(song["lead"])
    total = steps * step
    parts = []
    for start, length, name in lead:
        parts.append((voice(freq_of(name), length * step, "pulse", 0.25, 0.004, 0.08, 0.6, 0.05, 0.005),
                      song["lead_gain"], start * step))
    # Bass: the chord roots, in the bar's pattern ('R' root, 'O' octave up, '.' rest).
    for bar, chord in enumerate(song["chords"]):
        root = note_number(chord[0]) - 24
        for k, token in enumerate(song["bass"]):
            if token == ".":
                continue
            note = root + (12 if token == "O" else 0)
            parts.append((voice(midi(note), 2 * step - n_of(0.01), "tri", 0.5, 0.003, 0.05, 0.8, 0.02),
                          song["bass_gain"], (bar * 16 + k * 2) * step))
        # Arpeggio: chord tones in sixteenths, an octave over the bass.
        tones = [note_number(x) for x in chord]
        for k in range(16):
            note = tones[k % len(tones)] + (12 if (k // len(tones)) % 2 else 0)
            parts.append((voice(midi(note), step - n_of(0.01), "pulse", 0.125, 0.002, 0.03, 0.4, 0.01),
                          song["arp_gain"], (bar * 16 + k) * step))
    rng = random.Random(song["seed"])
    hits = {"K": (kick(rng), 0.9), "S": (snare(rng), 0.5), "h": (hat(rng), 0.18), "H": (hat(rng, 0.2, 0.06), 0.2),
            "C": (crash(rng, 1.2), 0.25)}
    for bar in range(len(song["chords"])):
        pattern = song["drums"][bar % len(song["drums"])]
        for lane in pattern.split("|"):
            for k, token in enumerate(lane.strip().split()):
                if token in hits:
                    sig, g = hits[token]
                    parts.append((sig, g, (bar * 16 + k) * step))
    song = mix(total, *parts, wrap=True)
    return finish_loop(highpass(lowpass(song, 9000.0, passes=2), 25.0, passes=2))


MAIN_SONG = {
    # Menus: 120 beats a minute, C major, eight bars (about 16 s).
    "seed": 1201,
    "step": 5512,  # a sixteenth at 120 bpm, rounded to a whole sample
    "chords": [("C4", "E4", "G4"), ("G3", "B3", "D4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"),
               ("C4", "E4", "G4"), ("G3", "B3", "D4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")],
    "lead": [
        "E5 - - - G5 - - - C6 - B5 - G5 - - -",
        "D5 - - - G5 - - - B5 - A5 - G5 - - -",
        "C5 - - - E5 - - - A5 - G5 - E5 - - -",
        "F5 - - - A5 - G5 - F5 - E5 - D5 - - -",
        "E5 - G5 - C6 - - - D6 - C6 - B5 - G5 -",
        "B5 - - - D6 - - - G5 - - - . . . .",
        "A5 - - - C6 - A5 - F5 - - - A5 - C6 -",
        "B5 - - - - - - - D5 - E5 - F5 - G5 -",
    ],
    "bass": ["R", "O", "R", "O", "R", "O", "R", "O"],
    "drums": [
        "K . . . . . . . K . . . . . . . | . . . . S . . . . . . . S . . . | h . h . h . h . h . h . h . h .",
        "K . . . . . . . K . K . . . . . | . . . . S . . . . . . . S . . S | h . h . h . h . h . h . h . H .",
    ],
    "lead_gain": 0.35,
    "bass_gain": 0.45,
    "arp_gain": 0.07,
}

BATTLE_SONG = {
    # Fights: 150 beats a minute, A minor, eight bars (12.8 s).
    "seed": 1502,
    "step": 4410,  # a sixteenth at 150 bpm
    "chords": [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4"), ("E3", "G#3", "B3"),
               ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4"), ("E3", "G#3", "B3")],
    "lead": [
        "A5 - - - E5 - A5 - C6 - B5 - A5 - E5 -",
        "F5 - - - A5 - C6 - F6 - E6 - C6 - A5 -",
        "G5 - - - B5 - D6 - G6 - F6 - D6 - B5 -",
        "G#5 - - - B5 - - - E6 - - - D6 - B5 -",
        "C6 - B5 - A5 - E5 - A5 - B5 - C6 - E6 -",
        "F6 - - - E6 - C6 - A5 - - - C6 - F6 -",
        "D6 - - - B5 - G5 - B5 - D6 - G6 - F6 -",
        "E6 - - - - - - - B5 - G#5 - E5 - G#5 -",
    ],
    "bass": ["R", "R", "O", "R", "R", "R", "O", "R"],
    "drums": [
        "K . . . . . K . K . . . . . . . | . . . . S . . . . . . . S . . . | h h h h h h h h h h h h h h h h",
        "K . . . . . K . K . K . . . . . | . . . . S . . . . . . . S . S S | h h h h h h h h h h h h H . h h",
    ],
    "lead_gain": 0.3,
    "bass_gain": 0.5,
    "arp_gain": 0.06,
}

ARCADE_SONG = {
    # Arcade ladder: 140 beats a minute, E minor, eight bars (about 13.7 s).
    "seed": 1403,
    "step": 4725,  # a sixteenth at 140 bpm
    "chords": [("E3", "G3", "B3"), ("C4", "E4", "G4"), ("D4", "F#4", "A4"), ("B3", "D#4", "F#4"),
               ("E3", "G3", "B3"), ("C4", "E4", "G4"), ("A3", "C4", "E4"), ("B3", "D#4", "F#4")],
    "lead": [
        "E5 - - - B5 - - - G5 - A5 - B5 - - -",
        "C6 - - - B5 - G5 - E5 - - - G5 - - -",
        "F#5 - - - A5 - - - D6 - C6 - A5 - F#5 -",
        "D#5 - - - F#5 - - - B5 - - - A5 - F#5 -",
        "G5 - E5 - B5 - E5 - G5 - B5 - E6 - - -",
        "G6 - - - E6 - C6 - G5 - - - E6 - - -",
        "C6 - - - A5 - E5 - A5 - B5 - C6 - E6 -",
        "D#6 - - - - - - - B5 - A5 - F#5 - D#5 -",
    ],
    "bass": ["R", "O", "R", "R", "O", "R", "R", "O"],
    "drums": [
        "K . . . . . . . K . . . . . . . | . . . . S . . . . . . . S . . . | h . h h h . h h h . h h h . h h",
        "K . . . . . . K K . . . . . . . | . . . . S . . . . . . . S . S . | h . h h h . h h h . h h H . h .",
    ],
    "lead_gain": 0.32,
    "bass_gain": 0.48,
    "arp_gain": 0.06,
}

VERSUS_SONG = {
    # Versus menus: 130 beats a minute, D major, eight bars (about 14.8 s).
    "seed": 1304,
    "step": 5088,  # a sixteenth at 130 bpm, rounded to a whole sample
    "chords": [("D4", "F#4", "A4"), ("B3", "D4", "F#4"), ("G3", "B3", "D4"), ("A3", "C#4", "E4"),
               ("D4", "F#4", "A4"), ("B3", "D4", "F#4"), ("G3", "B3", "D4"), ("A3", "C#4", "E4")],
    "lead": [
        "F#5 - - - A5 - - - D6 - - - A5 - F#5 -",
        "F#5 - - - B5 - - - D6 - C#6 - B5 - - -",
        "G5 - - - B5 - D6 - G6 - F#6 - D6 - B5 -",
        "A5 - - - C#6 - - - E6 - - - . . . .",
        "D6 - - - C#6 - A5 - F#5 - A5 - D6 - - -",
        "B5 - - - D6 - F#6 - D6 - - - B5 - - -",
        "G5 - B5 - D6 - G6 - F#6 - E6 - D6 - B5 -",
        "A5 - - - - - - - E5 - F#5 - G5 - A5 -",
    ],
    "bass": ["R", "R", "O", "R", "R", "O", "R", "O"],
    "drums": [
        "K . . . . . . . K . . . . . . . | . . . . S . . . . . . . S . . . | h . h . h . h . h . h . h . h .",
        "K . . . . . . . K . . K . . . . | . . . . S . . . . . . . S . . S | h . h . h . h . h . h . H . h .",
    ],
    "lead_gain": 0.33,
    "bass_gain": 0.46,
    "arp_gain": 0.07,
}

PREPARE_SONG = {
    # Before a fight: 100 beats a minute, D minor, four tense bars (about 9.6 s).
    "seed": 1005,
    "step": 6615,  # a sixteenth at 100 bpm
    "chords": [("D4", "F4", "A4"), ("A#3", "D4", "F4"), ("G3", "A#3", "D4"), ("A3", "C#4", "E4")],
    "lead": [
        "D5 - - - - - - - A5 - - - F5 - - -",
        "D5 - - - - - - - A#5 - - - A5 - - -",
        "G5 - - - - - - - D6 - - - A#5 - - -",
        "A5 - - - - - - - C#6 - - - E6 - - -",
    ],
    "bass": ["R", ".", "R", "R", "R", ".", "R", "O"],
    "drums": [
        "K . . . . . . . K . . . . . . . | . . . . . . . . S . . . . . . . | h . . . h . . . h . . . h . . .",
        "K . . . . . . . K . K . . . . . | . . . . . . . . S . . . S . S S | h . . . h . . . h . h . H . . .",
    ],
    "lead_gain": 0.3,
    "bass_gain": 0.5,
    "arp_gain": 0.08,
}

MUSIC = {"main": MAIN_SONG, "arcade": ARCADE_SONG, "versus": VERSUS_SONG, "prepare": PREPARE_SONG,
         "battle": BATTLE_SONG}


# ---------------------------------------------------------------------------------------------
# Output.

def catalogue():
    """Every file the script writes, relative path without extension, in a fixed order."""
    names = []
    for kind in FIGHTER_SOUNDS:
        for v in range(VARIANTS):
            names.append("Fighters/Common/" + kind.lower() + ("" if v == 0 else "_v%d" % (v + 1)))
    names += ["Menu/" + name for name in MENU_SOUNDS]
    names += ["Music/" + name for name in MUSIC]
    return names


def make(rel):
    """The samples of one file. Each draws from its own generator seeded by its path, so files
    do not depend on each other or on the order they are made in."""
    folder, name = rel.rsplit("/", 1)
    if folder == "Music":
        return render_song(MUSIC[name])
    rng = random.Random(zlib.crc32(rel.encode("utf-8")))
    if folder == "Menu":
        return MENU_SOUNDS[name](rng)
    take = re.fullmatch(r"(.*)_v(\d+)", name)
    kind, number = (take.group(1), int(take.group(2))) if take else (name, 1)
    return FIGHTER_SOUNDS[kind.upper()](rng, number - 1)


def wav_bytes(samples):
    ints = [max(-32767, min(32767, int(round(s * 32767.0)))) for s in samples]
    return struct.pack("<%dh" % len(ints), *ints)


def write_wav(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(wav_bytes(samples))


def make_file(job):
    rel, out = job
    path = Path(out) / (rel + ".wav")
    write_wav(path, make(rel))
    return path


def generate(out):
    jobs = [(rel, str(out)) for rel in catalogue()]
    try:
        with concurrent.futures.ProcessPoolExecutor() as pool:
            return list(pool.map(make_file, jobs))
    except (OSError, NotImplementedError):  # no process pool here: one at a time
        return [make_file(job) for job in jobs]


def referenced_clips():
    """Sound paths named anywhere in the fighter records ("Sounds/Fighters/Common/hit_1")."""
    clips = set()

    def walk(node):
        if isinstance(node, dict):
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
        elif isinstance(node, str) and node.startswith("Sounds/"):
            clips.add(node)

    for file in sorted((ASSETS / "CharacterInfo").rglob("*.json")):
        walk(json.loads(file.read_text(encoding="utf-8")))
    return clips


def check(out):
    problems = []
    names = catalogue()
    for clip in sorted(referenced_clips()):
        rel = clip[len("Sounds/"):]
        rel = rel[:-4] if rel.endswith(".wav") else rel
        if rel not in names:
            problems.append("%s: named by a fighter record but not made here" % clip)
    with tempfile.TemporaryDirectory() as tmp:
        fresh = Path(tmp)
        generate(fresh)
        expected = {p.relative_to(fresh) for p in fresh.rglob("*.wav")}
        for rel in sorted(expected):
            mine = out / rel
            if not mine.is_file():
                problems.append("%s: missing" % mine)
            elif mine.read_bytes() != (fresh / rel).read_bytes():
                problems.append("%s: differs from what the script writes" % mine)
        for folder in OWNED_FOLDERS:
            for existing in sorted((out / folder).rglob("*.wav")) if (out / folder).is_dir() else []:
                if existing.relative_to(out) not in expected:
                    problems.append("%s: not made by this script any more" % existing)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print("assets/Sounds is out of date: run tools/synth_sounds.py", file=sys.stderr)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="folder to write into")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--list", action="store_true", help="print the files and stop")
    args = parser.parse_args()
    if args.list:
        for rel in catalogue():
            print("Sounds/" + rel + ".wav")
        return 0
    if args.check:
        return check(args.out)
    total = 0
    for path in generate(args.out):
        size = path.stat().st_size
        total += size
        print("%s: %.2f s" % (path.relative_to(args.out), (size - 44) / 2 / RATE))
    print("%d bytes in all" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main())
