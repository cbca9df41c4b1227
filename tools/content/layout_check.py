"""Checks a district's layouts against the street's rules before its file is written, so a
slip in a table of events stops the build with the segment and the event instead of showing
up as a lost star in a play test.

The rules are those of District.lane_object, and these, which let the spawner lay the
segments in any order:
 - items lie from 1 to 29 of a segment, walls and holes from 2 to 28, so that the joint
   between two segments leaves room to change lane;
 - a hole lies in one block (the ground is cut per block);
 - no item, obstacle or sofa stands on a wall or over a hole in its lane;
 - an item in another lane than the one before it is at least 3 further on per lane to
   cross (the change itself takes about 2, and its start waits for the item before);
 - at every z at least one lane is free of walls and holes;
 - on three lanes an açaí sign hangs over an outer lane: over the middle one its pole would
   stand between two lanes.
"""

from street import BLOCK

JUMP_BEFORE, JUMP_AFTER = 2.5, 3.0  # no ground item this close to a low obstacle in its lane
OBSTACLE_GAP = 6.0  # obstacles in one lane at least this far apart
KINDS = set("mMbawhspu")
CHANGE_GAP = 3.0  # items this far apart per lane crossed between them


def check(district):
    street = district.street
    lanes = len(street.lanes)
    for n, layout in enumerate(district.layouts):
        problems = list(segment_problems(layout, lanes))
        if problems:
            raise ValueError("%s trecho%d (%s): %s" % (type(district).__name__, n, district.names[n],
                                                       "; ".join(problems)))


def segment_problems(layout, lanes):
    spans = [e for e in layout if e[2] in "wh"]
    for e in layout:
        z, lane, kind = e[0], e[1], e[2]
        if kind not in KINDS:
            yield "%r: unknown kind" % (e,)
            continue
        if kind == "u":
            if lane not in (0, lanes + 1):
                yield "%r: a vulture stands on a pavement (lane 0 or %d)" % (e, lanes + 1)
            continue
        if not 1 <= lane <= lanes:
            yield "%r: no lane %d" % (e, lane)
        if kind in "mM" and not 1 <= z <= 29:
            yield "%r: items lie from 1 to 29" % (e,)
        if kind in "wh":
            if z < 2 or z + e[3] > 28:
                yield "%r: walls and holes lie from 2 to 28" % (e,)
            if kind == "h" and int(z // BLOCK) != int((z + e[3] - 1e-6) // BLOCK):
                yield "%r: a hole lies in one block" % (e,)
        if kind in "mMbasp":
            for s in spans:
                if s[1] == lane and s[0] - 1 < z < s[0] + s[3] + 1 and kind != "p":
                    yield "%r: on the %s %r" % (e, "wall" if s[2] == "w" else "hole", s)
        if kind == "p" and lanes == 3 and lane == 2:
            yield "%r: a sign over the middle lane" % (e,)
        if kind == "M" and not any(o[2] == "b" and o[1] == lane and o[0] == z for o in layout):
            yield "%r: an item in the air stands over a low obstacle" % (e,)
        if kind == "m":
            for o in layout:
                if o[2] == "b" and o[1] == lane and o[0] - JUMP_BEFORE <= z <= o[0] + JUMP_AFTER:
                    yield "%r: on the ground in the jump over %r" % (e, o)
    items = sorted((e[0], e[1]) for e in layout if e[2] in "mM")
    for (z1, l1), (z2, l2) in zip(items, items[1:]):
        if l1 != l2 and z2 - z1 < CHANGE_GAP * abs(l2 - l1):
            yield "items at %g in lane %d and %g in lane %d: too close to change lane between" % (z1, l1, z2, l2)
    obstacles = sorted((e[1], e[0]) for e in layout if e[2] in "ba")
    for (l1, z1), (l2, z2) in zip(obstacles, obstacles[1:]):
        if l1 == l2 and z2 - z1 < OBSTACLE_GAP:
            yield "obstacles at %g and %g in lane %d: less than %g apart" % (z1, z2, l1, OBSTACLE_GAP)
    for k in range(0, 60):
        z = k / 2
        if all(any(s[1] == lane and s[0] - 1.25 < z < s[0] + s[3] + 1.25 for s in spans)
               for lane in range(1, lanes + 1)):
            yield "every lane is shut at z %g" % z
            break
