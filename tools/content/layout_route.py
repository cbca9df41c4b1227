#!/usr/bin/env python3
"""The runner's route through a district's segments, worked out before the game ever plays
them, so a layout that breaks the street's rules stops the build with the segment and the
place instead of showing up as a lost star in a long test run.

The model is the autoplayer's (src/bot/autoplayer.cpp) at the grain of a quarter unit, with
the slack it shows in play; the rules' numbers and the autoplayer's margins come from
data/rules.json. A wall or a hole shuts its lane from 1 before it to 0.5 after it (the
autoplayer's margins), a sofa from 1.5 before to 1.5 after (its reach and a margin). A lane
change needs the lane it leaves open for the first 1.5 and the lane it enters from 0.5 on (the
first three and the second step of the autoplayer's plan); the runner is settled in the new
lane 2.75 after the change starts (2 for the change, which the autoplayer rounds up to its
plan's steps, 0.75 for the late start it shows in play, which two changes in a row need room
for); a change may not start while a jump over a low obstacle holds the lane, nor run into or
out of a low or high obstacle. Every item must be taken, so an
item pins the route to its lane. The street's segments are laid in any order, so the route
is sought through every pair of segments (the first entered from any lane, as off the
runway), which covers the segment test's repeats too.

    python3 tools/content/layout_route.py bosque doca     # each segment's route and what it asks
"""

import math
import sys

sys.dont_write_bytecode = True  # run from build.py and the tests: no compiled files in the tree

import rules  # noqa: E402
from street import BLOCK, BLOCKS, LANE_WIDTH  # noqa: E402

LENGTH = BLOCK * BLOCKS
STEP = 0.25
PLAN_STEP = rules.margin("plan_step")  # the autoplayer plans its lane on steps this long


def change_length(spacing=LANE_WIDTH):
    """Along the street, one lane change between lanes this far apart: the runner steers
    sideways at its steering speed while it runs on, and the autoplayer counts the change in
    whole steps of its plan."""
    steps = spacing / rules.STEER_SPEED * rules.RUN_SPEED / PLAN_STEP
    return max(1, math.ceil(round(steps, 6))) * PLAN_STEP


CHANGE = change_length()
SLACK = 0.75  # how much later than it could a change starts in play
RUNWAY = 6.0  # clear street before the first segment, where any lane will do
KINDS = set("mMbawhspu")
# A wall or a hole shuts its lane on the autoplayer's plan from this far before it to this far
# after it; a sofa, which launches a runner within its reach, a little further.
WALL_BEFORE, WALL_AFTER = rules.margin("wall_before"), rules.margin("wall_after")
SOFA_SHUT = round(rules.rule("Sofa", "reach") + 0.3, 6)
# The jump over a low obstacle holds its lane from a little before the furthest the autoplayer
# starts it, to where the jump's first half second, in which the rules refuse a lane change,
# ends for the nearest start, and a twentieth more.
LOW_HELD_BEFORE = round(rules.margin("jump_from") + rules.margin("jump_lock_before"), 6)
LOW_HELD_AFTER = round(rules.JUMP_WINDOW * rules.RUN_SPEED - rules.margin("jump_to") + 0.05, 6)
# A lane change leaves its lane over the first three steps of the autoplayer's plan and is in
# the new lane from the second on.
LEAVE_OPEN = 3 * PLAN_STEP
ENTER_FROM = PLAN_STEP


def tuning():
    """The reaches this model works with, as data/tuning.json records them for the tests that
    hold them against the game's rules."""
    return {"lane_width": LANE_WIDTH, "plan_step": PLAN_STEP, "lane_change": CHANGE, "slack": SLACK,
            "wall_before": WALL_BEFORE, "wall_after": WALL_AFTER, "sofa": SOFA_SHUT,
            "low_held_before": LOW_HELD_BEFORE, "low_held_after": LOW_HELD_AFTER,
            "leave_open": LEAVE_OPEN, "enter_from": ENTER_FROM}


class LayoutError(ValueError):
    pass


def _norm(ev):
    z, lane, kind = ev[0], ev[1], ev[2]
    length = ev[3] if len(ev) > 3 else 0.0
    return float(z), lane, kind, float(length)


