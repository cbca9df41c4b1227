"""ENTROCAMENTO (data/districts/entrocamento.json): the crossroads of buses.

A hot, hazy afternoon where the highways meet: bus stops with their shelters and crowds on
the left, buses running along the service road behind them, shops with big signs; on the
right the corners of the cross streets with traffic lights, market stalls under tarps and
buses turning round the corner; concrete poles with their tangle of wires, cables slung
across the street, the viaduct overhead. The first level on three lanes (x = -1.5, 1.5 and
4.5) on a street 9 wide. Traffic sawhorses are the low obstacles, market tarps the high
ones; walls are kiosks (short) or stopped buses with their hazard lights on (long); holes
are the trenches of the bus corridor's works.
"""

import calcada
import layout_check
from common import comp, mesh, obj
from street import BLOCK, District, Street, use
from street_kit import GroundStripsBySize

STREET = Street(lanes=(-1.5, 1.5, 4.5), width=9.0, asphalt=(0.34, 0.34, 0.35, 1), stripe=(0.93, 0.93, 0.9, 1),
                pavement=(0.67, 0.63, 0.57, 1), curb=(0.96, 0.8, 0.18, 1))
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)  # the curbs, x -3 and 6
PAV = STREET.pavement_width

ASFALTO = STREET.asphalt
AMARELO = (0.96, 0.8, 0.18, 1)
LARANJA = (0.95, 0.45, 0.1, 1)
BRANCO = (0.95, 0.95, 0.93, 1)
PRETO = (0.08, 0.08, 0.09, 1)
METAL = (0.4, 0.41, 0.44, 1)
VIDRO = (0.22, 0.3, 0.36, 1)
CONCRETO = (0.74, 0.72, 0.68, 1)
LONA_AZUL = (0.13, 0.38, 0.78, 1)
VERDE_BANCA = (0.12, 0.45, 0.3, 1)
ROUPAS = [(0.85, 0.2, 0.2, 1), (0.95, 0.85, 0.3, 1), BRANCO, (0.3, 0.65, 0.35, 1), (0.9, 0.5, 0.7, 1),
          (0.55, 0.55, 0.58, 1), (0.25, 0.45, 0.8, 1)]
LIVERIES = [(0.95, 0.75, 0.1, 1), (0.82, 0.16, 0.14, 1), (0.15, 0.45, 0.75, 1), (0.2, 0.6, 0.35, 1)]
FACHADAS = [(0.93, 0.9, 0.82, 1), (0.55, 0.75, 0.85, 1), (0.95, 0.7, 0.45, 1), (0.8, 0.8, 0.8, 1),
            (0.72, 0.85, 0.6, 1)]
LETREIROS = [(0.85, 0.12, 0.12, 1), (0.98, 0.85, 0.1, 1), (0.1, 0.35, 0.75, 1), (0.1, 0.6, 0.3, 1)]

