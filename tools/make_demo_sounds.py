#!/usr/bin/env python3
"""Synthesises the small clips the audio demo and its tests play, into assets/Sounds/Demo/.

Run from anywhere: python3 tools/make_demo_sounds.py
Deterministic: the same script writes the same files, byte for byte.
"""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "Sounds" / "Demo"


def write(name, samples, rate=RATE):
    OUT.mkdir(parents=True, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(str(OUT / name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)
    print(f"{OUT / name}: {len(samples) / rate:.2f} s")


def env(i, n, attack=0.005, release=0.05):
    t = i / RATE
    left = (n - i) / RATE
    return min(1.0, t / attack if attack else 1.0, left / release if release else 1.0)


def blip():
    n = int(0.12 * RATE)
    return [math.sin(2 * math.pi * (880 + 440 * (1 - i / n)) * i / RATE) * math.exp(-i / (0.04 * RATE)) * env(i, n)
            for i in range(n)]


def punch():
    rng = random.Random(7)
    n = int(0.25 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        thump = math.sin(2 * math.pi * (140 - 220 * t) * t) * math.exp(-t / 0.06)
        noise = (rng.random() * 2 - 1) * math.exp(-t / 0.03) * 0.6
        out.append((thump + noise) * env(i, n, 0.001, 0.02))
    return out


def charge_loop():
    # A whole number of cycles of every partial, so the loop point is seamless.
    n = RATE  # 1 s
    out = []
    for i in range(n):
        t = i / RATE
        wobble = 0.5 + 0.5 * math.sin(2 * math.pi * 4 * t)
        s = math.sin(2 * math.pi * 110 * t) + 0.5 * math.sin(2 * math.pi * 220 * t) * wobble
        s += 0.25 * math.sin(2 * math.pi * 330 * t)
        out.append(s * 0.4)
    return out


def chord(freqs, t):
    return sum(math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t) for f in freqs) / len(freqs)


def music_calm():
    # Four bars of slow chords (A minor, F, C, G), one second each, looping.
    chords = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (130.81, 164.81, 196.0), (196.0, 246.94, 293.66)]
    out = []
    for bar, freqs in enumerate(chords):
        for i in range(RATE):
            t = i / RATE
            swell = math.sin(math.pi * t) ** 0.5
            out.append(chord(freqs, bar + t) * 0.5 * swell)
    return out


def music_battle():
    # A driving bass line with a kick on every beat and a hat between, 2 s at 120 bpm, looping.
    rng = random.Random(11)
    bass = [55.0, 55.0, 65.41, 73.42, 55.0, 55.0, 82.41, 73.42]
    n = 2 * RATE
    step = n // len(bass)
    out = []
    for i in range(n):
        t = i / RATE
        k = min(i // step, len(bass) - 1)
        local = (i % step) / RATE
        b = math.sin(2 * math.pi * bass[k] * t) + 0.4 * math.sin(2 * math.pi * bass[k] * 2 * t)
        b *= math.exp(-local / 0.2)
        beat = (i % (RATE // 2)) / RATE
        kick = math.sin(2 * math.pi * (90 - 300 * beat) * beat) * math.exp(-beat / 0.05)
        off = ((i + RATE // 4) % (RATE // 2)) / RATE
        hat = (rng.random() * 2 - 1) * math.exp(-off / 0.01) * 0.3
        out.append(0.5 * b + 0.8 * kick + hat)
    return out


def main():
    write("blip.wav", blip())
    write("punch.wav", punch())
    write("charge_loop.wav", charge_loop())
    write("music_calm.wav", music_calm())
    write("music_battle.wav", music_battle())


if __name__ == "__main__":
    main()
