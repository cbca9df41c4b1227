"""ICOARACI (data/districts/icoaraci.json): the riverside district.

The orla on the left (a railing, mango trees, the bay with its boats), colonial houses in
pastel colours and ceramic shops on the right, terracotta pots as the low obstacles,
festival banners as the high ones, fruit carts as walls and open drains as holes. Two lanes
(x = -1.5 and 1.5) on a street 6 wide; the street itself is built by street.py.
"""

import random

from common import comp, mesh, obj
from street import BLOCK, District, Street, use

STREET = Street(lanes=(-1.5, 1.5), width=6.0)
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)  # the curbs

RIO = (0.33, 0.47, 0.42, 1)
FACHADAS = [(0.95, 0.78, 0.35, 1), (0.94, 0.62, 0.66, 1), (0.56, 0.76, 0.9, 1), (0.96, 0.94, 0.88, 1),
            (0.62, 0.86, 0.7, 1), (0.98, 0.68, 0.42, 1)]
CAL = (0.96, 0.94, 0.88, 1)  # whitewash
TELHA = (0.66, 0.32, 0.18, 1)
JANELA = (0.18, 0.42, 0.3, 1)
JANELA_MADEIRA = (0.45, 0.2, 0.15, 1)
BARRO = (0.74, 0.4, 0.22, 1)
PRETO = (0.1, 0.08, 0.07, 1)
MADEIRA = (0.5, 0.33, 0.18, 1)
CASCOS = {"vermelho": (0.9, 0.3, 0.2, 1), "azul": (0.2, 0.45, 0.8, 1), "branco": (0.95, 0.95, 0.9, 1),
          "verde": (0.3, 0.6, 0.35, 1)}

# The ten segments' lane content, as events (z, lane, kind[, length]): see
# District.lane_object in street.py for the kinds and the rules every layout keeps.
LAYOUTS = [
    # 0: rua da orla
    [(6, 2, "s"), (27, 2, "p"), (4, 1, "m"), (6, 1, "m"), (8, 1, "m"), (9, 2, "b"), (14, 2, "w", 1.6), (15, 1, "a"), (18, 1, "m"),
     (23, 2, "m"), (25, 2, "m"), (12, 0, "u")],
    # 1: feira
    [(16, 1, "p"), (3, 2, "m"), (5, 2, "m"), (9, 2, "b"), (9, 2, "M"), (10, 1, "s"), (13, 2, "m"), (18, 2, "a"), (21, 2, "m"),
     (25, 1, "m"), (27, 1, "m"), (20, 3, "u")],
    # 2: bueiros abertos
    [(18, 2, "s"), (23.5, 1, "p"), (15, 3, "u"), (3, 2, "m"), (5, 2, "m"), (4, 1, "h", 3), (7, 2, "m"), (11, 2, "h", 3), (10.5, 1, "m"), (12.5, 1, "m"),
     (14.5, 1, "m"), (19, 1, "a"), (21, 1, "m"), (24, 2, "b"), (26, 1, "m")],
    # 3: sofás na calçada
    [(4, 1, "m"), (6, 1, "m"), (6, 2, "s"), (8, 1, "m"), (12, 1, "b"), (12, 1, "M"), (14, 2, "p"), (16, 1, "m"),
     (20, 1, "s"), (22, 2, "m"), (24, 2, "m"), (27.5, 2, "a"), (9, 0, "u")],
    # 4: carroças
    [(17.5, 1, "p"), (27, 2, "s"), (12, 3, "u"), (4, 2, "w", 1.6), (3, 1, "m"), (5, 1, "m"), (7, 1, "m"), (11, 1, "w", 1.6), (13, 2, "m"), (15, 2, "m"),
     (19, 2, "w", 1.6), (21, 1, "m"), (23, 1, "m"), (24.5, 2, "b"), (25.5, 1, "a"), (27.5, 1, "m")],
    # 5: urubus e placas
    [(24, 2, "s"), (3, 2, "m"), (7, 1, "b"), (7, 2, "b"), (7, 2, "M"), (11, 2, "m"), (14, 1, "a"), (14, 2, "a"), (16, 2, "m"),
     (20, 1, "m"), (22, 1, "m"), (25, 1, "p"), (10, 0, "u"), (20, 3, "u")],
    # 6: trapiche
    [(27.5, 1, "s"), (26.5, 2, "p"), (8, 0, "u"), (3, 1, "m"), (5, 1, "m"), (4, 2, "a"), (9, 2, "m"), (11, 2, "m"), (10, 1, "b"), (15, 1, "m"), (17, 1, "m"),
     (16, 2, "w", 1.6), (21.5, 2, "m"), (23.5, 2, "m"), (21, 1, "h", 3)],
    # 7: ladeira do mercado
    [(6, 1, "p"), (18, 0, "u"), (3, 2, "m"), (5, 2, "m"), (9, 2, "a"), (11, 2, "m"), (12, 1, "s"), (16, 2, "b"), (16, 2, "M"), (20, 2, "m"),
     (20, 1, "w", 1.6), (23, 2, "m"), (25, 2, "m"), (28.2, 2, "w", 1.6)],
    # 8: arraial
    [(10, 1, "s"), (27, 2, "p"), (5, 1, "a"), (5, 2, "a"), (7, 2, "m"), (11, 2, "a"), (13, 2, "m"), (17, 1, "b"), (17, 2, "b"), (20.5, 2, "m"),
     (24, 1, "m"), (26, 1, "m"), (14, 0, "u")],
    # 9: cais
    [(10.5, 2, "s"), (22, 0, "u"), (3, 1, "m"), (4, 2, "h", 3), (6, 1, "m"), (10, 1, "b"), (10, 1, "M"), (14, 1, "m"), (15, 2, "p"),
     (17.5, 1, "h", 3), (19.5, 2, "m"), (21.5, 2, "m"), (24, 2, "a"), (26, 2, "m")],
]