class Course:
    """A stretch of street: the events of some segments laid one after another."""

    def __init__(self, lanes, segments):
        self.lanes = lanes
        self.events = []
        for i, events in enumerate(segments):
            for ev in events:
                z, lane, kind, length = _norm(ev)
                self.events.append((z + i * LENGTH, lane, kind, length))
        self.end = len(segments) * LENGTH
        self.steps = int(round((self.end + RUNWAY) / STEP))
        self.shut = {lane: [] for lane in range(1, lanes + 1)}  # no route in the lane
        self.held = {lane: [] for lane in range(1, lanes + 1)}  # no change out of the lane
        self.obstacles = {lane: [] for lane in range(1, lanes + 1)}
        self.items = {}
        for z, lane, kind, length in self.events:
            if kind in "wh":
                self.shut[lane].append((z - WALL_BEFORE, z + length + WALL_AFTER))
            elif kind == "s":
                self.shut[lane].append((z - SOFA_SHUT, z + SOFA_SHUT))
            elif kind in "ba":
                self.obstacles[lane].append(z)
                if kind == "b":
                    self.held[lane].append((z - LOW_HELD_BEFORE, z + LOW_HELD_AFTER))
            elif kind in "mM":
                self.items.setdefault(self.step(z), set()).add(lane)

    def z(self, s):
        return s * STEP - RUNWAY

    def step(self, z):
        return int(round((z + RUNWAY) / STEP))

    def open(self, lane, a, b):
        return not any(lo < b and hi > a for lo, hi in self.shut[lane])

    def can_change(self, lane, to, z):
        # The autoplayer's own test: the lane left open for the first 1.5, the lane entered
        # from 0.5 on (both with margins of their own); the runner is settled in the new
        # lane only SLACK after the change would end.
        if not (self.open(lane, z, z + LEAVE_OPEN) and self.open(to, z + ENTER_FROM, z + CHANGE + SLACK)):
            return False
        if any(lo <= z <= hi for lo, hi in self.held[lane]):
            return False
        if any(z - 0.5 <= o <= z + CHANGE + SLACK for lane_ in (lane, to) for o in self.obstacles[lane_]):
            return False
        a, b = self.step(z), self.step(z + CHANGE + SLACK)
        return not any(s in self.items for s in range(a + 1, b))

    def allowed(self, s, lane):
        want = self.items.get(s)
        return (want is None or want == {lane}) and self.open(lane, self.z(s), self.z(s) + 1e-6)

    def route(self, start):
        """The route with the fewest lane changes from lane start at the runway, as a list of
        (z, from, to) changes, or None when there is none."""
        n = int(round((CHANGE + SLACK) / STEP))
        inf = float("inf")
        best = [[inf] * (self.lanes + 1) for _ in range(self.steps + n + 1)]
        came = [[None] * (self.lanes + 1) for _ in range(self.steps + n + 1)]
        best[0][start] = 0
        for s in range(self.steps):
            for lane in range(1, self.lanes + 1):
                cost = best[s][lane]
                if cost == inf or not self.allowed(s, lane):
                    continue
                if self.allowed(s + 1, lane) and cost < best[s + 1][lane]:
                    best[s + 1][lane], came[s + 1][lane] = cost, (s, lane)
                for to in (lane - 1, lane + 1):
                    if 1 <= to <= self.lanes and self.can_change(lane, to, self.z(s)) and \
                            self.allowed(s + n, to) and cost + 1 < best[s + n][to]:
                        best[s + n][to], came[s + n][to] = cost + 1, (s, lane)
        ends = [lane for lane in range(1, self.lanes + 1) if best[self.steps][lane] < inf]
        if not ends:
            return None
        lane = min(ends, key=lambda l: best[self.steps][l])
        s, changes = self.steps, []
        while came[s][lane] is not None:
            ps, pl = came[s][lane]
            if pl != lane:
                changes.append((self.z(ps), pl, lane))
            s, lane = ps, pl
        return changes[::-1]

    def stuck(self, start):
        """Where the route from start gives out: the furthest z any route reaches."""
        far = -RUNWAY
        n = int(round((CHANGE + SLACK) / STEP))
        frontier = {0: {start}}
        for s in range(self.steps):
            here = {l for l in frontier.get(s, ()) if self.allowed(s, l)}
            if here:
                far = self.z(s)
            for lane in here:
                if self.allowed(s + 1, lane):
                    frontier.setdefault(s + 1, set()).add(lane)
                for to in (lane - 1, lane + 1):
                    if 1 <= to <= self.lanes and self.can_change(lane, to, self.z(s)):
                        frontier.setdefault(s + n, set()).add(to)
        return far


