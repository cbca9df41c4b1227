"""Road traffic shared by the districts built on big roads (AUGUSTO MONTENEGRO, TREVO DAS
TRAVAS): cars, buses and lorries as props facing +z, and their placing as traffic.

Vehicles are decor: no colliders, and the only behaviour is andando4, which holds them still
until play starts (the runway's traffic would otherwise drive off while the level opens).
Every vehicle of one carriageway lane drives at that lane's speed, so that two never run into
each other: within a segment they are placed apart, and a segment laid later starts far
enough ahead (see Traffic). Moving along +z they would outrun the block that carries them and
vanish in sight when it is removed, so traffic in the runner's direction is slow or stands
still.
"""

from common import comp, mesh, obj
from street import BLOCK, use

PNEU = (0.08, 0.08, 0.09, 1)
VIDRO = (0.14, 0.18, 0.24, 1)
FAROL = (1, 0.96, 0.78, 1)
LANTERNA = (0.86, 0.08, 0.06, 1)
CHASSI = (0.18, 0.18, 0.19, 1)

CORES = {"branco": (0.94, 0.94, 0.93, 1), "prata": (0.68, 0.7, 0.72, 1), "preto": (0.13, 0.13, 0.15, 1),
         "vermelho": (0.78, 0.12, 0.1, 1), "azul": (0.16, 0.32, 0.64, 1), "amarelo": (0.95, 0.76, 0.12, 1)}


def axles(zs, d, track):
    """Each axle's pair of tyres as one wide tyre (the mesh's axle runs along x): under the
    body only the tyres' sides and treads show."""
    return [mesh("eixo%d" % i, "wheel", PNEU, (0, d / 2, z), (track, d, d)) for i, z in enumerate(zs)]


def car(colour):
    """A saloon 1.7 wide and 3.9 long. The glass is a band a little wider than the cabin, so
    the cabin's roof and pillars show above and around it."""
    body = CORES[colour]
    return obj("carro_" + colour, children=[
        mesh("lataria", "box", body, (0, 0.55, 0), (1.7, 0.56, 3.9)),
        mesh("cabine", "box", body, (0, 1.08, -0.25), (1.5, 0.52, 2.0)),
        mesh("vidros", "box", VIDRO, (0, 1.04, -0.25), (1.54, 0.34, 2.04)),
        mesh("farois", "box", FAROL, (0, 0.62, 1.96), (1.4, 0.12, 0.04)),
        mesh("lanternas", "box", LANTERNA, (0, 0.66, -1.96), (1.4, 0.14, 0.04)),
        *axles((-1.25, 1.25), 0.62, 1.62)])


def bus(name, body, stripe, length=12.0, articulated=False):
    """A city bus 2.6 wide and 3.1 high; an articulated one has its bellows in the middle."""
    half = length / 2
    kids = [mesh("carroceria", "box", body, (0, 1.75, 0), (2.6, 2.5, length)),
            mesh("janelas", "box", VIDRO, (0, 2.2, 0.2), (2.64, 0.9, length - 1.2)),
            mesh("faixa", "box", stripe, (0, 1.15, 0), (2.64, 0.35, length - 0.2)),
            mesh("teto", "box", (0.92, 0.92, 0.9, 1), (0, 3.05, 0), (2.4, 0.1, length - 0.6)),
            mesh("letreiro", "box", (1, 0.62, 0.1, 1), (0, 2.82, half + 0.02), (1.8, 0.3, 0.04)),
            mesh("para_brisa", "box", VIDRO, (0, 2.0, half + 0.01), (2.3, 1.1, 0.04)),
            mesh("lanternas", "box", LANTERNA, (0, 1.0, -half - 0.01), (2.2, 0.16, 0.04))]
    if articulated:
        kids.append(mesh("sanfona", "box", CHASSI, (0, 1.75, 0), (2.5, 2.4, 1.0)))
        zs = (-half + 1.6, -0.9, 0.9, half - 2.2)
    else:
        zs = (-half + 2.4, half - 2.4)
    kids += axles(zs, 1.0, 2.4)
    return obj(name, children=kids)


