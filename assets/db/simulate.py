#!/usr/bin/env python3
"""Plays the master data through the street's rules to estimate the time to a clear.

Usage: simulate.py [mirel.sql] [--slots 7|15] [--session MIN] [--gap MIN] [--seed N] [--runs N]
                   [--trace] [--value]

The street rules are those of the game: an arrival round every 9 s into the first free
slot, the weighted draw over the bootstrap rows of the trap that is set, away time handed
to the arrival timer on return, countdowns on the wall clock, one level per pick. The
player is modelled, not measured: while playing, one tap at most every TAP seconds,
zombies picked before walkers are bitten, a level-up costing LEVELUP seconds of reading;
when no trap is in effect the newest unlocked trap the purse can pay is bought and set.
"""
import argparse
import random
import sqlite3
import statistics
import sys
from pathlib import Path

INTERVAL = 9.0          # seconds between arrival rounds (no hoihoi)
TAP = 0.8               # seconds between two taps of a casual player
DASH = 0.2              # heroine's dash before the countdown starts
VANISH = 0.5            # a kicked zombie's flight before the slot is free
LEVELUP = 45.0          # banner, story script and windows of one level-up
STEP = 0.1              # simulation step while playing


def load(sql_path):
    db = sqlite3.connect(":memory:")
    db.executescript(Path(sql_path).read_text(encoding="utf-8"))
    grow = {r[0]: r[1] for r in db.execute("select level, exp from grow")}
    traps = [dict(id=r[0], open=r[1], price=r[2], duration=r[3]) for r in
             db.execute("select id, open, price, duration from trap order by open asc, id asc")]
    rows = [dict(trap=r[0], oldboy=r[1], zombie=r[2], rate=r[3], open=r[4], max=r[5],
                 duration=r[6], point=r[7], exp=r[8]) for r in db.execute(
        "select trap_id, oldboy_id, zombie_id, rate, open, max, duration, point, exp "
        "from bootstrap order by trap_id, oldboy_id, zombie_id")]
    return grow, traps, rows


def weight(row, level):
    if level < row["open"]:
        return 0
    w = 16 * row["rate"]
    if row["max"] - level > 0:
        w //= row["max"] - level
    return w


def draw(rows, trap, level, rng):
    candidates = [r for r in rows if r["trap"] == trap and r["open"] <= level]
    weights = [weight(r, level) for r in candidates]
    total = sum(weights)
    if total <= 0:
        return None
    k = rng.randint(1, total)
    for row, w in zip(reversed(candidates), reversed(weights)):
        if w >= k:
            return row
        k -= w
    return None


class Street:
    def __init__(self, data, slots, rng):
        self.grow, self.traps, self.rows = data
        self.slots = [None] * slots          # None free, else dict(state, row, end)
        self.rng = rng
        self.level, self.exp, self.next_exp, self.clears = 0, 0, 0, 0
        self.points = 0
        self.trap, self.trap_end = 0, 0.0
        self.entry_timer = 0.0
        self.busy_until = 0.0                 # taps and level-up reading
        self.met = [set(), set()]             # zombie kinds picked in round 1, round 2
        self.picks = 0
        self.bought = {}
        self.clear_times = []
        self.trace = []                       # (level, played seconds, points, trap) per level-up
        self.played = 0.0

    def unlocked(self, trap):
        return self.clears > 0 or self.level >= trap["open"]

    def buy_and_set(self, now):
        if self.trap and self.trap_end >= now:
            return
        self.trap = 0
        offers = [t for t in self.traps if t["id"] > 0 and t["price"] > 0 and self.unlocked(t)
                  and t["price"] <= self.points]
        if not offers:
            return
        best = max(offers, key=lambda t: (t["open"], t["id"]))
        self.points -= best["price"]
        self.trap, self.trap_end = best["id"], now + best["duration"]
        self.bought[best["id"]] = self.bought.get(best["id"], 0) + 1

    def arrivals(self, now, dt):
        if self.trap and self.trap_end < now:
            self.trap = 0
        self.entry_timer += dt
        if self.entry_timer < INTERVAL:
            return
        while True:
            free = next((i for i, s in enumerate(self.slots) if s is None), None)
            arrived = False
            if free is not None:
                row = draw(self.rows, self.trap, self.level, self.rng)
                if row is not None:
                    self.slots[free] = dict(state="walk", row=row, end=0.0)
                    arrived = True
            if not arrived:
                self.entry_timer -= self.entry_timer / INTERVAL
                return
            self.entry_timer -= INTERVAL
            if self.entry_timer < INTERVAL:
                return

    def pick(self, slot, now):
        row = slot["row"]
        self.met[min(self.clears, 1)].add(row["zombie"])
        self.picks += 1
        self.exp += row["exp"]
        self.points = min(self.points + row["point"], 2147483647)
        if self.exp >= self.next_exp and (self.level + 1) in self.grow:
            self.level += 1
            self.exp, self.next_exp = 0, self.grow[self.level]
            self.busy_until = now + LEVELUP
            self.trace.append((self.level, self.played, self.points, self.trap))
            if self.next_exp <= 0:
                self.clears += 1
                self.clear_times.append(now)
                self.level, self.exp, self.next_exp = 1, 0, self.grow[1]

    def play(self, now):
        if now < self.busy_until:
            return
        for i, s in enumerate(self.slots):
            if s is not None and s["state"] == "crouch" and s["end"] <= now:
                s["state"] = "zombie"
        zombie = next((i for i, s in enumerate(self.slots) if s and s["state"] == "zombie"), None)
        if zombie is not None:
            slot = self.slots[zombie]
            self.slots[zombie] = dict(state="vanish", row=slot["row"], end=now + VANISH)
            self.pick(slot, now)
            self.busy_until = max(self.busy_until, now + TAP)
            return
        walker = next((i for i, s in enumerate(self.slots) if s and s["state"] == "walk"), None)
        if walker is not None:
            s = self.slots[walker]
            s["state"], s["end"] = "crouch", now + DASH + s["row"]["duration"]
            self.busy_until = now + TAP

    def settle(self, now):
        for i, s in enumerate(self.slots):
            if s is not None and s["state"] == "vanish" and s["end"] <= now:
                self.slots[i] = None


