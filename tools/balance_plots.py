"""Draws the bot's progress (level, rooms open, resources owned) against play time for each seed,
and the upgrade lines' prices by level. Reads what tools/balance wrote into its folder."""
import json
import re
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

LINE = re.compile(r"^autoplay (\d+):(\d+):(\d+) level (\d+) .*? kills (\d+) inventory (.*?) cargo \d+ "
                  r"rooms (\d+)/(\d+) upgrades (\d+)")


def read_progress(path):
    rows = []
    for text in open(path):
        m = LINE.match(text)
        if not m:
            continue
        h, mi, s, level, kills, inventory, rooms, total, upgrades = m.groups()
        owned = {}
        for part in inventory.split():
            if "=" in part:
                name, value = part.split("=")
                owned[name] = int(value)
        rows.append({"minute": (int(h) * 3600 + int(mi) * 60 + int(s)) / 60, "level": int(level),
                     "kills": int(kills), "rooms": int(rooms), "total": int(total), "upgrades": int(upgrades),
                     "owned": owned})
    return rows


def at(rows, minute):
    best = None
    for row in rows:
        if row["minute"] <= minute + 1e-6:
            best = row
    return best


def main():
    folder, minutes = sys.argv[1], int(sys.argv[2])
    seeds = [1, 2, 3]
    runs = {seed: read_progress(f"{folder}/seed{seed}.txt") for seed in seeds}

    # Level, rooms and upgrades for the three seeds together; then the resources owned, one panel a
    # seed (a resource keeps its colour), as they rise and fall with each purchase.
    fig, axes = plt.subplots(3 + len(seeds), 1, figsize=(10, 19), sharex=True)
    names = sorted({n for rows in runs.values() for r in rows for n in r["owned"]})
    colours = {name: plt.cm.tab20(i % 20) for i, name in enumerate(names)}
    for k, (seed, rows) in enumerate(runs.items()):
        t = [r["minute"] for r in rows]
        axes[0].plot(t, [r["level"] for r in rows], label=f"seed {seed}")
        axes[1].step(t, [r["rooms"] for r in rows], where="post", label=f"seed {seed}")
        axes[2].plot(t, [r["upgrades"] for r in rows], label=f"seed {seed}")
        ax = axes[3 + k]
        for name in names:
            ax.plot(t, [r["owned"].get(name, 0) for r in rows], label=name, color=colours[name], linewidth=0.9)
        ax.set_ylabel(f"owned, seed {seed}")
        ax.set_yscale("symlog", linthresh=10)
        ax.grid(alpha=0.3)
    axes[0].set_ylabel("player level")
    axes[1].set_ylabel("rooms open")
    axes[2].set_ylabel("upgrade levels bought")
    axes[-1].set_xlabel("simulated play time (minutes)")
    for ax in axes[:3]:
        ax.legend(loc="upper left")
        ax.grid(alpha=0.3)
    axes[3].legend(loc="upper left", fontsize=7, ncol=4)
    fig.suptitle("The bot from a fresh save, three seeds")
    fig.tight_layout()
    fig.savefig(f"{folder}/progress.png", dpi=80)

    prices = json.load(open(f"{folder}/prices.json"))
    fig, ax = plt.subplots(figsize=(10, 6))
    for line, data in sorted(prices.items()):
        levels = [p[0] for p in data["prices"]]
        for currency in sorted({c for p in data["prices"] for c in p[1]}):
            ax.plot(levels, [max(p[1].get(currency, 0), 0.5) for p in data["prices"]], label=f"{line} ({currency})")
    ax.set_yscale("log")
    ax.set_xlabel("level bought")
    ax.set_ylabel("price")
    ax.set_title("Upgrade lines: price of each level")
    ax.legend(fontsize=7, ncol=2)
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(f"{folder}/prices.png", dpi=80)

    for seed, rows in runs.items():
        for minute in (10, 30, 120):
            if minute > minutes:
                continue
            r = at(rows, minute)
            if r:
                print(f"seed {seed} at {minute:3d} min: level {r['level']}, rooms {r['rooms']}/{r['total']}, "
                      f"kills {r['kills']}, upgrades {r['upgrades']}")
    # The run's milestones from each state dump: first kill and upgrade, the longest wait for a
    # purchase, and when each room became reachable.
    for seed in seeds:
        try:
            bot = json.load(open(f"{folder}/seed{seed}.json"))["autoplay"]
        except (OSError, KeyError, ValueError):
            continue
        opened = ", ".join(f"{t / 60:.1f}" for t in bot["roomsOpenedAt"])
        print(f"seed {seed}: first kill {bot['firstKill']} s ({bot['firstRoomEntered']} s in the first room), "
              f"first upgrade {bot['firstUpgrade']} s, longest without a purchase "
              f"{bot['longestWithoutPurchase'] / 60:.1f} min, doors paid {bot.get('doorsPaid', 0)}, "
              f"rooms opened at [{opened}] min")
    print(f"plots: {folder}/progress.png {folder}/prices.png")


if __name__ == "__main__":
    main()
