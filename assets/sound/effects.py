"""Recipes of the eleven sound effects, each named after what it sounds like."""
import zlib

import numpy as np

from synth import RATE, fade_tail, master, place, times

rng = np.random.default_rng(0)  # reseeded per effect by render()


def noise(seconds):
    return rng.standard_normal(int(seconds * RATE))


def band(signal, low_hz, high_hz):
    """Band-pass by zeroing FFT bins; effects are short, so this is cheap."""
    bins = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(len(signal), 1 / RATE)
    bins[(freqs < low_hz) | (freqs > high_hz)] = 0
    return np.fft.irfft(bins, len(signal))


def sweep(f_start, f_end, seconds, curve=30.0):
    """Sine whose pitch glides exponentially from f_start to f_end."""
    t = times(seconds)
    f = f_end + (f_start - f_end) * np.exp(-t * curve)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE), t


def partials(base, table, seconds):
    """Sum of (ratio, amplitude, decay per second) partials over `base` Hz."""
    t = times(seconds)
    out = sum(a * np.sin(2 * np.pi * base * r * t) * np.exp(-t * d) for r, a, d in table)
    return out, t


def bite():
    """A cartoon chomp: a soft thump with a crunch, then a smaller second chomp."""
    def chomp(size):
        thump, t = sweep(180 * size, 70, 0.18, 40)
        crunch = band(noise(0.18), 900, 5000) * np.exp(-times(0.18) * 28)
        teeth = band(noise(0.03), 3000, 9000) * np.exp(-times(0.03) * 200)
        return teeth, thump * np.exp(-t * 18) + 0.55 * crunch
    t1, c1 = chomp(1.0)
    t2, c2 = chomp(0.8)
    return place(0.45, [(0, 0.6 * t1), (0.005, c1), (0.16, 0.4 * t2), (0.165, 0.6 * c2)])


def clearing():
    """Purchase done: a coin 'cha-ching' and a quick rising sparkle."""
    def blip(freq, seconds):
        t = times(seconds)
        square = np.sign(np.sin(2 * np.pi * freq * t)) * 0.3
        return band(square, 0, 9000) * np.exp(-t * 6)
    sparkle = []
    for i, f in enumerate([1046.5, 1318.5, 1568.0, 2093.0]):
        tone, _ = partials(f, [(1, 1, 9), (2.01, 0.3, 14)], 0.5)
        sparkle.append((0.22 + 0.06 * i, 0.35 * tone))
    return place(0.95, [(0, blip(987.8, 0.09)), (0.08, blip(1318.5, 0.5))] + sparkle)


def clock_tower_bell():
    """Two tolls of a big tower bell: hum, strike note and the bell's minor third."""
    table = [(0.5, 0.5, 0.7), (1.0, 1.0, 1.1), (1.19, 0.45, 1.4), (1.5, 0.3, 1.8),
            (2.0, 0.35, 2.2), (2.52, 0.18, 3.0), (3.0, 0.12, 3.6), (4.07, 0.08, 5.0)]
    toll, t = partials(196.0, table, 3.2)
    strike = band(noise(0.04), 1500, 6000) * np.exp(-times(0.04) * 120) * 0.4
    return fade_tail(place(3.6, [(0, toll), (0, strike), (1.1, 0.75 * toll), (1.1, 0.75 * strike)]),
                     0.3)


def strike():
    """Button tap: a short, woody 'pok'."""
    tone, t = sweep(1250, 700, 0.12, 60)
    click = band(noise(0.01), 2000, 8000) * np.exp(-times(0.01) * 500)
    return place(0.13, [(0, tone * np.exp(-t * 38)), (0, 0.35 * click)])


def kick_sfx():
    """Tamami's kick: a whoosh of the leg and a padded thud."""
    whoosh_len = 0.16
    w = band(noise(whoosh_len), 400, 4000)
    shape = np.sin(np.pi * np.clip(times(whoosh_len) / whoosh_len, 0, 1)) ** 2
    thud, t = sweep(160, 55, 0.3, 25)
    slap = band(noise(0.05), 500, 3000) * np.exp(-times(0.05) * 60)
    return place(0.5, [(0, 0.35 * w * shape), (0.13, thud * np.exp(-t * 12)), (0.13, 0.5 * slap)])


def taiko(size, seconds=1.0):
    body, t = sweep(95 * size, 62 * size, seconds, 12)
    skin = band(noise(0.05), 150, 1500) * np.exp(-times(0.05) * 50)
    return place(seconds, [(0, body * np.exp(-t * 4.5)), (0, 0.6 * skin)])


