"""A tiny additive synthesiser and step sequencer for the game's music and effects.

Everything is numpy arrays of float samples at RATE, mono. Instruments take a frequency,
a length in seconds and a velocity and return the note including its release tail; the
sequencer drops notes into a buffer. Loops are rendered on a ring, so the tails of the last
bar ring on into the first: the loop point has no click and no gap.
"""
import re

import numpy as np

RATE = 44100
NYQUIST = RATE / 2

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_freq(name):
    """'A4' -> 440.0; sharps with '#', flats with 'b'."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not m:
        raise ValueError(f"bad note {name!r}")
    semis = NOTE_INDEX[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    midi = 12 * (int(m.group(3)) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def times(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def envelope(n_hold, attack, decay, sustain, release):
    """ADSR over a held length of n_hold samples plus the release tail."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    hold = np.ones(max(n_hold, a + d)) * sustain
    hold[:a] = np.linspace(0, 1, a, endpoint=False)
    hold[a:a + d] = np.linspace(1, sustain, d, endpoint=False)
    level = hold[n_hold - 1] if n_hold > 0 else 0.0
    hold = hold[:n_hold]
    tail = level * np.linspace(1, 0, r)
    return np.concatenate([hold, tail])


def fit(a, n):
    """Cut or zero-pad to n samples (rounding makes lengths differ by a sample or two)."""
    return a[:n] if len(a) >= n else np.concatenate([a, np.zeros(n - len(a))])


def additive(freq, t, amp_of_k, max_k=64, vibrato=(0.0, 0.0)):
    """Band-limited sum of harmonics; amp_of_k(k, t) gives each harmonic's amplitude."""
    depth, rate = vibrato
    phase = 2 * np.pi * freq * t
    if depth:
        phase = phase + depth * np.sin(2 * np.pi * rate * t) * freq / max(rate, 1e-6)
    out = np.zeros_like(t)
    for k in range(1, max_k + 1):
        if k * freq >= NYQUIST * 0.9:
            break
        amp = amp_of_k(k, t)
        if np.isscalar(amp) and amp == 0:
            continue
        out += amp * np.sin(k * phase)
    return out


# ---- pitched instruments: (freq, seconds, velocity) -> samples ----

def square_lead(freq, dur, vel):
    """Bright chiptune-like lead with a little vibrato."""
    env = envelope(int(dur * RATE), 0.005, 0.08, 0.6, 0.08)
    t = np.arange(len(env)) / RATE
    duty_amps = lambda k, _t: (np.sin(np.pi * k * 0.25) / k)  # 25 % pulse
    tone = additive(freq, t, duty_amps, vibrato=(0.004, 5.5))
    return 0.45 * vel * tone * env