def lorry(name, cab, load, length=8.0):
    """A lorry: its cab at the front (+z), a box body behind."""
    half = length / 2
    return obj(name, children=[
        mesh("chassi", "box", CHASSI, (0, 0.75, 0), (2.3, 0.3, length)),
        mesh("cabine", "box", cab, (0, 1.75, half - 1.1), (2.4, 1.9, 2.2)),
        mesh("para_brisa", "box", VIDRO, (0, 2.15, half + 0.01), (2.1, 0.8, 0.04)),
        mesh("bau", "box", load, (0, 2.0, -1.2), (2.5, 2.6, length - 2.6)),
        mesh("lanternas", "box", LANTERNA, (0, 0.9, -half - 0.01), (2.2, 0.16, 0.04)),
        *axles((-half + 1.3, -half + 2.5, half - 1.2), 1.0, 2.3)])


def drive(speed):
    """What moves a vehicle along its own +z once play has started."""
    return comp("andando4", vel=round(speed, 2))


class Traffic:
    """A district's vehicles, made as its props, and its traffic: a lane's vehicles of one
    block ride on one object that andando4 drives, so they keep their gaps. The next segment
    is laid 5.4 s later 30 further on: oncoming, its vehicles come 30 + 5.4 * speed behind
    the earlier ones, and a slow lane the runner's way keeps a gap of 30 - 5.4 * speed."""

    def __init__(self, district):
        self.d = district

    def car(self, colour):
        return self.d.prop("carro_" + colour, lambda: car(colour))

    def bus(self, name, body, stripe, length=12.0, articulated=False):
        return self.d.prop(name, lambda: bus(name, body, stripe, length, articulated))

    def lorry(self, name, cab, load, length=8.0):
        return self.d.prop(name, lambda: lorry(name, cab, load, length))

    def lane(self, name, x, vehicles, speed=0.0, oncoming=False, y=0.0):
        """The vehicles [(prop, z)] of the lane called name at x, z from the block's centre;
        oncoming ones face and drive towards -z. Without a speed they stand in a queue. The
        lane itself is a prop (where and how it drives), its vehicles the placed copy's
        children; a lane with one vehicle is a prop of its own, placed where the vehicle is."""
        rot = (0, 180, 0) if oncoming else None
        comps = [drive(speed)] if speed else None
        if len(vehicles) == 1:
            prop, z = vehicles[0]
            name += "_" + prop
            make = lambda: obj(name, (x, y, 0), rot, comps=comps, children=[use(prop)])  # noqa: E731
            return use(self.d.prop(name, make), (x, y, z))
        placed = use(self.d.prop(name, lambda: obj(name, (x, y, 0), rot, comps=comps)))
        flip = -1 if oncoming else 1
        placed["children"] = [use(prop, (0, 0, flip * z)) for prop, z in vehicles]
        return placed


def box_at(name, colour, x0, x1, y0, y1, z=0.0, length=BLOCK):
    """A box spanning x0..x1 and y0..y1 across the street, length long along it: the strips
    of ground, barriers and decks these districts lay beside their lanes."""
    x0, x1 = min(x0, x1), max(x0, x1)
    return mesh(name, "box", colour, ((x0 + x1) / 2, (y0 + y1) / 2, z), (x1 - x0, y1 - y0, length))


def ground_props(district, objects):
    """The street's ground pieces (street.District.ground_with_holes) as props, one per length:
    the strips beside a hole then take one line each in the file."""
    out = []
    for o in objects:
        if "use" in o:
            out.append(o)
            continue
        tpl = {k: v for k, v in o.items() if k != "position"}
        name = "chao_%g" % tpl["components"][0]["size"][2]
        tpl["name"] = name
        out.append(use(district.prop(name, lambda: tpl), o.get("position"), name="chao"))
    return out