NAMES = ["rua da orla", "feira", "bueiros abertos", "sofás na calçada", "carroças", "urubus e placas", "trapiche",
         "ladeira do mercado", "arraial", "cais"]



# --- The pieces on the lanes.


def potes():
    """Low obstacle: a row of marajoara pots, knee high."""
    kids = []
    for i, x in enumerate((-0.8, 0, 0.8)):
        h = 0.55 + 0.08 * (i % 2)
        kids.append(mesh("pote%d" % i, "sphere", BARRO, (x, h / 2, 0), (0.6, h, 0.6)))
        kids.append(mesh("faixa%d" % i, "cylinder", PRETO, (x, h / 2, 0), (0.58, 0.07, 0.58)))
        kids.append(mesh("boca%d" % i, "cylinder", BARRO, (x, h, 0), (0.3, 0.12, 0.3)))
    return obj("potes", children=kids)


def bandeira():
    """High obstacle: a festival banner across the lane on two poles, slid under."""
    flags = [(0.9, 0.15, 0.15, 1), (0.15, 0.45, 0.9, 1), (0.98, 0.8, 0.1, 1), (0.2, 0.7, 0.3, 1)]
    kids = [mesh("poste1", "cylinder", MADEIRA, (-1.35, 1.2, 0), (0.1, 2.4, 0.1)),
            mesh("poste2", "cylinder", MADEIRA, (1.35, 1.2, 0), (0.1, 2.4, 0.1)),
            mesh("pano", "box", (0.95, 0.95, 0.9, 1), (0, 1.55, 0), (2.6, 0.7, 0.05))]
    for i in range(6):
        kids.append(mesh("bandeirola%d" % i, "box", flags[i % 4], (-1.1 + i * 0.44, 1.1, 0), (0.3, 0.22, 0.02)))
    return obj("bandeira", children=kids)


def carroca(length):
    """Wall: a fruit cart under its awning."""
    return [mesh("caixa", "box", MADEIRA, (0, 0.85, 0), (2.4, 0.9, length)),
            mesh("frutas", "sphere", (0.9, 0.55, 0.1, 1), (0, 1.4, 0), (2.0, 0.4, length * 0.85)),
            mesh("toldo", "box", (0.15, 0.5, 0.75, 1), (0, 2.2, 0), (2.6, 0.08, length + 0.2)),
            mesh("haste", "cylinder", MADEIRA, (0, 1.8, 0), (0.08, 0.9, 0.08)),
            mesh("rodaE", "cylinder", PRETO, (-1.25, 0.4, 0), (0.8, 0.12, 0.8), rot=(0, 0, 90)),
            mesh("rodaD", "cylinder", PRETO, (1.25, 0.4, 0), (0.8, 0.12, 0.8), rot=(0, 0, 90))]