def triangle_bass(freq, dur, vel):
    env = envelope(int(dur * RATE), 0.004, 0.1, 0.7, 0.05)
    t = np.arange(len(env)) / RATE
    tri = lambda k, _t: (0.0 if k % 2 == 0 else (8 / np.pi ** 2) * (-1) ** ((k - 1) // 2) / k ** 2)
    return 0.8 * vel * additive(freq, t, tri, max_k=15) * env


def pluck(freq, dur, vel):
    """Soft plucked string: upper harmonics die faster than the fundamental."""
    t = times(dur + 0.35)
    tone = additive(freq, t, lambda k, tt: np.exp(-tt * (3 + 4 * k)) / k, max_k=20)
    gate = fit(envelope(int(dur * RATE), 0.002, 0.01, 1.0, 0.35), len(t))
    return 0.5 * vel * tone * gate


def marimba(freq, dur, vel):
    t = times(max(dur, 0.6) + 0.1)
    body = np.sin(2 * np.pi * freq * t) * np.exp(-t * 7)
    overtone = 0.25 * np.sin(2 * np.pi * freq * 4.0 * t) * np.exp(-t * 30)
    click = 0.15 * np.sin(2 * np.pi * freq * 9.2 * t) * np.exp(-t * 120)
    attack = np.clip(t / 0.002, 0, 1)
    return 0.6 * vel * (body + overtone + click) * attack


def celesta(freq, dur, vel):
    """Music-box bell: slightly inharmonic partials with long, bright decay."""
    t = times(max(dur, 1.2) + 0.5)
    ratios = [(1.0, 1.0, 2.2), (2.0, 0.35, 3.5), (3.01, 0.12, 6), (4.2, 0.08, 9), (5.43, 0.04, 14)]
    out = sum(a * np.sin(2 * np.pi * freq * r * t) * np.exp(-t * d) for r, a, d in ratios)
    return 0.45 * vel * out * np.clip(t / 0.001, 0, 1)


def pad(freq, dur, vel):
    """Slow, airy chord pad: three detuned soft saws."""
    env = envelope(int(dur * RATE), 0.35, 0.3, 0.8, 0.6)
    t = np.arange(len(env)) / RATE
    saw = lambda k, _t: np.exp(-k / 3.0) / k
    out = sum(additive(freq * d, t, saw, max_k=12) for d in (0.996, 1.0, 1.004))
    return 0.12 * vel * out * env


def reed(freq, dur, vel):
    """Staccato bassoon-ish double reed for the comic theme: odd-heavy and nasal."""
    env = envelope(int(dur * RATE), 0.012, 0.06, 0.55, 0.04)
    t = np.arange(len(env)) / RATE
    amps = lambda k, _t: (1.0 / k) * (1.0 if k % 2 else 0.45) * np.exp(-k / 7.0)
    return 0.5 * vel * additive(freq, t, amps, max_k=24, vibrato=(0.002, 6.0)) * env


def brass(freq, dur, vel):
    """Saw brass whose brightness swells in with the note, like a lip opening."""
    env = envelope(int(dur * RATE), 0.03, 0.15, 0.75, 0.1)
    t = np.arange(len(env)) / RATE
    bright = 2.0 + 10.0 * np.clip(t / 0.08, 0, 1)
    amps = lambda k, tt: np.exp(-k / bright) / k
    return 0.35 * vel * additive(freq, t, amps, max_k=30, vibrato=(0.003, 5.0)) * env


def power_strings(freq, dur, vel):
    env = envelope(int(dur * RATE), 0.01, 0.05, 0.8, 0.06)
    t = np.arange(len(env)) / RATE
    saw = lambda k, _t: np.exp(-k / 6.0) / k
    out = sum(additive(freq * d, t, saw, max_k=20) for d in (0.995, 1.005))
    out += 0.6 * additive(freq * 1.5, t, saw, max_k=14)  # the fifth of the power chord
    return 0.16 * vel * out * env


def saw_bass(freq, dur, vel):
    env = envelope(int(dur * RATE), 0.003, 0.08, 0.6, 0.04)
    t = np.arange(len(env)) / RATE
    amps = lambda k, tt: np.exp(-k / (2 + 6 * np.exp(-tt * 12))) / k
    return 0.55 * vel * additive(freq, t, amps, max_k=20) * env


# ---- drums: (rng, velocity) -> samples ----

def kick(rng, vel):
    t = times(0.35)
    f = 48 + 110 * np.exp(-t * 35)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    click = rng.standard_normal(len(t)) * np.exp(-t * 400) * 0.15
    return vel * (np.sin(phase) * np.exp(-t * 9) + click)


def snare(rng, vel):
    t = times(0.25)
    noise = np.diff(rng.standard_normal(len(t) + 1)) * 0.5
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 30)
    return 0.55 * vel * (noise * np.exp(-t * 18) + 0.6 * tone)


def hat(rng, vel):
    t = times(0.06)
    noise = np.diff(rng.standard_normal(len(t) + 2), n=2) * 0.25
    return 0.25 * vel * noise * np.exp(-t * 70)


def rim(rng, vel):
    t = times(0.08)
    tone = np.sin(2 * np.pi * 1750 * t) * np.exp(-t * 90)
    noise = np.diff(rng.standard_normal(len(t) + 1)) * np.exp(-t * 150) * 0.3
    return 0.4 * vel * (tone + noise)


def shaker(rng, vel):
    t = times(0.09)
    noise = np.diff(rng.standard_normal(len(t) + 2), n=2) * 0.2
    shape = np.sin(np.pi * np.clip(t / 0.09, 0, 1)) ** 2
    return 0.2 * vel * noise * shape


def tom(rng, vel):
    t = times(0.4)
    f = 95 + 60 * np.exp(-t * 20)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    noise = rng.standard_normal(len(t)) * np.exp(-t * 60) * 0.2
    return 0.8 * vel * (np.sin(phase) * np.exp(-t * 8) + noise)


DRUMS = {"K": kick, "S": snare, "H": hat, "R": rim, "M": shaker, "T": tom}


# ---- sequencing ----

def parse_line(text):
    """'C5:1 E5+G5:0.5 r:0.5' -> [(['C5'], 1.0), (['E5', 'G5'], 0.5), ([], 0.5)]."""
    events = []
    for token in text.split():
        pitch, _, beats = token.partition(":")
        notes = [] if pitch == "r" else pitch.split("+")
        events.append((notes, float(beats)))
    return events


class Loop:
    """A ring buffer of `bars` bars; notes past the end wrap around to the start."""

    def __init__(self, bpm, beats_per_bar, bars, swing=0.0, seed=1):
        self.beat = 60.0 / bpm
        self.beats_per_bar = beats_per_bar
        self.total_beats = beats_per_bar * bars
        self.n = int(round(self.total_beats * self.beat * RATE))
        self.buf = np.zeros(self.n)
        self.swing = swing
        self.rng = np.random.default_rng(seed)

    def _at(self, beat_pos):
        # Swing pushes every off-beat eighth later by `swing` of a beat.
        whole, frac = divmod(beat_pos, 1.0)
        if self.swing and abs(frac - 0.5) < 1e-6:
            frac += self.swing
        return int(round((whole + frac) * self.beat * RATE)) % self.n

    def mix(self, samples, beat_pos, gain=1.0):
        start = self._at(beat_pos)
        samples = samples * gain
        pos = 0
        while pos < len(samples):  # wrap tails, possibly more than once for long notes
            chunk = min(len(samples) - pos, self.n - start)
            self.buf[start:start + chunk] += samples[pos:pos + chunk]
            pos += chunk
            start = 0

    def voice(self, instrument, bars_text, gain=1.0, octave=0, legato=0.9, start_bar=0):
        """One melodic or chord line; `bars_text` is a list of bars in parse_line syntax."""
        beat_pos = start_bar * self.beats_per_bar
        for bar in bars_text:
            for notes, beats in parse_line(bar):
                for name in notes:
                    f = note_freq(name) * 2 ** octave
                    self.mix(instrument(f, beats * self.beat * legato, 1.0), beat_pos, gain)
                beat_pos += beats

    def drums(self, pattern_bars, gain=1.0, repeat=1):
        """Drum grid: one string per instrument, e.g. {'K': 'x...x...', 'H': 'xxxxxxxx'}.
        Each character is one step; 'x' full, 'o' soft; steps split the bar evenly."""
        for r in range(repeat):
            for b, bar in enumerate(pattern_bars):
                bar_start = (r * len(pattern_bars) + b) * self.beats_per_bar
                for key, steps in bar.items():
                    step_beats = self.beats_per_bar / len(steps)
                    for i, c in enumerate(steps):
                        if c in "xo":
                            vel = 1.0 if c == "x" else 0.45
                            self.mix(DRUMS[key](self.rng, vel), bar_start + i * step_beats, gain)

    def render(self):
        return master(self.buf)


def master(buf, peak=0.89):
    """Gentle saturation, then normalise to a fixed peak so every file sits at one level."""
    buf = buf - np.mean(buf)
    scale = np.max(np.abs(buf)) or 1.0
    shaped = np.tanh(1.4 * buf / scale)
    return shaped * (peak / (np.max(np.abs(shaped)) or 1.0))


def place(length_s, parts):
    """Effects: mix (start seconds, samples) pairs into a buffer of the given length."""
    out = np.zeros(int(length_s * RATE))
    for start, samples in parts:
        s = int(start * RATE)
        n = min(len(samples), len(out) - s)
        if n > 0:
            out[s:s + n] += samples[:n]
    return out


def fade_tail(buf, seconds=0.02):
    """Effects end at silence exactly, so no click when they are cut off at the end."""
    n = min(len(buf), int(seconds * RATE))
    buf = buf.copy()
    buf[-n:] *= np.linspace(1, 0, n)
    return buf
