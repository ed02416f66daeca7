#!/usr/bin/python3
"""Balancing from the real game: reads the reports of autoplayed first clears
(`mirel --headless --autoplay-until clear --seed N --report seedN.json`), prints the
tables of docs/tuning.md (play time to each level and to the clear, points earned and
spent per level) and draws level against play time, one line per seed.

    bash assets/db/install-deps.sh
    /usr/bin/python3 assets/db/plot_autoplay.py --plot docs/autoplay-levels.png seed*.json
"""
import argparse
import json
import statistics
import sys


def first_round(report):
    """(level, play seconds reached, earned, spent) of the first round, and the clear time."""
    auto = report["autoplay"]
    levels = [(l["level"], l["reached"], l["earned"], l["spent"])
              for l in auto["levels"] if l["round"] == 1 and l["level"] >= 1]
    clear = next((e["t"] for e in auto["timeline"] if e["what"] == "clear"), None)
    return sorted(levels), clear


def hours(seconds):
    return "%d:%02d" % (seconds // 3600, seconds % 3600 // 60)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("reports", nargs="+")
    parser.add_argument("--plot", help="PNG to draw")
    args = parser.parse_args()

    runs = {}
    for path in args.reports:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
        if report.get("errors") or "autoplay" not in report:
            print("%s: errors or no autoplay, left out" % path, file=sys.stderr)
            continue
        runs[path] = first_round(report)
    if not runs:
        sys.exit("no usable report")

    top = max(level for levels, _ in runs.values() for level, *_ in levels)
    print("| Level | Play time to reach it, median (range) | Points earned there, median | Points spent there, median |")
    print("|---|---|---|---|")
    for level in range(2, top + 1):
        reached = [r for levels, _ in runs.values() for lv, r, _, _ in levels if lv == level]
        earned = [e for levels, _ in runs.values() for lv, _, e, _ in levels if lv == level - 1]
        spent = [s for levels, _ in runs.values() for lv, _, _, s in levels if lv == level - 1]
        if not reached:
            continue
        print("| %d | %s (%s–%s) | %d | %d |" % (level, hours(statistics.median(reached)), hours(min(reached)),
                                               hours(max(reached)), statistics.median(earned),
                                               statistics.median(spent)))
    clears = [c for _, c in runs.values() if c is not None]
    if clears:
        print("| clear | %s (%s–%s) | %d | %d |" % (
            hours(statistics.median(clears)), hours(min(clears)), hours(max(clears)),
            statistics.median([e for levels, _ in runs.values() for lv, _, e, _ in levels if lv == top]),
            statistics.median([s for levels, _ in runs.values() for lv, _, _, s in levels if lv == top])))
    print("\n%d runs; play time counts from the first launch, tutorial included." % len(runs))

    if args.plot:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        fig, ax = plt.subplots(figsize=(8, 5))
        for path, (levels, clear) in sorted(runs.items()):
            xs = [r / 3600 for _, r, _, _ in levels]
            ys = [lv for lv, *_ in levels]
            if clear is not None:
                xs.append(clear / 3600)
                ys.append(top + 1)
            ax.step(xs, ys, where="post", label=path.rsplit("/", 1)[-1].removesuffix(".json"))
        ax.set_xlabel("play time (hours)")
        ax.set_ylabel("level (%d: the clear)" % (top + 1))
        ax.set_title("Autoplayed first clears, default version flags (7 old men)")
        ax.grid(alpha=0.3)
        ax.legend(fontsize=7, ncol=2)
        fig.tight_layout()
        fig.savefig(args.plot, dpi=100)


if __name__ == "__main__":
    main()