# The ten segments' lane content, as events (z, lane, kind[, length]): see
# District.lane_object in street.py for the kinds and layout_check for the rules. Walls
# of 5 and 8 are stopped buses, shorter ones kiosks.
LAYOUTS = [
    # 0: parada de ônibus
    [(3, 2, "m"), (5, 2, "m"), (7, 2, "m"), (4, 3, "w", 8), (10, 2, "b"), (10, 2, "M"), (16.5, 2, "w", 2.5),
     (16.5, 3, "m"), (18.5, 3, "m"), (22, 3, "h", 3), (22, 2, "m"), (25, 1, "m"), (27, 1, "m"), (16, 1, "b"),
     (27, 3, "p"), (8, 0, "u")],
    # 1: sinal fechado
    [(3, 2, "m"), (5, 2, "m"), (4, 1, "w", 5), (4, 3, "w", 5), (7.5, 2, "a"), (9.5, 2, "m"), (14, 2, "w", 3),
     (14, 3, "m"), (16, 3, "m"), (18, 3, "m"), (22, 3, "h", 3), (21.5, 2, "m"), (23.5, 2, "m"), (26.5, 2, "b"),
     (26.5, 2, "M"), (22, 1, "a"), (12, 4, "u"), (26, 1, "p")],
    # 2: camelôs da esquina
    [(3, 1, "m"), (5, 1, "m"), (7, 1, "m"), (3, 2, "w", 3), (10, 1, "w", 3), (10.5, 3, "w", 3), (10.5, 2, "m"),
     (12.5, 2, "m"), (17.5, 2, "w", 2.5), (17.5, 3, "m"), (19.5, 3, "m"), (17, 1, "b"), (23.5, 3, "w", 3),
     (22.5, 2, "m"), (25.5, 2, "b"), (25.5, 2, "M"), (20, 0, "u"), (27, 1, "p")],
    # 3: BRT
    [(3, 2, "m"), (5, 2, "m"), (4, 1, "w", 8), (8, 2, "a"), (10, 2, "m"), (12, 2, "m"), (9, 3, "b"), (16, 2, "h", 3),
     (16, 1, "m"), (18, 1, "m"), (23, 1, "w", 5), (22, 2, "m"), (24, 2, "m"), (27, 2, "b"), (27, 2, "M"),
     (15, 3, "s"), (24, 4, "u")],
    # 4: ônibus fazendo a curva
    [(3, 2, "m"), (5, 2, "m"), (4, 1, "w", 5), (6, 3, "w", 5), (7.5, 2, "a"), (9.5, 2, "m"), (12.5, 1, "m"),
     (14, 1, "m"), (13, 2, "w", 5), (17, 1, "b"), (17, 1, "M"), (20.5, 1, "m"), (24, 1, "h", 3), (23.5, 2, "m"),
     (25.5, 2, "m"), (22, 3, "a"), (9, 4, "u"), (15, 3, "p")],
    # 5: fios no poste
    [(3, 2, "m"), (5, 2, "a"), (5, 3, "a"), (7, 2, "m"), (8, 3, "h", 2), (10.5, 1, "m"), (12.5, 1, "m"),
     (13, 2, "b"), (14.5, 1, "a"), (16.5, 1, "m"), (19, 1, "w", 3), (19.5, 2, "m"), (21.5, 2, "m"), (23, 2, "a"),
     (24.5, 2, "m"), (27.5, 3, "m"), (16, 3, "s"), (6, 0, "u")],
    # 6: viaduto
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "h", 2), (6, 1, "h", 3), (8, 3, "m"), (10, 3, "m"), (14, 3, "h", 3),
     (13, 2, "m"), (15, 2, "m"), (14, 1, "a"), (18, 2, "b"), (18, 2, "M"), (23, 2, "h", 3), (21, 3, "h", 3),
     (22.5, 1, "m"), (24.5, 1, "m"), (26.5, 1, "m"), (16, 4, "u")],
    # 7: feira da esquina
    [(3, 2, "m"), (6.5, 1, "m"), (8, 1, "m"), (7, 3, "b"), (11, 2, "m"), (11, 1, "s"), (14.5, 3, "m"), (16, 3, "m"),
     (15, 1, "a"), (19, 2, "m"), (18, 1, "w", 3), (20, 3, "h", 3), (23.5, 1, "m"), (27.5, 1, "b"), (27.5, 1, "M"),
     (25, 2, "s"), (9, 4, "u"), (24, 3, "p")],
    # 8: hora do rush
    [(3, 2, "m"), (4.5, 2, "m"), (4, 1, "w", 8), (4, 3, "w", 8), (7.5, 2, "b"), (7.5, 2, "M"), (11, 2, "m"),
     (16, 2, "w", 8), (15, 3, "m"), (17, 3, "m"), (19.5, 3, "a"), (21.5, 3, "m"), (16, 1, "a"), (22, 1, "b"),
     (26.5, 2, "m"), (28, 2, "m"), (27.5, 3, "b"), (20, 0, "u")],
    # 9: rotatória
    [(4, 1, "m"), (5, 1, "m"), (8.5, 1, "b"), (8.5, 1, "M"), (4, 2, "w", 5), (5, 3, "h", 3), (12.5, 2, "m"),
     (14.5, 2, "m"), (14, 1, "w", 3), (16.5, 2, "a"), (18.5, 2, "m"), (21.5, 3, "m"), (23.5, 3, "m"),
     (22, 2, "h", 3), (25, 3, "a"), (27, 3, "m"), (24, 1, "b"), (10, 4, "u")],
]

