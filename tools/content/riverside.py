"""What the districts of the last four levels share, so that no page copies another's.

VER O PESO, TERRA FIRME and JURUNAS lie on the water: the river's surface and the boats of
the Amazon's waterways (the two-deck wooden passenger boat, the fishing boat, the motor
canoe) are built here with each district's colours. CREMAÇÃO and JURUNAS are final levels,
where the rules refuse both the jump and the slide: their layouts are checked here to need
lane changes alone, and their sky is carried along with the runner.
"""

import chase
import layout_route
from common import comp, mesh, obj
from level import START_Z
from street import BLOCK, use

WOOD = (0.45, 0.3, 0.17, 1)
DARK_WOOD = (0.28, 0.18, 0.1, 1)
WHITE = (0.95, 0.95, 0.92, 1)
BLACK = (0.08, 0.08, 0.08, 1)

# What a final level's layout may hold: items, walls, holes, sofas and vultures.
LANE_CHANGE_KINDS = frozenset("mwhsu")


def lane_changes_only(page, layouts):
    """Refuses a layout that asks for a jump or a slide (a low or high obstacle, an item in
    the air, an açaí sign) where the rules allow neither."""
    for n, layout in enumerate(layouts):
        bad = sorted({e[2] for e in layout} - LANE_CHANGE_KINDS)
        if bad:
            raise ValueError("%s: trecho%d needs a jump or a slide (kinds %s); a final level is passed by lane "
                             "changes alone" % (page, n, ", ".join(bad)))
    return layouts


# Room the runner needs to leave a lane before a strike: a lane change (2, and the late start
# play shows) and the autoplayer's margin in front of the catch.
LEAVE = layout_route.CHANGE + layout_route.SLACK
MARGIN = 1.6
GROUND_LANE = 1  # the one lane of the strike ground that walls and holes may shut


def strike_ground(page, layouts):
    """Refuses a layout that leaves no way out of a strike. Every strike falls in the same
    stretch of a segment (chase.strike_ground), which runs on into the start of the next one.
    There no items lie (one in the struck lane could be neither taken nor let pass without a
    lost star), no obstacle asks for a jump, a slide or a sofa's bounce, and walls and holes
    stand in the left lane alone (GROUND_LANE), whatever the segments laid before and after:
    whichever lane is struck, one of the two others is free for the whole strike, and the
    runner can reach it."""
    lo, hi = (round(v, 2) for v in chase.strike_ground())
    items_to = round(lo - LEAVE, 2)
    clear_from = round(lo - LEAVE - MARGIN, 2)
    walls_from = round(hi - chase.SEGMENT + 1.0, 2)  # even in the left lane
    items_from = round(hi - chase.SEGMENT + LEAVE, 2)  # back in the struck lane after the hold
    others_from = round(hi - chase.SEGMENT + LEAVE + MARGIN, 2)
    for n, layout in enumerate(layouts):
        where = "%s: trecho%d" % (page, n)
        for e in layout:
            z, lane, kind = e[0], e[1], e[2]
            if kind == "u":
                continue
            end = z + (e[3] if len(e) > 3 else 0)
            if kind in "mM" and not items_from <= z <= items_to:
                raise ValueError("%s: item at z %g, lane %d: items lie from %g to %g, clear of the strike ground" % (
                    where, z, lane, items_from, items_to))
            if kind in "basp" and z > clear_from:
                raise ValueError("%s: %s at z %g stands in the strike ground (from %g)" % (where, kind, z, clear_from))
            if kind in "wh":
                first = walls_from if lane == GROUND_LANE else others_from
                if z < first or (lane != GROUND_LANE and end > clear_from):
                    raise ValueError("%s: %s at z %g, lane %d: in the strike ground (to %g of a segment and from %g) "
                                     "walls and holes stand in lane %d alone" % (
                                         where, kind, z, lane, others_from, clear_from, GROUND_LANE))
    return layouts


class ChaseLayouts:
    """Mixed into a chase level's page before District: before its file is written, its
    layouts are checked for the strike ground and for a route through every pair of segments
    with the autoplayer's margins (layout_route)."""

    def document(self):
        strike_ground(type(self).__name__, self.layouts)
        layout_route.check(self)
        return super().document()


def water(colour, x, width, length=BLOCK, y=-0.6, name="rio"):
    """The river's surface beside the street, a block long."""
    return mesh(name, "plane", colour, (x, y, 0), (width, 1, length))


