#!/usr/bin/env python3
"""Makes the runtime's five built-in sounds: short synthesised tones, PCM mono, 8 bits,
12000 samples per second. Standard library only. Run from anywhere:

    python3 resources/sounds/make_sounds.py
"""
import math
import os
import wave

RATE = 12000


def tone(parts, volume=0.45):
    """parts: list of (seconds, start Hz, end Hz). A sine sweep per part with a short fade in
    and out so that no part clicks."""
    out = bytearray()
    phase = 0.0
    for seconds, f0, f1 in parts:
        n = int(round(seconds * RATE))
        fade = max(1, int(0.006 * RATE))
        for i in range(n):
            f = f0 + (f1 - f0) * i / max(1, n - 1)
            phase += 2 * math.pi * f / RATE
            env = min(1.0, i / fade, (n - 1 - i) / fade)
            # A little second harmonic gives the tone some body.
            s = math.sin(phase) + 0.25 * math.sin(2 * phase)
            out.append(int(round(128 + 127 * volume * env * s / 1.25)))
    return bytes(out)


SOUNDS = {
    # name: parts (seconds, from Hz, to Hz)
    "start.wav": [(0.15, 523.25, 523.25), (0.15, 659.25, 659.25), (0.15, 783.99, 783.99)],
    "select.wav": [(0.10, 1400.0, 1700.0)],
    "click.wav": [(0.10, 900.0, 500.0)],
    "change.wav": [(0.05, 700.0, 700.0), (0.05, 1050.0, 1050.0)],
    "exit.wav": [(0.10, 784.0, 392.0)],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, parts in SOUNDS.items():
        with wave.open(os.path.join(here, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(1)   # 8-bit PCM is unsigned
            w.setframerate(RATE)
            w.writeframes(tone(parts))


if __name__ == "__main__":
    main()