NAMES = ["parada de ônibus", "sinal fechado", "camelôs da esquina", "BRT", "ônibus fazendo a curva", "fios no poste",
         "viaduto", "feira da esquina", "hora do rush", "rotatória"]

CORNERS = (1, 2, 4, 7, 9)  # segments with a cross street in their middle block
SERVICE_X = LEFT - PAV - 3.6  # the service road's middle, behind the bus stops
ROUNDABOUT_X = RIGHT + PAV + 13.2  # far enough that its buses stay off the pavement


# --- The pieces on the lanes.


def cavalete():
    """Low obstacle: a traffic department's sawhorse, striped orange and white."""
    kids = []
    for i, x in enumerate((-1.1, 1.1)):
        kids.append(mesh("perna%da" % i, "box", METAL, (x, 0.35, -0.18), (0.08, 0.75, 0.06), rot=(-14, 0, 0)))
        kids.append(mesh("perna%db" % i, "box", METAL, (x, 0.35, 0.18), (0.08, 0.75, 0.06), rot=(14, 0, 0)))
    kids.append(mesh("tabua", "box", BRANCO, (0, 0.62, 0), (2.5, 0.26, 0.06)))
    for i in range(4):
        kids.append(mesh("listra%d" % i, "box", LARANJA, (-0.94 + i * 0.62, 0.62, -0.01), (0.3, 0.27, 0.065),
                         rot=(0, 0, 30)))
    return obj("cavalete", children=kids)


def lona():
    """High obstacle: a market stall's blue tarp stretched across the lane on two poles."""
    return obj("lona", children=[
        mesh("vara1", "cylinder", (0.5, 0.36, 0.2, 1), (-1.35, 1.3, 0), (0.08, 2.6, 0.08)),
        mesh("vara2", "cylinder", (0.5, 0.36, 0.2, 1), (1.35, 1.3, 0), (0.08, 2.6, 0.08)),
        mesh("lona", "box", LONA_AZUL, (0, 1.95, 0), (2.8, 0.05, 1.4), rot=(10, 0, 0)),
        mesh("aba", "box", LONA_AZUL, (0, 1.75, -0.7), (2.8, 0.5, 0.04)),
        mesh("corda", "box", (0.9, 0.88, 0.8, 1), (0, 2.22, 0.7), (2.7, 0.02, 0.02))])


def kiosk(length):
    """Short wall: a green newsstand kiosk, its magazines and a sign over them."""
    return [mesh("corpo", "box", VERDE_BANCA, (0, 1.1, 0), (2.4, 2.2, length)),
            mesh("teto", "box", (0.1, 0.35, 0.24, 1), (0, 2.28, 0), (2.7, 0.14, length + 0.3)),
            mesh("placa", "box", AMARELO, (0, 2.0, -length / 2 - 0.02), (2.0, 0.35, 0.04)),
            mesh("revistas", "box", LETREIROS[0], (-0.5, 1.15, -length / 2 - 0.02), (0.8, 0.9, 0.04)),
            mesh("revistas2", "box", LETREIROS[2], (0.5, 1.15, -length / 2 - 0.02), (0.8, 0.9, 0.04))]


def bus_parts(length, livery, hazard=False):
    """A city bus length long facing +z, seen mostly from behind: its body in a company's
    colour over a white stripe, the windows, the rear lights, four wheels. hazard: its
    hazard lights blink, as a bus stopped in the lane has them."""
    kids = [mesh("carroceria", "box", livery, (0, 1.65, 0), (2.5, 2.5, length)),
            mesh("faixa", "box", BRANCO, (0, 1.05, 0), (2.52, 0.35, length)),
            mesh("janelas", "box", VIDRO, (0, 2.2, 0.3), (2.54, 0.8, length - 1.6)),
            mesh("vidro_tras", "box", VIDRO, (0, 2.2, -length / 2 - 0.01), (2.0, 0.8, 0.04)),
            mesh("letreiro", "box", (1, 0.62, 0.1, 1), (0, 2.72, length / 2 + 0.01), (1.8, 0.3, 0.04)),
            mesh("lanternas", "box", (0.8, 0.08, 0.06, 1), (0, 0.85, -length / 2 - 0.01), (2.3, 0.2, 0.04))]
    for i, (x, z) in enumerate(((-1.1, -length / 2 + 1.3), (1.1, -length / 2 + 1.3), (-1.1, length / 2 - 1.4),
                                (1.1, length / 2 - 1.4))):
        kids.append(mesh("roda%d" % i, "wheel", PRETO, (x, 0.45, z), (0.9, 0.9, 0.9)))
    if hazard:
        kids.append(obj("pisca", comps=[comp("cirene", lol="./luzes")], children=[
            obj("luzes", children=[mesh("esq", "box", LARANJA, (-1.05, 1.2, -length / 2 - 0.03), (0.3, 0.2, 0.05)),
                                   mesh("dir", "box", LARANJA, (1.05, 1.2, -length / 2 - 0.03), (0.3, 0.2, 0.05))])]))
    return kids


