#!/usr/bin/python3
"""Renders the music loops and effects into resources/sound/ as MP3 (via lame).

Run through assets/generate.sh; the output is committed. Deterministic: fixed seeds, and
lame writes the same bytes for the same samples.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from synth import RATE  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    "resources", "sound"))


def write_mp3(samples, path, kbps):
    pcm = (np.clip(samples, -1, 1) * 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps),
                        "-q", "2", wav, path], check=True)
    print(f"sound/{os.path.basename(path)}: {len(samples) / RATE:.2f} s, "
          f"{os.path.getsize(path) // 1024} KiB")


def main():
    if shutil.which("lame") is None:
        sys.exit("lame is missing: run assets/sound/install-deps.sh")
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])  # optional file names, to iterate on one sound
    for name, score in music.TRACKS.items():
        if not only or name in only:
            write_mp3(score(), os.path.join(OUT, name), 96)
    for name in effects.EFFECTS:
        if not only or name in only:
            write_mp3(effects.render(name), os.path.join(OUT, name), 96)


if __name__ == "__main__":
    main()
