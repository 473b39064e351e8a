#!/usr/bin/env python3
"""Finds the mission table's balls on the X display (for scripted runs under Xvfb) and prints where
to tap to pot one: xballs.py aim COLOUR prints "x y" of the ghost-ball point that sends the ball of
that colour (yellow, red) into the pocket with the smallest cut, or "none" when that ball is not on
the table; xballs.py find COLOUR prints its centre; xballs.py next prints "x y pull" for the
easiest ball left; xballs.py window says whether a window covers the table; xballs.py tray COLOUR finds a potted
ball in the tray. Coordinates are the display's pixels at
1280x720, the table as the mission scene lays it out there."""
import math
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from xgrab import grab  # noqa: E402

FELT = (165, 190, 1005, 615)  # x0, y0, x1, y1 inside the cushions
TRAY = (1060, 230, 1125, 580)  # where potted balls lie
POCKETS = [(157, 187), (584, 183), (1012, 187), (157, 622), (584, 626), (1012, 622)]
BALL_RADIUS = 9.5

KINDS = {
    # Lit and shaded sides alike; the felt is dark green, the cushions lie outside FELT.
    "white": lambda r, g, b: r + g + b > 300 and max(r, g, b) - min(r, g, b) < 48,
    "yellow": lambda r, g, b: r > 96 and g > 0.6 * r and b < 0.6 * r,
    "red": lambda r, g, b: r > 110 and g < 0.65 * r and b < 0.7 * r,
}
# The tray is dimmed under the end window; its wooden frame must not count.
TRAY_KINDS = {
    "white": lambda r, g, b: r + g + b > 200 and max(r, g, b) - min(r, g, b) < 30,
    "yellow": lambda r, g, b: r > 80 and g > 0.8 * r and b < 0.5 * r,
    "red": lambda r, g, b: r > 80 and g < 0.4 * r and b < 0.4 * r,
}
DISK = [(dx, dy) for dx in range(-9, 10) for dy in range(-9, 10) if dx * dx + dy * dy <= 72]
RING = [(dx, dy) for dx in range(-14, 15) for dy in range(-14, 15) if 132 <= dx * dx + dy * dy <= 190]


def find(kind, region=FELT):
    """The centre that best fits a ball of that colour: its disk full, the ring around it empty (a
    cue or a line that touches the ball only adds a few ring pixels)."""
    width, height, data = grab()
    stride = width * 3 + 1
    test = KINDS[kind]
    x0, y0, x1, y1 = region
    hits = set()
    for y in range(y0, y1):
        row = 1 + y * stride
        for x in range(x0, x1):
            i = row + x * 3
            if test(data[i], data[i + 1], data[i + 2]):
                hits.add((x, y))
    core = [(x, y) for (x, y) in hits
            if all((x + dx, y + dy) in hits for dx, dy in ((4, 0), (-4, 0), (0, 4), (0, -4)))]
    best, where = 0.3 * len(DISK), None
    for x, y in core:
        score = sum((x + dx, y + dy) in hits for dx, dy in DISK) - 3 * sum((x + dx, y + dy) in hits for dx, dy in RING)
        if score > best:
            best, where = score, [(x, y)]
        elif where and score == best:
            where.append((x, y))
    if not where:
        return None
    return (sum(p[0] for p in where) / len(where), sum(p[1] for p in where) / len(where))


def aim(kind):
    ball, cue = find(kind), find("white")
    if not ball or not cue:
        return None
    best = None
    for pocket in POCKETS:
        to_pocket = (pocket[0] - ball[0], pocket[1] - ball[1])
        d = math.hypot(*to_pocket)
        if d < 1:
            continue
        ghost = (ball[0] - 2 * BALL_RADIUS * to_pocket[0] / d, ball[1] - 2 * BALL_RADIUS * to_pocket[1] / d)
        shot = (ghost[0] - cue[0], ghost[1] - cue[1])
        cut = math.degrees(math.acos(max(-1.0, min(1.0, (shot[0] * to_pocket[0] + shot[1] * to_pocket[1]) /
                                                    (math.hypot(*shot) * d + 1e-9)))))
        if cut < 70 and (best is None or cut < best[0]):
            best = (cut, ghost)
    return best[1] if best else None


def next_shot():
    """The easiest ball left: "x y pull" (the ghost-ball point and how far to pull the power bar,
    in pixels) or "none" when no target is on the table."""
    cue = find("white")
    best = None
    for kind in ("red", "yellow"):
        ball = find(kind)
        if not ball or not cue:
            continue
        for pocket in POCKETS:
            to_pocket = (pocket[0] - ball[0], pocket[1] - ball[1])
            d = math.hypot(*to_pocket)
            ghost = (ball[0] - 2 * BALL_RADIUS * to_pocket[0] / d, ball[1] - 2 * BALL_RADIUS * to_pocket[1] / d)
            shot = (ghost[0] - cue[0], ghost[1] - cue[1])
            s = math.hypot(*shot)
            cut = math.degrees(math.acos(max(-1.0, min(1.0, (shot[0] * to_pocket[0] + shot[1] * to_pocket[1]) / (s * d + 1e-9)))))
            # Thin cuts and long pots both miss more; soft enough that the cue ball does not follow in.
            cost = cut + 0.02 * (s + d)
            if cut < 60 and (best is None or cost < best[0]):
                best = (cost, ghost, min(200, 70 + 0.06 * (s + d) + 1.2 * cut))
    return best


def in_tray(kind):
    """Whether a ball of that colour lies in the tray (the balls there touch: pixels are counted)."""
    width, height, data = grab()
    stride = width * 3 + 1
    test = TRAY_KINDS[kind]
    x0, y0, x1, y1 = TRAY
    n = sum(1 for y in range(y0, y1) for x in range(x0, x1)
            if test(data[1 + y * stride + x * 3], data[2 + y * stride + x * 3], data[3 + y * stride + x * 3]))
    return n >= 30


def window_up():
    """Whether a window covers the middle of the table (the end of the game)."""
    width, height, data = grab()
    i = 1 + 330 * (width * 3 + 1) + 640 * 3
    r, g, b = data[i], data[i + 1], data[i + 2]
    return b > g


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "next":
        n = next_shot()
        print("none" if n is None else "%d %d %d" % (round(n[1][0]), round(n[1][1]), round(n[2])))
        sys.exit(0)
    if len(sys.argv) == 2 and sys.argv[1] == "window":
        print("yes" if window_up() else "no")
        sys.exit(0)
    if len(sys.argv) != 3 or sys.argv[1] not in ("aim", "find", "tray") or sys.argv[2] not in KINDS:
        sys.exit("usage: xballs.py aim|find|tray white|yellow|red, xballs.py next, xballs.py window")
    if sys.argv[1] == "tray":
        print("yes" if in_tray(sys.argv[2]) else "none")
        sys.exit(0)
    p = aim(sys.argv[2]) if sys.argv[1] == "aim" else find(sys.argv[2])
    print("none" if p is None else "%d %d" % (round(p[0]), round(p[1])))