def stopped_bus(length):
    """Long wall: a bus stopped in the lane at a stop, hazard lights on."""
    return bus_parts(length, LIVERIES[0] if length > 6 else LIVERIES[2], hazard=True)


def vala(length):
    """Hole: a trench of the bus corridor's works, concrete walls, a pipe waiting in it and
    striped boards at its corners."""
    w = 2.9
    return [mesh("concreto", "box", CONCRETO, (0, -0.35, 0), (w, 0.6, length)),
            mesh("fundo", "box", (0.3, 0.25, 0.2, 1), (0, -0.04, 0), (w - 0.4, 0.02, length - 0.4)),
            mesh("cano", "cylinder", (0.6, 0.58, 0.55, 1), (0, -0.22, length / 4), (0.7, 2.2, 0.7), rot=(0, 0, 90)),
            mesh("placa1", "box", LARANJA, (-1.3, 0.3, -length / 2 - 0.2), (0.3, 0.6, 0.05)),
            mesh("placa2", "box", LARANJA, (1.3, 0.3, -length / 2 - 0.2), (0.3, 0.6, 0.05))]


# --- Props beside the street. None has a collider: nothing off the street touches the runner.


def grounds():
    """Every block's ground off the street: the service road behind the left pavement, the
    yards behind the right one, the wire slung across the street between the two poles."""
    return obj("terreno", children=[
        mesh("via_lateral", "plane", ASFALTO, (SERVICE_X, 0.01, 0), (7.2, 1, BLOCK)),
        mesh("canteiro", "box", CONCRETO, (SERVICE_X - 3.9, 0.1, 0), (0.6, 0.2, BLOCK)),
        mesh("quintais", "plane", (0.55, 0.5, 0.42, 1), (RIGHT + PAV + 20, 0.01, 0), (40, 1, BLOCK)),
        mesh("fundos", "plane", (0.55, 0.5, 0.42, 1), (SERVICE_X - 23.6, 0.01, 0), (40, 1, BLOCK)),
        use("poste_esq", (LEFT - PAV + 0.4, 0, -3)),
        use("poste_dir", (RIGHT + PAV - 0.4, 0, -3)),
        mesh("fio_travessa", "box", calcada.FIO, (STREET.centre, 7.3, -3), (RIGHT - LEFT + 2 * PAV, 0.03, 0.03)),
        mesh("fio_travessa2", "box", calcada.FIO, (STREET.centre, 6.6, -2.6), (RIGHT - LEFT + 2 * PAV, 0.05, 0.05),
             rot=(0, 0, 1.5))])


def shelter():
    """A bus stop: a shelter with its bench, back panel and sign, facing the street (+x)."""
    return obj("abrigo", children=[
        mesh("teto", "box", (0.85, 0.86, 0.88, 1), (0, 2.5, 0), (1.8, 0.1, 4.2), rot=(0, 0, 6)),
        mesh("coluna1", "box", METAL, (-0.55, 1.25, -1.9), (0.1, 2.5, 0.1)),
        mesh("coluna2", "box", METAL, (-0.55, 1.25, 1.9), (0.1, 2.5, 0.1)),
        mesh("painel", "box", (0.5, 0.72, 0.8, 1), (-0.6, 1.3, 0), (0.05, 1.6, 3.6)),
        mesh("banco", "box", (0.45, 0.3, 0.2, 1), (-0.3, 0.45, 0), (0.45, 0.08, 3.0)),
        mesh("placa", "box", LONA_AZUL, (0.75, 2.4, 2.3), (0.05, 0.5, 0.5)),
        mesh("haste", "cylinder", METAL, (0.75, 1.2, 2.3), (0.06, 2.4, 0.06))])


