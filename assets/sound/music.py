"""Scores of the five music loops. Each is a whole number of bars rendered on a ring, so it
loops seamlessly at the bar line. Notes: 'C5:1' is C5 for one beat, 'A3+C4+E4' a chord,
'r' a rest."""
from synth import (Loop, brass, celesta, marimba, pad, pluck, power_strings, reed, saw_bass,
                   square_lead, triangle_bass)


def offbeats(chords, beats_per_bar=4):
    """'oom-pah' after-beat chords: a stab on every '&' of each bar."""
    return [" ".join(["r:0.5", f"{c}:0.5"] * beats_per_bar) for c in chords]


def on_beats(chords, beats, length):
    """A chord on the given beats of each bar, each `length` beats long."""
    bars = []
    for c in chords:
        pos, parts = 0.0, []
        for b in beats:
            if b > pos:
                parts.append(f"r:{b - pos}")
            parts.append(f"{c}:{length}")
            pos = b + length
        if pos < 4:
            parts.append(f"r:{4 - pos}")
        bars.append(" ".join(parts))
    return bars


def octave_bass(roots):
    """Bouncing eighth-note octaves on each bar's root."""
    return [" ".join([f"{r}:0.5", f"{r[:-1]}{int(r[-1]) + 1}:0.5"] * 4) for r in roots]


def title():
    """Title: catchy, bouncy and a little spooky, A minor at 140."""
    loop = Loop(bpm=140, beats_per_bar=4, bars=8, seed=11)
    lead = [
        "A4:1 C5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5",
        "F5:1 E5:0.5 D5:0.5 C5:1 A4:1",
        "G4:0.5 C5:0.5 E5:0.5 G5:0.5 E5:1 C5:1",
        "D5:0.5 E5:0.5 D5:0.5 B4:0.5 G4:2",
        "A4:1 C5:0.5 E5:0.5 A5:1 B5:0.5 C6:0.5",
        "A5:1 F5:0.5 A5:0.5 G5:1 F5:1",
        "E5:0.5 G#5:0.5 B5:0.5 D6:0.5 C6:0.5 B5:0.5 G#5:1",
        "A5:2 E5:1 r:1",
    ]
    chords = ["A3+C4+E4", "F3+A3+C4", "G3+C4+E4", "G3+B3+D4",
              "A3+C4+E4", "F3+A3+C4", "G#3+B3+D4", "A3+C4+E4"]
    loop.voice(square_lead, lead, gain=0.9)
    loop.voice(pluck, offbeats(chords), gain=0.55, legato=0.6)
    loop.voice(triangle_bass, octave_bass(["A2", "F2", "C2", "G2", "A2", "F2", "E2", "A2"]),
               gain=0.8, legato=0.8)
    beat = {"K": "x...x...", "S": "..x...x.", "H": "oxoxoxox"}
    fill = {"K": "x...x.x.", "S": "..x..xxx", "H": "oxoxoxox"}
    loop.drums([beat] * 7 + [fill], gain=0.55)
    return loop.render()


def mainthema():
    """Home theme: relaxed and bouncy, F major at 112, marimba over oom-pah."""
    loop = Loop(bpm=112, beats_per_bar=4, bars=8, swing=1 / 6, seed=12)
    lead = [
        "C5:0.5 F5:0.5 A5:1 G5:0.5 F5:0.5 D5:1",
        "F5:1.5 E5:0.5 D5:1 A4:1",
        "Bb4:0.5 D5:0.5 F5:1 G5:0.5 F5:0.5 D5:1",
        "E5:1.5 F5:0.5 G5:2",
        "A5:0.5 G5:0.5 F5:1 C5:0.5 D5:0.5 F5:1",
        "A5:1 D6:1 C6:0.5 A5:0.5 F5:1",
        "G5:1 Bb5:0.5 A5:0.5 G5:1 E5:1",
        "F5:3 r:1",
    ]
    chords = ["F3+A3+C4", "D3+F3+A3", "Bb3+D4+F4", "C4+E4+G4",
              "F3+A3+C4", "D3+F3+A3", "G3+Bb3+D4", "F3+A3+C4"]
    bass = ["F2:1 r:1 C3:1 r:1", "D2:1 r:1 A2:1 r:1", "Bb2:1 r:1 F2:1 r:1", "C3:1 r:1 G2:1 r:1",
            "F2:1 r:1 C3:1 r:1", "D2:1 r:1 A2:1 r:1", "G2:1 r:1 C3:1 r:1", "F2:1 r:1 C3:1 E3:1"]
    loop.voice(marimba, lead, gain=1.0)
    loop.voice(marimba, lead, gain=0.25, octave=1)  # a faint octave sparkle on top
    loop.voice(pluck, on_beats(chords, [1, 3], 0.5), gain=0.5, legato=0.7)
    loop.voice(pluck, bass, gain=1.1, octave=0, legato=0.5)
    groove = {"K": "x...x...", "R": "..x...x.", "M": "oxoxoxox"}
    loop.drums([groove] * 8, gain=0.32)
    return loop.render()