def bueiro(length):
    """Hole: an open drain behind two cones."""
    return [mesh("fundo", "box", (0.08, 0.07, 0.06, 1), (0, -0.35, 0), (2.9, 0.1, length)),
            mesh("agua", "box", (0.25, 0.3, 0.2, 1), (0, -0.25, 0), (2.6, 0.02, length * 0.8)),
            mesh("cone1", "cylinder", (1, 0.45, 0.05, 1), (-1.3, 0.3, -length / 2 - 0.3), (0.25, 0.6, 0.25)),
            mesh("cone2", "cylinder", (1, 0.45, 0.05, 1), (1.3, 0.3, -length / 2 - 0.3), (0.25, 0.6, 0.25))]


# --- Props beside the street. None has a collider: nothing off the street touches the runner.

HOUSE_WIDTH = 4.0
STOREY = 2.6


def house(name, depth, storeys):
    """A house of that depth along the street, its front to the street (-x). Its colour is
    set where it stands, on the part "fachada"."""
    h = 0.8 + STOREY * storeys
    face = -(HOUSE_WIDTH / 2 + 0.01)
    kids = [mesh("fachada", "box", FACHADAS[0], (0, h / 2, 0), (HOUSE_WIDTH, h, depth)),
            mesh("telhado", "box", TELHA, (0, h + 0.25, 0), (HOUSE_WIDTH + 0.3, 0.5, depth + 0.3))]
    for level in range(storeys):
        kids.append(mesh("janela%d" % level, "box", JANELA if level == 0 else JANELA_MADEIRA,
                         (face, 1.3 + level * STOREY, -depth / 2 + 1.2), (0.06, 1.2, 0.8)))
    return obj(name, children=kids)


def muro():
    """A garden wall filling a gap too narrow for a house; 1 deep, scaled to the gap."""
    return obj("muro", children=[mesh("parede", "box", CAL, (0, 1.0, 0), (HOUSE_WIDTH, 2.0, 1)),
                                 mesh("beiral", "box", TELHA, (0, 2.05, 0), (HOUSE_WIDTH + 0.2, 0.1, 1))])


def ceramic_shop():
    kids = [mesh("balcao", "box", MADEIRA, (0, 0.45, 0), (1.2, 0.9, 2.4))]
    for i, hgt in enumerate((0.62, 0.45, 0.8, 0.55)):
        kids.append(mesh("vaso%d" % i, "sphere", BARRO, (0, 0.9 + hgt / 2, -0.9 + i * 0.6), (0.45, hgt, 0.45)))
        kids.append(mesh("risco%d" % i, "cylinder", PRETO, (0, 0.9 + hgt / 2, -0.9 + i * 0.6), (0.44, 0.05, 0.44)))
    # A big pot turning on its pole, the shop's sign.
    kids.append(obj("vitrine", (0, 2.6, 0), comps=[comp("giro", giroo=40)], children=[
        mesh("vaso_grande", "sphere", (0.8, 0.3, 0.15, 1), (0, 0, 0), (0.7, 0.9, 0.7)),
        mesh("grega", "box", (0.95, 0.9, 0.8, 1), (0, 0, 0.36), (0.5, 0.1, 0.02))]))
    return obj("loja_ceramica", children=kids)


def mango_tree():
    kids = [mesh("tronco", "cylinder", (0.38, 0.26, 0.16, 1), (0, 1.5, 0), (0.45, 3.0, 0.45)),
            mesh("copa", "sphere", (0.18, 0.45, 0.18, 1), (0, 4.0, 0), (4.0, 3.0, 4.0)),
            mesh("copa2", "sphere", (0.22, 0.52, 0.2, 1), (0.8, 4.6, 0.6), (2.6, 2.2, 2.6))]
    # A ripe mango lets go after a while (each tree sets its own delay) and drops on the pavement.
    kids.append(obj("manga_caindo", (0.5, 2.6, -0.4), comps=[
        comp("RigidBody", mass=0.3, useGravity=True, isKinematic=True),
        comp("gravidade", delay=3, peso=1.5),
        comp("MeshRenderer", mesh="sphere", color=[1, 0.6, 0.1, 1])], scale=(0.25, 0.3, 0.25)))
    return obj("mangueira", children=kids)


def lamp():
    """A street lamp on the orla, its arm over the street."""
    return obj("poste_luz", children=[
        mesh("haste", "cylinder", (0.2, 0.22, 0.25, 1), (0, 2.0, 0), (0.12, 4.0, 0.12)),
        mesh("braco", "box", (0.2, 0.22, 0.25, 1), (0.5, 3.95, 0), (1.0, 0.08, 0.08)),
        obj("brilho", (1.0, 3.8, 0), comps=[comp("brilho")], children=[
            mesh("lampada", "sphere", (1, 0.95, 0.7, 1), (0, 0, 0), (0.35, 0.35, 0.35))]),
    ])