def rules(district):
    """The rules one segment keeps on its own and at its joins with any other; a list of texts."""
    lanes = len(district.street.lanes)
    centre = district.street.centre
    out = []
    for n, events in enumerate(district.layouts):
        where = "trecho%d (%s)" % (n, district.names[n])
        items = {}
        for ev in events:
            z, lane, kind, length = _norm(ev)
            if kind not in KINDS:
                out.append("%s: unknown kind %r at z %g" % (where, kind, z))
                continue
            if kind == "u":
                if lane not in (0, lanes + 1):
                    out.append("%s: a vulture at z %g stands in the street (lane %r)" % (where, z, lane))
                continue
            if not 1 <= lane <= lanes:
                out.append("%s: lane %r at z %g: the street has lanes 1 to %d" % (where, lane, z, lanes))
                continue
            if not 0 <= z < LENGTH or z + length > LENGTH:
                out.append("%s: %s at z %g does not lie within the segment" % (where, kind, z))
            if kind in "wh" and length <= 0:
                out.append("%s: %s at z %g needs a length" % (where, kind, z))
            if kind == "p" and district.street.lane_x(lane) == centre:
                out.append("%s: an açaí sign at z %g in the middle lane puts its pole in the street" % (where, z))
            if kind in "mM":
                if items.setdefault(z, lane) != lane:
                    out.append("%s: items side by side at z %g" % (where, z))
            if kind == "M" and not any(_norm(e)[2] == "b" and _norm(e)[1] == lane and abs(_norm(e)[0] - z) < 0.5
                                       for e in events):
                out.append("%s: an item in the air at z %g, lane %d, over no low obstacle" % (where, z, lane))
    # Spacing of obstacles and the jump's clear ground, within a segment and across any join.
    for a, first in enumerate(district.layouts):
        for b, second in enumerate(district.layouts):
            evs = [_norm(e) for e in first] + [(z + LENGTH, l, k, d) for z, l, k, d in map(_norm, second)]
            for z, lane, kind, _ in evs:
                if kind not in "ba" or z >= LENGTH:
                    continue
                for z2, lane2, kind2, _ in evs:
                    if lane2 != lane or z2 <= z:
                        continue
                    where = "trecho%d then trecho%d" % (a, b) if z2 >= LENGTH else "trecho%d" % a
                    if kind2 in "ba" and z2 - z < 6:
                        out.append("%s: obstacles %g apart in lane %d at z %g" % (where, z2 - z, lane, z))
                for z2, lane2, kind2, _ in evs:
                    where = "trecho%d then trecho%d" % (a, b) if z2 >= LENGTH else "trecho%d" % a
                    if kind == "b" and lane2 == lane and kind2 == "m" and z - 2.5 < z2 < z + 3:
                        out.append("%s: an item at z %g, lane %d, where the jump over the low obstacle at z %g "
                                   "is on" % (where, z2, lane, z))
    return sorted(set(out))


def routes(district):
    """A route through every pair of segments from every lane; a list of texts for those with none."""
    lanes = len(district.street.lanes)
    out = []
    for a, first in enumerate(district.layouts):
        for b, second in enumerate(district.layouts):
            course = Course(lanes, [first, second])
            for start in range(1, lanes + 1):
                if course.route(start) is None:
                    z = course.stuck(start)
                    seg, at = (a, z) if z < LENGTH else (b, z - LENGTH)
                    out.append("trecho%d then trecho%d, entered from lane %d: no route past z %g of trecho%d" % (
                        a, b, start, at, seg))
    return out


def check(district):
    problems = rules(district)
    if not problems:
        problems = routes(district)
    if problems:
        raise LayoutError("%s: %d layout problems:\n  %s" % (type(district).__name__, len(problems),
                                                            "\n  ".join(problems)))


def summary(district):
    """Per segment: its items, what lies on the lanes, and on the route with the fewest lane
    changes through a run of copies, the changes and the jumps and slides of one copy, as
    (name, counts, changes, on_route)."""
    lanes = len(district.street.lanes)
    rows = []
    for n, events in enumerate(district.layouts):
        kinds = [_norm(e)[2] for e in events]
        counts = {k: kinds.count(k) for k in "mMbawhspu"}
        course = Course(lanes, [events] * 3)
        best = None
        for start in range(1, lanes + 1):
            r = course.route(start)
            if r is None:
                continue
            mid = [c for c in r if LENGTH <= c[0] < 2 * LENGTH]

            def lane_at(z, r=r, start=start):
                lane = start
                for zc, _, to in r:
                    if zc + CHANGE / 2 <= z:
                        lane = to
                return lane
            met = sum(1 for z, lane, kind, _ in map(_norm, events) if kind in "ba" and lane_at(z + LENGTH) == lane)
            if best is None or len(mid) < best[0]:
                best = (len(mid), met)
        rows.append((district.names[n], counts, best[0] if best else None, best[1] if best else None))
    return rows


def main(pages):
    import importlib
    import os
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    for page in pages:
        d = importlib.import_module("districts." + page).DISTRICT
        problems = rules(d) or routes(d)
        print("%s: %s" % (page, "; ".join(problems) if problems else "every pair of segments has a route"))
        total = {}
        for i, (name, counts, changes, met) in enumerate(summary(d)):
            for k, v in counts.items():
                total[k] = total.get(k, 0) + v
            total["changes"] = total.get("changes", 0) + (changes or 0)
            total["met"] = total.get("met", 0) + (met or 0)
            print("  trecho%d %-24s items %2d  low %d  high %d  walls %d  holes %d  sofas %d  changes %s  "
                  "jumps and slides %s" % (i, name, counts["m"] + counts["M"], counts["b"], counts["a"], counts["w"],
                                           counts["h"], counts["s"], changes, met))
        print("  all: items %d, low %d, high %d, walls %d, holes %d, lane changes %d, jumps and slides %d" % (
            total["m"] + total["M"], total["b"], total["a"], total["w"], total["h"], total["changes"], total["met"]))


if __name__ == "__main__":
    try:
        main(sys.argv[1:] or ["icoaraci"])
    except BrokenPipeError:
        pass
