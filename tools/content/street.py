"""The street every district is built on (data/districts/<name>.json).

A district file holds the templates the level's spawner lays: trecho_inicio (the runway the
runner starts on, z -10..30), trecho0 .. trecho9 and trecho_final. A segment is 30 long from
its origin along +z and made of three blocks of 10, each removed by autoDESTROY once the
runner is well past it (see wrap); everything in a block is its child. Here are the parts
every district shares: the blocks, the ground with the holes cut out of it, the lane content
of a segment from its layout, the runway and the street's end. A district page
(districts/<name>.py) subclasses District and brings its look: palette, pieces, decor,
landmarks and the ten layouts.
"""

import random

import rules
from common import comp, mesh, num, obj

BLOCKS = 3
BLOCK = rules.SEGMENT_LENGTH / BLOCKS  # the spawner's segment, in three blocks
SEGMENTS = 10  # trecho0 .. trecho9, the spawner's ordinary segments
LANE_WIDTH = 3.0


class Street:
    """Where the lanes are (lane n at lanes[n - 1]) and how the street around them looks.
    The street covers the lanes, LANE_WIDTH each, unless width says otherwise."""

    def __init__(self, lanes=(-1.5, 1.5), width=None, asphalt=(0.27, 0.27, 0.29, 1), stripe=(0.95, 0.9, 0.6, 1),
                 pavement=(0.72, 0.68, 0.6, 1), curb=(0.85, 0.84, 0.8, 1), pavement_width=2.8):
        self.lanes = tuple(lanes)
        self.width = width if width is not None else LANE_WIDTH * len(self.lanes)
        self.lane_width = self.width / len(self.lanes)
        self.centre = (self.lanes[0] + self.lanes[-1]) / 2
        self.asphalt, self.stripe, self.pavement, self.curb = asphalt, stripe, pavement, curb
        self.pavement_width = pavement_width

    def lane_x(self, lane):
        if not 1 <= lane <= len(self.lanes):
            raise ValueError("lane %r: the street has lanes 1 to %d" % (lane, len(self.lanes)))
        return self.lanes[lane - 1]

    def edge(self, side):
        """x of the street's edge on the left (side -1) or the right (side 1)."""
        return self.centre + side * self.width / 2

    def side_of(self, lane):
        """The pavement a vulture event names: 0 the left one, one past the last lane the right."""
        if lane == 0:
            return -1
        if lane == len(self.lanes) + 1:
            return 1
        raise ValueError("a vulture stands on a pavement: lane 0 or %d, not %r" % (len(self.lanes) + 1, lane))


def wrap(name, z0, kids):
    """A block's root stands 5 before its start. autoDESTROY measures from the root and
    removes the block once the runner is 23 past it (8 past the block's end, out of the
    camera's view), and not earlier: the street is laid a little faster than the runner
    runs, so a root far ahead of the runner would be removed before the runner got there.
    Standing back keeps every block of the first 39 segments until it has been passed."""
    return obj(name, (0, 0, z0 - 5), comps=[comp("autoDESTROY", tempo=0)],
               children=[obj("conteudo", (0, 0, 5 + BLOCK / 2), children=kids)])


def use(template, pos=None, rot=None, scale=None, name=None, set=None, comps=None):
    """A copy of a template placed in the block: the loader's "use", with "set" for field
    overrides (e.g. {"part#Type": {"field": value}}) and comps added after the template's."""
    o = {"use": template}
    if name is not None and name != template:
        o["name"] = name
    if pos is not None:
        o["position"] = [num(v) for v in pos]
    if rot is not None and any(rot):
        o["rotation"] = [num(v) for v in rot]
    if scale is not None:
        o["scale"] = [num(v) for v in scale]
    if comps:
        o["components"] = comps
    if set:
        o["set"] = set
    return o