def traffic_light():
    """A traffic light on the right pavement, its arm out over the lanes (higher than the
    camera rises over a jumping runner): red on the pole and over the street, the other lamps
    dark."""
    def head(name, x, y):
        return obj(name, (x, y, 0), children=[
            mesh("caixa", "box", PRETO, (0, 0, 0), (0.4, 1.1, 0.3)),
            mesh("vermelho", "sphere", (1, 0.12, 0.08, 1), (0, 0.33, -0.16), (0.26, 0.26, 0.05)),
            mesh("amarelo", "sphere", (0.35, 0.28, 0.05, 1), (0, 0, -0.16), (0.26, 0.26, 0.05)),
            mesh("verde", "sphere", (0.05, 0.25, 0.1, 1), (0, -0.33, -0.16), (0.26, 0.26, 0.05))])
    return obj("semaforo", children=[
        mesh("coluna", "cylinder", METAL, (0, 3.6, 0), (0.16, 7.2, 0.16)),
        mesh("braco", "box", METAL, (-3.6, 7.1, 0), (7.2, 0.12, 0.12)),
        head("foco_rua", -5.6, 6.5), head("foco_poste", -0.2, 2.6)])


def crossing():
    """The zebra crossing over the three lanes at a corner."""
    kids = [mesh("faixa%d" % i, "box", BRANCO, (LEFT + 0.5 + i * 1.0, 0.014, 0), (0.55, 0.02, 3.0))
            for i in range(9)]
    return obj("faixa_pedestre", children=kids)


def cross_street():
    """The cross street off to the right at a corner: its asphalt and its own crossing."""
    return obj("rua_transversal", children=[
        mesh("asfalto", "plane", ASFALTO, (RIGHT + PAV + 20, 0.02, 0), (40, 1, 8)),
        *[mesh("zebra%d" % i, "box", BRANCO, (RIGHT + PAV + 1.8, 0.03, -3.2 + i * 1.1), (3.0, 0.02, 0.5))
          for i in range(6)]])


SHOP_LOOKS = [(FACHADAS[0], LETREIROS[0], LETREIROS[1]), (FACHADAS[1], LETREIROS[1], LETREIROS[3]),
              (FACHADAS[2], LETREIROS[2], LETREIROS[0]), (FACHADAS[4], LETREIROS[3], LETREIROS[2])]


def shop(name, height, look):
    """A block-long building of two shops, its front to +x: a big sign over each door, an
    air conditioner upstairs. look: its facade's and its two signs' colours."""
    facade, sign1, sign2 = SHOP_LOOKS[look]
    face = 3.01
    kids = [mesh("fachada", "box", facade, (0, height / 2, 0), (6, height, BLOCK)),
            mesh("letreiro1", "box", sign1, (face + 0.1, 3.3, -2.5), (0.2, 1.1, 4.6)),
            mesh("letreiro2", "box", sign2, (face + 0.1, 3.3, 2.5), (0.2, 1.1, 4.6)),
            mesh("portas", "box", (0.2, 0.2, 0.22, 1), (face, 1.3, 0), (0.05, 2.6, 8.4))]
    if height > 6:
        kids += [mesh("janelas", "box", VIDRO, (face, 5.4, 0), (0.05, 1.1, 8.6)),
                 mesh("arcondicionado", "box", (0.9, 0.9, 0.9, 1), (face + 0.2, 4.6, 1.8), (0.45, 0.45, 0.7))]
    return obj(name, children=kids)


def fruit_stall():
    goods = [mesh("fruta%d" % i, "sphere", c, (-0.1, 0.12, -0.7 + i * 0.46), (0.4, 0.26, 0.4))
             for i, c in enumerate([(0.95, 0.65, 0.1, 1), (0.35, 0.6, 0.2, 1), (0.3, 0.1, 0.35, 1),
                                    (0.9, 0.3, 0.15, 1)])]
    return calcada.stall("barraca_frutas", LONA_AZUL, (0.55, 0.4, 0.25, 1), goods)