def cold():
    """Story: gentle and chilly, a music-box waltz in D minor."""
    loop = Loop(bpm=96, beats_per_bar=3, bars=8, seed=13)
    lead = [
        "D5:1 F5:1 A5:1",
        "Bb5:1.5 A5:0.5 F5:1",
        "G5:1 Bb5:1 D6:1",
        "C#6:2 A5:1",
        "D6:1 A5:1 F5:1",
        "F5:1.5 G5:0.5 D5:1",
        "E5:1 G5:0.5 F5:0.5 E5:1",
        "D5:3",
    ]
    arps = [
        "D3:0.5 A3:0.5 D4:0.5 F4:0.5 A3:0.5 F4:0.5",
        "Bb2:0.5 F3:0.5 Bb3:0.5 D4:0.5 F3:0.5 D4:0.5",
        "G2:0.5 D3:0.5 G3:0.5 Bb3:0.5 D3:0.5 Bb3:0.5",
        "A2:0.5 E3:0.5 A3:0.5 C#4:0.5 E3:0.5 C#4:0.5",
        "D3:0.5 A3:0.5 D4:0.5 F4:0.5 A3:0.5 F4:0.5",
        "Bb2:0.5 F3:0.5 Bb3:0.5 D4:0.5 F3:0.5 D4:0.5",
        "G2:0.5 D3:0.5 Bb3:0.5 A2:0.5 E3:0.5 C#4:0.5",
        "D3:0.5 A3:0.5 D4:0.5 F4:0.5 A3:0.5 D4:0.5",
    ]
    pads = ["D4+F4+A4:3", "D4+F4+Bb4:3", "D4+G4+Bb4:3", "C#4+E4+A4:3",
            "D4+F4+A4:3", "D4+F4+Bb4:3", "D4+G4+Bb4:1.5 C#4+E4+A4:1.5", "D4+F4+A4:3"]
    loop.voice(celesta, lead, gain=1.0)
    loop.voice(pluck, arps, gain=0.55, legato=1.0)
    loop.voice(pad, pads, gain=0.9, legato=1.0)
    return loop.render()


def nitizyo():
    """Story: everyday mischief, spooky-comic. A sneaky swung tune in E minor."""
    loop = Loop(bpm=120, beats_per_bar=4, bars=8, swing=1 / 6, seed=14)
    lead = [
        "E4:0.5 r:0.5 G4:0.5 r:0.5 B4:0.5 A#4:0.5 B4:1",
        "C5:0.5 B4:0.5 A#4:0.5 B4:0.5 G4:1 E4:1",
        "A4:0.5 r:0.5 C5:0.5 r:0.5 E5:0.5 D#5:0.5 E5:1",
        "F#5:0.5 E5:0.5 D#5:0.5 C5:0.5 B4:2",
        "E5:0.5 B4:0.5 G4:0.5 E4:0.5 F4:0.5 F#4:0.5 G4:1",
        "E4:0.5 G4:0.5 C5:0.5 E5:0.5 D#5:1 E5:1",
        "D#5:0.5 F#5:0.5 A5:0.5 F#5:0.5 D#5:0.5 C5:0.5 B4:1",
        "E5:0.5 r:0.5 B4:0.5 r:0.5 E4:1 r:1",
    ]
    bass = ["E2:1 r:1 B1:1 r:1", "E2:1 r:1 B1:1 A#1:1", "A1:1 r:1 E2:1 r:1", "B1:1 r:1 F#2:1 r:1",
            "E2:1 r:1 B1:1 r:1", "C2:1 r:1 G2:1 r:1", "B1:1 r:1 F#2:1 D#2:1", "E2:1 r:1 B1:1 D#2:1"]
    chords = ["G3+B3+E4", "G3+B3+E4", "A3+C4+E4", "A3+B3+D#4",
              "G3+B3+E4", "G3+C4+E4", "A3+B3+D#4", "G3+B3+E4"]
    loop.voice(reed, lead, gain=1.0, legato=0.55)
    loop.voice(marimba, lead, gain=0.35, octave=1, legato=0.5)  # xylophone double: the joke
    loop.voice(reed, bass, gain=1.1, octave=0, legato=0.5)
    loop.voice(pluck, on_beats(chords, [1, 3], 0.25), gain=0.45)
    groove = {"K": "x...x...", "R": "..x...x.", "H": "o.o.o.oo"}
    loop.drums([groove] * 8, gain=0.3)
    return loop.render()


def kisyu():
    """Story: the surprise attack. Driving and triumphant, C major with borrowed chords, 150."""
    loop = Loop(bpm=150, beats_per_bar=4, bars=8, seed=15)
    lead = [
        "C5:1.5 G4:0.5 C5:0.5 D5:0.5 E5:1",
        "Eb5:1.5 C5:0.5 Ab4:1 C5:1",
        "D5:1.5 Bb4:0.5 F5:1 D5:1",
        "E5:0.5 F5:0.5 G5:3",
        "G5:1.5 E5:0.5 G5:0.5 A5:0.5 G5:1",
        "Ab5:1.5 G5:0.5 Eb5:1 C5:1",
        "Bb5:1 F5:0.5 Bb5:0.5 D6:1 C6:1",
        "B5:1 G5:0.5 F5:0.5 D5:1 B4:1",
    ]
    roots = ["C3", "Ab2", "Bb2", "C3", "C3", "Ab2", "Bb2", "G2"]
    strings = [" ".join([f"{r}:0.5"] * 8) for r in roots]
    bass = [" ".join([f"{r[:-1]}{int(r[-1]) - 1}:0.5"] * 8) for r in roots]
    loop.voice(brass, lead, gain=1.0, legato=0.92)
    loop.voice(brass, lead, gain=0.4, octave=-1, legato=0.92)
    loop.voice(power_strings, strings, gain=0.8, legato=0.7)
    loop.voice(saw_bass, bass, gain=0.8, legato=0.7)
    beat = {"K": "x..x..x.", "S": "..x...x.", "H": "xoxoxoxo"}
    fill = {"K": "x..x..x.", "S": "..x.....", "T": "....xxxx", "H": "xoxo...."}
    loop.drums([beat] * 7 + [fill], gain=0.6)
    return loop.render()


# File name under resources/sound -> score.
TRACKS = {
    "mainthema.mp3": mainthema,
    "title.mp3": title,
    "cold.mp3": cold,
    "nitizyo.mp3": nitizyo,
    "kisyu.mp3": kisyu,
}