class Block:
    """Block k of a segment while it is built. Decor goes into kids, positioned from the
    block's centre; rng is the block's own, so a block looks the same on every build."""

    def __init__(self, street, k, seed, segment, events):
        self.street = street
        self.k = k
        self.seed = seed
        self.segment = segment  # the segment's number, None on the runway and at the end
        self.z0 = k * BLOCK
        self.rng = random.Random(seed * 97 + k)
        self.events = [e for e in events if self.z0 <= e[0] < self.z0 + BLOCK]
        self.kids = []
        self.obj = None

    def add(self, *objects):
        self.kids.extend(objects)


class District:
    """A district page overrides the pieces and hooks below and sets the class fields."""

    about = ""  # what the district is, for the file's about
    street = Street()
    layouts = []  # per segment, its lane content: see lane_object
    names = []  # per segment, what it is called
    end = ""  # what trecho_final is
    # The level scene's variables the district sets: its sky and haze ("ceu", "neblina",
    # "neblina_fim"); they win over the level template's defaults, a level row wins over them.
    vars = {}

    def __init__(self):
        self.props = {}  # the district's templates by name

    def prop(self, name, make):
        """The template name, built by make(). A prop is the same wherever it stands: two
        places asking for one name must build the same object (so make must not draw from a
        block's rng)."""
        o = make()
        if o.get("name") != name:
            raise ValueError("prop %r: make() built an object named %r" % (name, o.get("name")))
        if self.props.setdefault(name, o) != o:
            raise ValueError("prop %r: built differently in two places" % name)
        return name

    # --- Pieces: each gives the object the rules see (its name and its look); the street adds
    # the rule's component or collider and places it.

    def low_obstacle(self):
        """The object jumped over, standing on the street (its name and children)."""
        raise NotImplementedError

    def high_obstacle(self):
        """The object slid under."""
        raise NotImplementedError

    def wall(self, length):
        """The look of a wall "parede" of this length along z, standing on the street."""
        raise NotImplementedError

    def hole(self, length):
        """What shows of a hole "buraco" of this length: the street around it is cut away."""
        raise NotImplementedError

    def sofa(self):
        red = (0.62, 0.16, 0.14, 1)
        return [mesh("assento", "box", red, (0, 0.3, 0), (1.8, 0.35, 0.8)),
                mesh("encosto", "box", red, (0, 0.7, 0.35), (1.8, 0.6, 0.2)),
                mesh("bracoE", "box", red, (-0.85, 0.5, 0), (0.2, 0.45, 0.8)),
                mesh("bracoD", "box", red, (0.85, 0.5, 0), (0.2, 0.45, 0.8))]

    # --- Hooks.

    def dress(self, block):
        """Adds the district's decor to a block, after the ground and the street."""

    def runway(self, before, blocks):
        """Adds landmarks to the runway: before is the block behind the start, blocks the
        three from z 0 to 30."""

    def street_end(self):
        """What stands in the last block of trecho_final, where the street ends."""
        return [self.ground()]

    # --- The street.

    def ground(self, x=None, z=0, length=BLOCK, width=None, look=None):
        """Solid street with its top at y = 0, centred at (x, z) from the block's centre."""
        street = self.street
        width = street.width if width is None else width
        x = street.centre if x is None else x
        look = look or [mesh("asfalto", "box", street.asphalt, (0, -0.1, 0), (width, 0.2, length))]
        return obj("chao", (x, 0, z), comps=[comp("BoxCollider", center=[0, -0.5, 0], size=[width, 1, length])],
                   children=look)

    def ground_with_holes(self, block):
        """The block's ground: one slab, or per lane strips around the holes in it."""
        street = self.street
        holes = [e for e in block.events if e[2] == "h"]
        if not holes:
            return [use(self.prop("chao", self.ground))]
        out = []
        for lane in range(1, len(street.lanes) + 1):
            cuts = sorted((e[0] - block.z0, e[0] - block.z0 + e[3]) for e in holes if e[1] == lane)
            start = 0.0
            pieces = []
            for a, b in cuts:
                if a > start:
                    pieces.append((start, a))
                start = max(start, b)
            if start < BLOCK:
                pieces.append((start, BLOCK))
            for a, b in pieces:
                out.append(self.ground(street.lane_x(lane), a + (b - a) / 2 - BLOCK / 2, b - a, street.lane_width))
        return out

    def markings(self):
        """Dashed lines between the lanes, pavements and curbs: the prop "rua"."""
        street = self.street
        kids = []
        for left, right in zip(street.lanes, street.lanes[1:]):
            for i in range(3):
                kids.append(mesh("listra%d" % i, "box", street.stripe, ((left + right) / 2, 0.01, -3.3 + i * 3.3),
                                 (0.12, 0.02, 1.6)))
        for side in (-1, 1):
            kids.append(mesh("calcada", "box", street.pavement,
                             (street.edge(side) + side * street.pavement_width / 2, 0.07, 0),
                             (street.pavement_width, 0.15, BLOCK)))
            kids.append(mesh("meio_fio", "box", street.curb, (street.edge(side) + side * 0.05, 0.09, 0),
                             (0.12, 0.18, BLOCK)))
        return obj("rua", children=kids)

    def lane_object(self, ev, cz):
        """One event of a layout, (z, lane, kind) or (z, lane, kind, length), placed in the
        block whose centre is at cz. Kinds: m item on the ground, M item in the air (over a
        low obstacle), b low obstacle (jump), a high obstacle (slide), w wall "parede" of the
        given length, h hole "buraco" of the given length, s sofa, p açaí sign, u vulture on
        a pavement (lane 0 the left one, one past the last lane the right one).

        A perfect player must be able to take every item and touch nothing (any item within 5
        of the runner's path that is not collected costs a star). Rules every layout keeps,
        checked by the autoplayer's three-star test of each segment:
         - a lane change needs about 2.5 clear of walls and holes in both lanes;
         - no ground item from 2.5 before to 3 after a low obstacle in its lane (the jump);
         - obstacles in one lane at least 6 apart."""
        street = self.street
        z, lane, kind = ev[0], ev[1], ev[2]
        dz = round(z - cz, 3)
        if kind == "u":
            side = street.side_of(lane)
            return use("urubu", (street.edge(side) + side * 1.3, 0.15, dz), (0, side * 35, 0))
        x = street.lane_x(lane)
        if kind == "m":
            return use("item", (x, 0, dz))
        if kind == "M":
            return use("item", (x, 1.9, dz))
        if kind in ("b", "a"):
            piece = self.low_obstacle() if kind == "b" else self.high_obstacle()
            rule = "obstaculoBAIXO" if kind == "b" else "obstaculoALTO"
            make = lambda: obj(piece["name"], comps=[comp(rule)], children=piece.get("children"))  # noqa: E731
            return use(self.prop(piece["name"], make), (x, 0, dz))
        if kind in ("w", "h"):
            length = ev[3]
            rule = rules.WALL if kind == "w" else rules.HOLE
            tpl = self.prop("%s_%g" % (rule, length), lambda: self.wall_or_hole(kind, length))
            return use(tpl, (x, 0, round(z + length / 2 - cz, 3)), name=rule)
        if kind == "s":
            return use(self.prop("sofa", lambda: obj("sofa", comps=[comp("Sofa")], children=self.sofa())), (x, 0, dz))
        if kind == "p":
            # The pole stands by the nearer curb (the template's pole is on its right), the
            # board and pivo hang over the lane.
            left = x < street.centre
            return use("placa_acai", (x, 0, dz), (0, 180 if left else 0, 0), name="placa",
                       set={"placaAÇAÍ": {"dir": left}})
        raise ValueError("unknown kind %r in event %r" % (kind, ev))

    def wall_or_hole(self, kind, length):
        """A wall stands on the street, a hole is a solid box under it (the ground is cut
        away above it); both span their lane."""
        w = self.street.lane_width
        if kind == "w":
            collider = comp("BoxCollider", center=[0, 1.1, 0], size=[round(w - 0.4, 3), 2.2, length])
            return obj("%s_%g" % (rules.WALL, length), comps=[collider], children=self.wall(length))
        return obj("%s_%g" % (rules.HOLE, length),
                   comps=[comp("BoxCollider", center=[0, -0.5, 0], size=[w, 1.0, length])],
                   children=self.hole(length))

    def block(self, k, seed, events, segment):
        """Block k: ground, street, the district's decor, then this block's lane content."""
        b = Block(self.street, k, seed, segment, events)
        b.add(*self.ground_with_holes(b))
        b.add(use(self.prop("rua", self.markings)))
        self.dress(b)
        cz = b.z0 + BLOCK / 2
        for ev in b.events:
            b.add(self.lane_object(ev, cz))
        b.obj = wrap("bloco%d" % k, b.z0, b.kids)
        return b

    def segment(self, n):
        return obj("trecho%d" % n, children=[self.block(k, n + 1, self.layouts[n], n).obj for k in range(BLOCKS)])

    def runway_template(self):
        """Where the runner starts: z -10 to 30, nothing on the lanes."""
        blocks = [self.block(k, 50 + k, [], None) for k in range(BLOCKS)]
        before = self.block(0, 60, [], None)
        before.obj["position"] = [0, 0, -10]
        self.runway(before, blocks)
        return obj("trecho_inicio", children=[before.obj] + [b.obj for b in blocks])

    def closing(self):
        """Two more blocks, and the street's end."""
        blocks = [self.block(k, 70 + k, [], None).obj for k in range(BLOCKS - 1)]
        return obj("trecho_final", children=blocks + [wrap("bloco%d" % (BLOCKS - 1), (BLOCKS - 1) * BLOCK,
                                                          self.street_end())])

    def document(self):
        if len(self.layouts) != SEGMENTS or len(self.names) != SEGMENTS:
            raise ValueError("%s: a district has %d layouts and %d names" % (type(self).__name__, SEGMENTS, SEGMENTS))
        self.props = {}
        street = [self.runway_template()] + [self.segment(n) for n in range(SEGMENTS)] + [self.closing()]
        clash = sorted(set(self.props) & (shared_templates() | {t["name"] for t in street}))
        if clash:
            raise ValueError("%s: props named like templates the level already has: %s" % (
                type(self).__name__, ", ".join(clash)))
        about = "%s Segments: %s; trecho_final %s. Props (placed by \"use\"): %s." % (
            self.about, "; ".join("trecho%d %s" % (i, n) for i, n in enumerate(self.names)), self.end,
            ", ".join(sorted(self.props)))
        doc = {"about": about}
        if self.vars:
            doc["vars"] = dict(self.vars)
        doc["templates"] = [self.props[n] for n in sorted(self.props)] + street + [self.view()]
        return doc

    def view(self):
        """The district as the city's showcase shows it: its runway with the landmarks, kept to
        what is seen (no rules, no colliders, none of the level's own templates), as the
        template "vitrine". Its props are the district's, so it must come after they are made."""
        runway = seen(self.runway_template(), set(self.props))
        return dict(runway, name="vitrine")


# The components a view of the district keeps: what draws, nothing that acts.
SEEN = {"MeshRenderer", "Light", "ParticleEmitter", "Animation"}


def seen(o, props):
    """A copy of an object tree with only what shows: the drawing components, and copies of the
    district's own props; an object placing any other template is dropped."""
    o = dict(o)
    if "use" in o and o["use"] not in props:
        return None
    if "components" in o:
        o["components"] = [c for c in o["components"] if c.get("type") in SEEN]
        if not o["components"]:
            del o["components"]
    if "set" in o:
        kept = {k: v for k, v in o["set"].items() if k.split("#")[-1] in SEEN}
        if kept:
            o["set"] = kept
        else:
            del o["set"]
    if "children" in o:
        kids = [k for k in (seen(c, props) for c in o["children"]) if k is not None]
        if kids:
            o["children"] = kids
        else:
            del o["children"]
    return o


def shared_templates():
    """Templates of the level scene outside the district: level.json and the characters."""
    import characters
    import level
    return {t["name"] for t in level.templates() + characters.characters() + characters.item_models()}