def passenger_boat(name, hull, stripe, decks=2):
    """The wooden passenger boat of the rivers: a long hull with a painted stripe, white decks
    with their hammocks strung in colours, a wheelhouse at the bow. Bow towards +z."""
    kids = [mesh("casco", "box", hull, (0, 0.45, 0), (2.6, 0.9, 9.0)),
            mesh("proa", "box", hull, (0, 0.5, 4.6), (1.8, 0.8, 1.8), rot=(0, 45, 0)),
            mesh("faixa", "box", stripe, (0, 0.75, 0), (2.64, 0.18, 9.04))]
    hammocks = [(0.9, 0.3, 0.3, 1), (0.3, 0.6, 0.9, 1), (0.95, 0.8, 0.2, 1), (0.4, 0.75, 0.4, 1)]
    for d in range(decks):
        y = 0.9 + d * 1.3
        kids.append(mesh("conves%d" % d, "box", WHITE, (0, y + 0.6, -0.4), (2.4, 1.2, 7.6)))
        kids.append(mesh("janelas%d" % d, "box", (0.2, 0.25, 0.3, 1), (0, y + 0.75, -0.4), (2.44, 0.4, 7.0)))
        for i in range(3):
            kids.append(mesh("rede%d_%d" % (d, i), "box", hammocks[(i + d) % 4], (0, y + 0.7, -2.9 + i * 2.5),
                             (2.46, 0.28, 1.2)))
    top = 0.9 + decks * 1.3
    kids += [mesh("teto", "box", stripe, (0, top + 0.05, -0.4), (2.6, 0.1, 8.0)),
             mesh("cabine", "box", WHITE, (0, top + 0.45, 2.4), (1.6, 0.8, 1.4)),
             mesh("vidro", "box", (0.2, 0.25, 0.3, 1), (0, top + 0.55, 3.11), (1.4, 0.35, 0.02))]
    return obj(name, children=kids)


def fishing_boat(name, hull, cabin):
    """A wooden fishing boat: an open hold amidships, the cabin at the stern, a mast. Bow +z."""
    return obj(name, children=[
        mesh("casco", "box", hull, (0, 0.35, 0), (2.0, 0.7, 6.0)),
        mesh("proa", "box", hull, (0, 0.4, 3.0), (1.4, 0.6, 1.4), rot=(0, 45, 0)),
        mesh("borda", "box", WHITE, (0, 0.72, 0), (2.04, 0.08, 6.04)),
        mesh("porao", "box", (0.12, 0.1, 0.08, 1), (0, 0.7, 0.6), (1.4, 0.06, 2.2)),
        mesh("cabine", "box", cabin, (0, 1.2, -1.8), (1.6, 1.0, 1.8)),
        mesh("teto", "box", hull, (0, 1.75, -1.8), (1.8, 0.1, 2.0)),
        mesh("mastro", "cylinder", DARK_WOOD, (0, 2.2, 1.8), (0.1, 3.0, 0.1))])


def canoe(name, hull):
    """A small motor canoe with its long-shafted outboard and its boatman."""
    return obj(name, children=[
        mesh("casco", "box", hull, (0, 0.18, 0), (0.9, 0.36, 4.0)),
        mesh("bico", "box", hull, (0, 0.2, 2.1), (0.6, 0.3, 0.6), rot=(0, 45, 0)),
        mesh("banco", "box", WOOD, (0, 0.36, -0.6), (0.86, 0.06, 0.3)),
        mesh("motor", "box", BLACK, (0, 0.55, -2.1), (0.3, 0.35, 0.4)),
        mesh("rabeta", "cylinder", BLACK, (0, 0.3, -2.9), (0.06, 1.6, 0.06), rot=(70, 0, 0)),
        mesh("barqueiro", "capsule", (0.85, 0.5, 0.2, 1), (0, 0.8, -1.4), (0.35, 0.45, 0.35)),
        mesh("chapeu", "cylinder", (0.9, 0.85, 0.6, 1), (0, 1.3, -1.4), (0.5, 0.05, 0.5))])


def sky_rig(children, x):
    """Top-level things of a district's sky that keep their place ahead of the runner: they
    start where the runner does (lane x, z = level.START_Z) and move as the lane points do (the
    rule andando, at the running speed, stopping when the run stops), so a sun or a haze never
    comes nearer."""
    return obj("ceu_distrito", (x, 0, START_Z), comps=[comp("andando")], children=children)