def goods_stall():
    """A camelô's stall of phone covers, caps and toys under an orange tarp."""
    goods = [mesh("mercadoria%d" % i, "box", c, (-0.1, 0.1, -0.6 + i * 0.4), (0.5, 0.2, 0.3))
             for i, c in enumerate(LETREIROS)]
    goods.append(mesh("painel", "box", (0.2, 0.2, 0.22, 1), (0.4, 0.7, 0), (0.05, 1.0, 1.6)))
    return calcada.stall("barraca_camelo", LARANJA, (0.35, 0.35, 0.38, 1), goods)


def viaduct():
    """The viaduct over the crossroads: its deck well above the camera, piers beyond the
    pavements, a bus crossing it."""
    span = RIGHT - LEFT + 2 * PAV + 8
    return obj("viaduto", children=[
        mesh("tabuleiro", "box", CONCRETO, (STREET.centre, 7.6, 0), (span + 20, 1.2, 7)),
        mesh("mureta1", "box", (0.85, 0.84, 0.8, 1), (STREET.centre, 8.6, -3.4), (span + 20, 0.8, 0.25)),
        mesh("mureta2", "box", (0.85, 0.84, 0.8, 1), (STREET.centre, 8.6, 3.4), (span + 20, 0.8, 0.25)),
        mesh("pilar1", "box", CONCRETO, (LEFT - PAV - 2.5, 3.5, 0), (1.6, 7, 4)),
        mesh("pilar2", "box", CONCRETO, (RIGHT + PAV + 2.5, 3.5, 0), (1.6, 7, 4)),
        mesh("faixa", "box", AMARELO, (STREET.centre, 7.3, -3.52), (span + 20, 0.25, 0.05)),
        use("onibus", (STREET.centre - 16, 8.2, 1.6), (0, 90, 0), name="onibus_viaduto",
            set={"carroceria#MeshRenderer": {"color": list(LIVERIES[1])}},
            comps=[comp("deslocar", vel=4)])])


def brt_station():
    """A station of the bus corridor on the service road: a long glass box on a platform
    under an arched roof, an articulated bus at its side."""
    return obj("estacao_brt", children=[
        mesh("plataforma", "box", CONCRETO, (0, 0.4, 0), (3.4, 0.8, 9)),
        mesh("vidro", "box", (0.55, 0.75, 0.8, 1), (0, 1.9, 0), (3.0, 2.2, 8.6)),
        mesh("cobertura", "roof", BRANCO, (0, 3.0, 0), (3.8, 1.6, 9.4), rot=(0, 90, 0)),
        mesh("faixa", "box", (0.1, 0.45, 0.3, 1), (0, 2.9, 0), (3.5, 0.3, 9.2))])


def island():
    """The roundabout's island: lawn, a kerb ring, a palm tree and the flag."""
    return obj("ilha", children=[
        mesh("meio_fio", "cylinder", AMARELO, (0, 0.1, 0), (12.6, 0.2, 12.6)),
        mesh("grama", "cylinder", (0.3, 0.52, 0.25, 1), (0, 0.15, 0), (12, 0.2, 12)),
        mesh("tronco", "cylinder", (0.5, 0.42, 0.3, 1), (0, 3.5, 0), (0.4, 7, 0.4)),
        *[mesh("folha%d" % i, "box", (0.2, 0.5, 0.2, 1), (0, 7, 0), (0.4, 0.08, 3.2), rot=(18, i * 60, 0))
          for i in range(3)],
        mesh("mastro", "cylinder", METAL, (2.5, 4, 1), (0.1, 8, 0.1)),
        mesh("bandeira", "box", (0.1, 0.5, 0.25, 1), (3.2, 7.5, 1), (1.4, 0.9, 0.04))])