def boat(colour):
    hull = CASCOS[colour]
    return obj("barco_" + colour, children=[
        mesh("casco", "box", hull, (0, 0.3, 0), (1.8, 0.6, 5.0)),
        mesh("proa", "box", hull, (0, 0.35, 2.8), (1.2, 0.5, 1.0)),
        mesh("cabine", "box", (0.95, 0.95, 0.9, 1), (0, 1.1, -0.8), (1.4, 1.0, 1.8)),
        mesh("teto", "box", (0.2, 0.3, 0.55, 1), (0, 1.65, -0.8), (1.6, 0.1, 2.2)),
        mesh("mastro", "cylinder", MADEIRA, (0, 2.2, 1.0), (0.08, 2.2, 0.08))])


def orla():
    return obj("orla", children=[mesh("mureta", "box", (0.9, 0.9, 0.88, 1), (LEFT - 2.9, 0.55, 0), (0.2, 0.8, BLOCK)),
                                 mesh("baia", "plane", RIO, (-30, -0.6, 0), (48, 1, BLOCK))])


class Icoaraci(District):
    about = "ICOARACI: the riverside district."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the pier"
    vars = {"ceu": [0.74, 0.85, 0.95, 1]}

    def low_obstacle(self):
        return potes()

    def high_obstacle(self):
        return bandeira()

    def wall(self, length):
        return carroca(length)

    def hole(self, length):
        return bueiro(length)

    def boat(self, x, z, seed, mover, name="barco"):
        """A boat on the bay, its colour and heading drawn from seed."""
        r = random.Random(seed)
        colour = r.choice(list(CASCOS))
        heading = r.choice([0, 180])
        return use(self.prop("barco_" + colour, lambda: boat(colour)), (x, -0.4, z), (0, heading, 0), name=name,
                   comps=[mover])

    def houses(self, b):
        """The right side: houses wall to wall along the block, a garden wall in a gap."""
        r = b.rng
        z = -BLOCK / 2
        while z < BLOCK / 2 - 0.5:
            d = min(r.choice([3.0, 3.5, 4.0]), BLOCK / 2 - z)
            storeys = 1 if r.choice([3.2, 3.6, 5.6, 6.2]) < 5 else 2
            colour = r.choice(FACHADAS)
            at = (RIGHT + 5, 0, z + d / 2)
            if d < 3:
                b.add(use(self.prop("muro", muro), at, scale=(1, 1, d)))
            else:
                name = "%s%g" % ("casa" if storeys == 1 else "sobrado", d)
                b.add(use(self.prop(name, lambda: house(name, d, storeys)), at,
                          set=None if colour == FACHADAS[0] else {"fachada#MeshRenderer": {"color": list(colour)}}))
            z += d

    def dress(self, b):
        r, k, theme, seg_seed = b.rng, b.k, b.segment, b.seed
        # Left: the orla with its railing and the bay.
        b.add(use(self.prop("orla", orla)))
        if theme in (6, 9) or k == 1 or r.random() < 0.4:
            b.add(self.boat(-14 - r.random() * 10, r.uniform(-3, 3), seg_seed * 13 + k,
                            comp("deslocar", vel=round(r.uniform(0.5, 1.5), 2))))
        if theme == 6 and k == 1:
            b.add(obj("trapiche", (-10, 0, 0), children=[
                mesh("deck", "box", MADEIRA, (0, 0.1, 0), (8, 0.2, 3)),
                *[mesh("estaca%d" % i, "cylinder", (0.35, 0.25, 0.15, 1), (-3.5 + i * 2.3, -0.5, 1.3),
                       (0.25, 1.4, 0.25)) for i in range(4)]]))
            b.add(self.boat(-18, 2, seg_seed, comp("barco_nav", tempo=0), name="balsa"))
        if r.random() < 0.6:
            delay = round(random.Random(seg_seed * 7 + k).uniform(1.5, 4.5), 2)
            b.add(use(self.prop("mangueira", mango_tree), (LEFT - 4.5, 0.15, r.uniform(-3, 3)),
                      set={"manga_caindo#gravidade": {"delay": delay}}))
        b.add(use(self.prop("poste_luz", lamp), (LEFT - 2.3, 0.15, -BLOCK / 2 + 1)))
        # Right: the houses, now and then a ceramic shop in front.
        self.houses(b)
        if r.random() < 0.45:
            b.add(use(self.prop("loja_ceramica", ceramic_shop), (RIGHT + 2.2, 0.15, r.uniform(-2.5, 2.5))))
        if theme == 7 and k == 0:
            # A cyclist going the same way along the pavement.
            b.add(obj("ciclista", (RIGHT + 1.6, 0.15, -3), comps=[comp("andando4", vel=2.5)], children=[
                mesh("quadro", "box", (0.8, 0.1, 0.1, 1), (0, 0.6, 0), (0.08, 0.08, 1.0)),
                mesh("roda1", "cylinder", PRETO, (0, 0.35, 0.5), (0.7, 0.06, 0.7), rot=(0, 0, 90)),
                mesh("roda2", "cylinder", PRETO, (0, 0.35, -0.5), (0.7, 0.06, 0.7), rot=(0, 0, 90)),
                mesh("ciclista", "capsule", (0.2, 0.5, 0.8, 1), (0, 1.3, 0), (0.35, 0.45, 0.35))]))
        if theme == 1 and k == 2:
            b.add(obj("cachorro", (LEFT - 1.6, 0.15, -2), comps=[comp("andando2")], children=[
                mesh("corpo", "box", (0.75, 0.55, 0.3, 1), (0, 0.4, 0), (0.3, 0.3, 0.7)),
                mesh("cabeca", "box", (0.75, 0.55, 0.3, 1), (0, 0.6, 0.4), (0.25, 0.25, 0.25))]))
        if theme == 8 and k == 1:
            # The arraial's lamp cycling through the colours over the bar.
            b.add(obj("bar", (RIGHT + 3.5, 0.15, 0), children=[
                mesh("balcao", "box", MADEIRA, (0, 0.6, 0), (1.2, 1.2, 3)),
                obj("lampada", (0, 2.6, 0), comps=[
                    comp("MeshRenderer", mesh="sphere", color=[1, 0, 0, 1]),
                    comp("luz_som", luz=".", velocidade=1.5, cor=[1, 0, 0, 1])], scale=(0.5, 0.5, 0.5))]))
        if theme == 4 and k == 2:
            b.add(obj("viatura", (RIGHT + 2, 0.15, 0), children=[
                mesh("carroceria", "box", (0.95, 0.95, 0.95, 1), (0, 0.6, 0), (1.7, 0.9, 4.0)),
                mesh("cabine", "box", (0.15, 0.2, 0.4, 1), (0, 1.3, -0.3), (1.5, 0.6, 2.0)),
                obj("sirene", (0, 1.7, -0.3), comps=[comp("cirene", lol="./luz")], children=[
                    mesh("luz", "box", (0.2, 0.4, 1, 1), (0, 0, 0), (0.6, 0.15, 0.25))])]))

    def runway(self, before, blocks):
        """The district's gate over the street (its beam higher than the camera rises over a
        jumping runner) and the lighthouse on the orla."""
        blocks[2].add(obj("portal", (0, 0, -3), children=[
            mesh("pilarE", "box", (0.95, 0.95, 0.9, 1), (-3.6, 3.3, 0), (0.6, 6.6, 0.6)),
            mesh("pilarD", "box", (0.95, 0.95, 0.9, 1), (3.6, 3.3, 0), (0.6, 6.6, 0.6)),
            mesh("viga", "box", (0.12, 0.38, 0.6, 1), (0, 6.8, 0), (8, 1.0, 0.5)),
            mesh("letreiro", "box", (0.98, 0.85, 0.2, 1), (0, 6.8, -0.27), (6, 0.6, 0.02))]))
        blocks[1].add(obj("farol", (-9, 0, 0), children=[
            mesh("torre", "cylinder", (0.96, 0.96, 0.94, 1), (0, 5, 0), (1.6, 10, 1.6)),
            mesh("faixa", "cylinder", (0.85, 0.15, 0.12, 1), (0, 6, 0), (1.65, 1.2, 1.65)),
            mesh("lanterna", "sphere", (1, 0.95, 0.6, 1), (0, 10.6, 0), (1.2, 1.2, 1.2))]))

    def street_end(self):
        """The street ends at the river: a pier and the water."""
        return [self.ground(look=[mesh("deck", "box", MADEIRA, (0, -0.1, 0), (STREET.width + 2, 0.2, BLOCK))]),
                mesh("baia", "plane", RIO, (0, -0.6, 30), (80, 1, 50))]


DISTRICT = Icoaraci()