def run(data, slots, session, gap, seed, rounds=2, limit_hours=2000):
    rng = random.Random(seed)
    st = Street(data, slots, rng)
    now, played = 0.0, 0.0
    # The tutorial brings the first old man by hand; the first pick makes level 1.
    st.slots[0] = dict(state="walk", row=draw(st.rows, 0, 1, rng), end=0.0)
    played_at_clear = []
    while st.clears < rounds and now < limit_hours * 3600:
        end = now + session
        while now < end and st.clears < rounds:
            st.settle(now)
            st.buy_and_set(now)
            st.arrivals(now, STEP)
            before = st.clears
            st.play(now)
            if st.clears > before:
                played_at_clear.append(played)
            now += STEP
            played += STEP
            st.played = played
        if gap > 0:
            # Away: countdowns run on, the arrival timer gets the time on return.
            now += gap
            st.settle(now)
            st.arrivals(now, gap)
    return st, played_at_clear, now


def expected(rows, trap, level):
    """Mean points and experience of one arrival under trap at level."""
    candidates = [r for r in rows if r["trap"] == trap and r["open"] <= level]
    weights = [weight(r, level) for r in candidates]
    total = sum(weights)
    if total <= 0:
        return 0.0, 0.0
    return (sum(w * r["point"] for r, w in zip(candidates, weights)) / total,
            sum(w * r["exp"] for r, w in zip(candidates, weights)) / total)


def value_table(data, picks_per_minute):
    """What each trap adds over no trap at the level where it opens."""
    _, traps, rows = data
    print("trap open  price  minutes  pt/pick (none)  exp/pick (none)  payback min")
    for t in traps:
        if t["id"] <= 0:
            continue
        level = min(t["open"], 12)
        pt, ex = expected(rows, t["id"], level)
        pt0, ex0 = expected(rows, 0, level)
        gain = (pt - pt0) * picks_per_minute
        payback = t["price"] / gain if gain > 0 else float("inf")
        print("%4d %4d %6d %8d %8.0f (%4.0f) %10.1f (%4.1f) %12.1f"
              % (t["id"], t["open"], t["price"], t["duration"] // 60, pt, pt0, ex, ex0, payback))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sql", nargs="?", default=str(Path(__file__).with_name("mirel.sql")))
    ap.add_argument("--slots", type=int, default=7)
    ap.add_argument("--session", type=float, default=10, help="minutes of play per session")
    ap.add_argument("--gap", type=float, default=50, help="minutes away between sessions")
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--trace", action="store_true", help="print every level-up of the first run")
    ap.add_argument("--value", action="store_true", help="print what each trap is worth")
    a = ap.parse_args()
    data = load(a.sql)
    first, second, calendar, round1, round2only, picks = [], [], [], [], [], []
    bought = {}
    for i in range(a.runs):
        st, at, now = run(data, a.slots, a.session * 60, a.gap * 60, a.seed + i)
        if a.trace and i == 0:
            for level, t, points, trap in st.trace:
                print("level %2d at %6.1f min of play, %7d points, trap %d" % (level, t / 60, points, trap))
        if len(at) < 2:
            print("run %d did not clear twice" % i, file=sys.stderr)
            continue
        first.append(at[0] / 3600)
        second.append((at[1] - at[0]) / 3600)
        calendar.append(st.clear_times[0] / 3600)
        round1.append(len(st.met[0]))
        round2only.append(len(st.met[1] - st.met[0]))
        picks.append(st.picks)
        for k, v in st.bought.items():
            bought[k] = bought.get(k, 0) + v
    if not first:
        sys.exit("no run cleared")
    med = statistics.median
    print("slots %d, sessions of %g min every %g min, %d runs" % (a.slots, a.session, a.session + a.gap, len(first)))
    print("first clear: %.1f h of play (min %.1f, max %.1f), %.1f h on the calendar"
          % (med(first), min(first), max(first), med(calendar)))
    print("second round: %.1f h of play" % med(second))
    print("zombie kinds met in round 1: %g; new in round 2: %g" % (med(round1), med(round2only)))
    print("picks over both rounds: %d" % med(picks))
    rate = med(picks) / (med(first) + med(second)) / 60
    print("picks per minute of play: %.1f" % rate)
    if a.value:
        value_table(data, rate)
    print("traps bought per run: " + ", ".join("%d:%.1f" % (k, v / len(first)) for k, v in sorted(bought.items())))


if __name__ == "__main__":
    main()