def drum_japanese():
    """A first meeting: taiko 'don', rim 'ka', and a bigger 'don'."""
    ka = band(noise(0.05), 1500, 6000) * np.exp(-times(0.05) * 90)
    return place(1.6, [(0, 0.7 * taiko(1.0)), (0.28, 0.5 * ka), (0.5, taiko(0.92, 1.1))])


def shine():
    """The powder glitters: twinkles rising through a bright shimmer."""
    parts = []
    for i in range(14):
        f = 2000 * 2 ** (i / 7) * (1 + 0.02 * rng.standard_normal())
        ping, t = partials(f, [(1, 1, 18), (2.0, 0.2, 30)], 0.3)
        parts.append((0.06 * i + 0.02 * rng.random(), 0.25 * ping))
    t = times(1.3)
    trem = 0.5 + 0.5 * np.sin(2 * np.pi * 9 * t)
    shimmer = sum(np.sin(2 * np.pi * f * t) for f in (2637, 3136, 3951)) * trem
    shimmer *= np.sin(np.pi * np.clip(t / 1.3, 0, 1)) * 0.08
    return fade_tail(place(1.4, parts + [(0, shimmer)]), 0.1)


def kotsudumi():
    """The small shoulder drum: a slap and a tight 'pon' that bends upward."""
    t = times(0.6)
    f = 440 - 140 * np.exp(-t * 60)
    pon = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 7)
    pon += 0.3 * np.sin(2 * np.pi * np.cumsum(f * 2.3) / RATE) * np.exp(-t * 16)
    slap = band(noise(0.03), 800, 5000) * np.exp(-times(0.03) * 120)
    return fade_tail(place(0.6, [(0, pon), (0, 0.5 * slap)]), 0.05)


def machinegun():
    """A rattling burst of shots."""
    shots = []
    for i in range(12):
        pop, t = sweep(220, 80, 0.08, 60)
        crack = band(noise(0.08), 600, 7000) * np.exp(-times(0.08) * 45)
        shots.append((i * 0.07, 0.6 * pop * np.exp(-t * 30) + crack))
    tail = band(noise(0.3), 200, 2000) * np.exp(-times(0.3) * 12) * 0.25
    return fade_tail(place(1.2, shots + [(0.84, tail)]), 0.05)


def shakin():
    """'Sha-kin': a blade slides out and rings."""
    swish_len = 0.22
    s = noise(swish_len)
    tt = times(swish_len)
    swish = band(s, 2500, 9000) * np.sin(np.pi * np.clip(tt / swish_len, 0, 1)) ** 2 * 0.4
    ring, t = partials(1900, [(1, 0.6, 7), (1.73, 0.5, 8), (2.75, 0.35, 10), (4.13, 0.25, 13)], 0.7)
    ting = band(noise(0.02), 4000, 10000) * np.exp(-times(0.02) * 200) * 0.5
    return fade_tail(place(0.95, [(0, swish), (0.2, 0.5 * ring), (0.2, ting)]), 0.08)


def timpani_hit(vel, seconds):
    table = [(1.0, 1.0, 2.5), (1.5, 0.45, 3.5), (1.98, 0.3, 4.5), (2.44, 0.15, 6)]
    tone, _ = partials(98.0, table, seconds)
    thump = band(noise(0.04), 60, 800) * np.exp(-times(0.04) * 70) * 0.5
    return vel * place(seconds, [(0, tone), (0, thump)])


def tympani_roll():
    """Level up: a timpani roll swelling into one big hit."""
    parts = []
    n = 26
    for i in range(n):
        vel = 0.15 + 0.55 * (i / n) ** 1.5
        parts.append((i * 0.062, timpani_hit(vel, 0.5)))
    parts.append((n * 0.062, timpani_hit(1.2, 1.2)))
    return fade_tail(place(n * 0.062 + 1.25, parts), 0.2)


# File name under resources/sound -> recipe.
EFFECTS = {
    "bite.mp3": bite,
    "clearing.mp3": clearing,
    "clock-tower-bell.mp3": clock_tower_bell,
    "strike.mp3": strike,
    "kick.mp3": kick_sfx,
    "drum-japanese.mp3": drum_japanese,
    "shine.mp3": shine,
    "kotsudumi.mp3": kotsudumi,
    "machinegun1.mp3": machinegun,
    "shakin1.mp3": shakin,
    "tympani-roll1.mp3": tympani_roll,
}


def render(name):
    """The effect's samples; the noise is seeded from its name, so each file is reproducible
    on its own."""
    global rng
    rng = np.random.default_rng(zlib.crc32(name.encode()))
    samples = fade_tail(master(EFFECTS[name](), peak=0.85), 0.005)
    ramp = int(0.001 * RATE)  # a 1 ms onset: sharp to the ear, but no step from silence
    samples[:ramp] *= np.linspace(0, 1, ramp)
    return samples