class Entrocamento(GroundStripsBySize, District):
    about = "ENTROCAMENTO: the crossroads of buses."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the bus terminal"
    vars = {"ceu": [0.86, 0.83, 0.7, 1], "neblina": 16, "neblina_fim": 62}

    def low_obstacle(self):
        return cavalete()

    def high_obstacle(self):
        return lona()

    def wall(self, length):
        return stopped_bus(length) if length >= 5 else kiosk(length)

    def hole(self, length):
        return vala(length)

    def sofa(self):
        green, cushion = (0.3, 0.45, 0.3, 1), (0.8, 0.72, 0.5, 1)
        return [mesh("assento", "box", green, (0, 0.3, 0), (1.8, 0.4, 0.8)),
                mesh("almofada", "box", cushion, (0, 0.52, 0.05), (1.45, 0.07, 0.6)),
                mesh("encosto", "box", green, (0, 0.72, 0.35), (1.8, 0.55, 0.2), rot=(-8, 0, 0)),
                mesh("bracoE", "box", green, (-0.85, 0.48, 0), (0.2, 0.45, 0.8)),
                mesh("bracoD", "box", green, (0.85, 0.48, 0), (0.2, 0.45, 0.8))]

    def document(self):
        layout_check.check(self)
        return super().document()

    # --- Props asked for by name.

    def people(self):
        names = []
        for i, shirt in enumerate(ROUPAS):
            name = "passageiro%d" % i
            names.append(self.prop(name, lambda: calcada.person(name, shirt, seed=20 + i)))
        return names

    def crowd(self, variant, n=4):
        """People waiting for their bus, a few variants, each a template."""
        name = "espera%d_%d" % (variant, n)
        spots = [(round(((i * 2 + variant) % 3) * 0.4 - 0.4, 2), round(i * 0.75 - (n - 1) * 0.375, 2))
                 for i in range(n)]
        people = self.people()
        return self.prop(name, lambda: calcada.group(name, spots, people))

    def bus(self):
        return self.prop("onibus", lambda: obj("onibus", children=bus_parts(11, LIVERIES[0])))

    def terrain(self):
        self.prop("poste_esq", lambda: calcada.pole("poste_esq", arm=1.6))
        self.prop("poste_dir", lambda: calcada.pole("poste_dir", arm=1.6, transformer=METAL))
        return use(self.prop("terreno", grounds))

    def shop(self, r, pos, rot=None):
        height, look = r.choice([4.5, 8.5, 8.5]), r.randrange(len(SHOP_LOOKS))
        name = "loja%g_%d" % (height, look)
        return use(self.prop(name, lambda: shop(name, height, look)), pos, rot)

    def bus_at(self, pos, colour, rot=None, comps=None, name="onibus"):
        self.bus()
        return use("onibus", pos, rot, name=name, comps=comps,
                   set=None if colour == 0 else {"carroceria#MeshRenderer": {"color": list(LIVERIES[colour])}})

    # --- The decor of a block.

    def left_side(self, b):
        r, k, seg = b.rng, b.k, b.segment
        # The bus stop: its shelter by the curb and its crowd.
        if k == 1 or seg == 0 or (seg is not None and r.random() < 0.3):
            z = r.choice([-2.5, 0, 2.5])
            b.add(use(self.prop("abrigo", shelter), (LEFT - 1.7, 0.15, z)))
            b.add(use(self.crowd(k % 3), (LEFT - 0.9, 0.15, z + 3.2 if z < 2 else z - 3.2)))
        # The service road's buses, slower than the runner.
        if seg == 3 and k == 1:
            b.add(use(self.prop("estacao_brt", brt_station), (SERVICE_X - 1.5, 0, 0)))
            b.add(self.bus_at((SERVICE_X + 1.4, 0, -1), 3, name="brt1"))
            b.add(self.bus_at((SERVICE_X + 1.4, 0, -12.4), 3, name="brt2"))
        elif seg == 8 or r.random() < 0.5:
            b.add(self.bus_at((SERVICE_X + 1.6, 0, r.uniform(-3, 3)), r.randrange(4),
                              comps=[comp("deslocar", vel=round(r.uniform(2.5, 4.5), 1))]))
        # Shops wall to wall behind the service road.
        b.add(self.shop(r, (SERVICE_X - 7.5, 0, 0)))

    def right_side(self, b):
        r, k, seg = b.rng, b.k, b.segment
        corner = (seg in CORNERS or seg is None) and k == 1
        if seg == 9:
            # The roundabout off the corner: buses going round its island, nothing built
            # round it. giro turns the arm the bus is on, the negative way so that it
            # drives forward.
            if k == 1:
                b.add(use(self.prop("ilha", island), (ROUNDABOUT_X, 0, 0)))
                for i in range(2):
                    b.add(obj("rotatoria%d" % i, (ROUNDABOUT_X, 0, 0), (0, i * 180, 0),
                              comps=[comp("giro", giroo=-14)], children=[self.bus_at((-8, 0, 0), 1 + i)]))
            if not corner:
                b.add(use(self.crowd(1 + k % 2, 3), (RIGHT + 1.5, 0.15, r.uniform(-2, 2))))
                return
        if corner:
            b.add(use(self.prop("rua_transversal", cross_street)))
            b.add(use(self.prop("faixa_pedestre", crossing), (0, 0, -4.2)))
            b.add(use(self.prop("semaforo", traffic_light), (RIGHT + 0.5, 0.15, -4.6)))
            if seg != 9:
                # A bus waiting to turn into the cross street, another driving off along it.
                b.add(self.bus_at((RIGHT + PAV + 6, 0, 1.8), r.randrange(4), (0, 60, 0), name="onibus_curva"))
                b.add(self.bus_at((RIGHT + PAV + 4, 0, -2), r.randrange(4), (0, 90, 0),
                                  comps=[comp("deslocar", vel=3)]))
            # Market stalls on both corners.
            b.add(use(self.prop("barraca_frutas", fruit_stall), (RIGHT + 1.6, 0.15, 3.5)))
            b.add(use(self.prop("barraca_camelo", goods_stall), (RIGHT + PAV + 3.2, 0.02, -6.2), (0, 90, 0)))
            return
        if seg in (2, 7) or r.random() < 0.35:
            make = [("barraca_frutas", fruit_stall), ("barraca_camelo", goods_stall)][(k + (seg or 0)) % 2]
            b.add(use(self.prop(make[0], make[1]), (RIGHT + 1.6, 0.15, r.uniform(-2.5, 2.5))))
        elif r.random() < 0.5:
            b.add(use(self.crowd(1 + k % 2, 3), (RIGHT + 1.5, 0.15, r.uniform(-2, 2))))
        b.add(self.shop(r, (RIGHT + PAV + 5, 0, 0), (0, 180, 0)))

    def dress(self, b):
        b.add(self.terrain())
        self.left_side(b)
        self.right_side(b)
        if b.segment == 6 and b.k == 1:
            self.bus()
            b.add(use(self.prop("viaduto", viaduct)))

    def runway(self, before, blocks):
        """The viaduct over the street ahead of the start."""
        self.bus()
        blocks[2].add(use(self.prop("viaduto", viaduct), (0, 0, 2)))

    def street_end(self):
        """The street ends at the bus terminal: its platform roof over the lanes, buses
        parked under it, people waiting."""
        kids = [self.terrain(), self.ground(),
                mesh("plataforma", "box", CONCRETO, (STREET.centre, 0.2, 7), (RIGHT - LEFT + 2 * PAV, 0.4, 6)),
                mesh("cobertura", "box", BRANCO, (STREET.centre, 6.2, 6), (RIGHT - LEFT + 2 * PAV + 8, 0.3, 9)),
                mesh("pilar1", "box", METAL, (LEFT - PAV, 3.1, 6), (0.4, 6.2, 0.4)),
                mesh("pilar2", "box", METAL, (RIGHT + PAV, 3.1, 6), (0.4, 6.2, 0.4)),
                mesh("faixa", "box", AMARELO, (STREET.centre, 6.0, 1.5), (RIGHT - LEFT + 2 * PAV + 8, 0.4, 0.05))]
        for i, x in enumerate(STREET.lanes):
            kids.append(self.bus_at((x, 0, 14), i, name="onibus%d" % i))
        kids.append(use(self.crowd(0), (LEFT + 1, 0.4, 7), (0, 90, 0)))
        kids.append(use(self.crowd(2), (RIGHT - 1.5, 0.4, 7), (0, 90, 0)))
        return kids


DISTRICT = Entrocamento()
