"""The river's creatures, shared by the chase levels and the endings: the snake (the giant of
the finale, the body behind the runner and the striking snakes are all this model at other
sizes) and the river dolphin in its two forms, the animal and the man in white it turns into.

The snake's parts are named for the clips of data/animations/cobra.json: the head "cabeca"
with its jaw "cabeca/mandibula", and the body's segments "seg1" .. "seg6", each a pivot that
the slither turns about y. The model faces +z (the head at the front), its belly on y = 0,
one unit of scale about one unit across the body.
"""

from animations import SNAKE_SEGMENTS
from common import obj, mesh, comp

VERDE = (0.24, 0.36, 0.14, 1)
VERDE_ESCURO = (0.13, 0.2, 0.08, 1)
BARRIGA = (0.78, 0.72, 0.36, 1)
MANCHA = (0.06, 0.07, 0.04, 1)
OLHO = (1, 0.82, 0.1, 1)
PRETO = (0.02, 0.02, 0.02, 1)
BOCA = (0.55, 0.08, 0.1, 1)
DENTE = (0.97, 0.96, 0.9, 1)
STEP = 0.95  # segment to segment along the body


def head():
    jaw = obj("mandibula", (0, -0.12, 0.15), children=[
        mesh("queixo", "box", VERDE, (0, -0.08, 0.45), (0.8, 0.16, 0.95)),
        mesh("boca", "box", BOCA, (0, 0.01, 0.45), (0.66, 0.04, 0.82)),
        mesh("lingua", "box", (0.85, 0.1, 0.2, 1), (0, 0.04, 0.85), (0.08, 0.02, 0.5)),
        mesh("presaE", "cone", DENTE, (-0.25, 0.1, 0.82), (0.08, 0.18, 0.08)),
        mesh("presaD", "cone", DENTE, (0.25, 0.1, 0.82), (0.08, 0.18, 0.08)),
    ])
    return obj("cabeca", (0, 0.45, 0.35), children=[
        mesh("cranio", "sphere", VERDE, (0, 0.08, 0.35), (0.95, 0.55, 1.35)),
        mesh("focinho", "box", VERDE, (0, 0.05, 0.9), (0.7, 0.3, 0.5)),
        mesh("topo", "sphere", VERDE_ESCURO, (0, 0.3, 0.3), (0.6, 0.12, 0.9)),
        mesh("olhoE", "sphere", OLHO, (-0.36, 0.22, 0.55), (0.2, 0.2, 0.2)),
        mesh("olhoD", "sphere", OLHO, (0.36, 0.22, 0.55), (0.2, 0.2, 0.2)),
        mesh("pupilaE", "box", PRETO, (-0.44, 0.22, 0.58), (0.03, 0.14, 0.05)),
        mesh("pupilaD", "box", PRETO, (0.44, 0.22, 0.58), (0.03, 0.14, 0.05)),
        mesh("narinaE", "sphere", PRETO, (-0.12, 0.16, 1.12), (0.06, 0.05, 0.04)),
        mesh("narinaD", "sphere", PRETO, (0.12, 0.16, 1.12), (0.06, 0.05, 0.04)),
        jaw,
    ])


def segment(k):
    """Segment k (1 nearest the head): a pivot at its front, the body hanging back along -z."""
    shade = VERDE if k % 2 else VERDE_ESCURO
    taper = 1 - 0.08 * (k - 1)
    kids = [mesh("corpo", "snake", shade, (0, 0.45 * taper, -STEP / 2), (1.8 * taper, 1.8 * taper, STEP * 1.25),
                 rot=(0, 180, 0)),
            mesh("barriga", "box", BARRIGA, (0, 0.08, -STEP / 2), (0.5 * taper, 0.06, STEP))]
    for i, (x, y) in enumerate([(-0.3, 0.7), (0.25, 0.8)] if k % 2 else [(0.05, 0.85)]):
        kids.append(mesh("mancha%d" % i, "sphere", MANCHA, (x * taper, y * taper, -STEP / 2 + 0.1 * i),
                         (0.25, 0.08, 0.3)))
    return obj("seg%d" % k, (0, 0, -STEP * (k - 1) - 0.1), children=kids)


def snake(name, pos=(0, 0, 0), rot=None, scale=1.0, clip="cobra_andando", comps=(), children=(), **extra):
    """The snake at a size; its clips come from the cobra library."""
    return obj(name, pos, rot, (scale, scale, scale),
               comps=[comp("Animation", library="cobra", defaultClip=clip), *comps],
               children=[head()] + [segment(k) for k in range(1, SNAKE_SEGMENTS + 1)] + list(children), **extra)


CINZA_BOTO = (0.72, 0.6, 0.66, 1)
ROSA_BOTO = (0.95, 0.62, 0.7, 1)


def dolphin(name, pos=(0, 0, 0), rot=None, **extra):
    """The river dolphin, pink and grey, its long beak ahead (+z)."""
    return obj(name, pos, rot, children=[
        mesh("corpo", "capsule", ROSA_BOTO, (0, 0.6, 0), (1.0, 1.3, 1.0), rot=(90, 0, 0)),
        mesh("dorso", "capsule", CINZA_BOTO, (0, 0.85, -0.1), (0.75, 1.1, 0.6), rot=(90, 0, 0)),
        mesh("testa", "sphere", ROSA_BOTO, (0, 0.8, 1.05), (0.75, 0.7, 0.75)),
        mesh("bico", "capsule", ROSA_BOTO, (0, 0.6, 1.6), (0.22, 0.45, 0.22), rot=(90, 0, 0)),
        mesh("olhoE", "sphere", PRETO, (-0.3, 0.85, 1.25), (0.08, 0.08, 0.08)),
        mesh("olhoD", "sphere", PRETO, (0.3, 0.85, 1.25), (0.08, 0.08, 0.08)),
        mesh("nadadeira", "wedge", CINZA_BOTO, (0, 1.2, -0.2), (0.1, 0.35, 0.6)),
        mesh("cauda", "box", CINZA_BOTO, (0, 0.6, -1.45), (1.2, 0.08, 0.4)),
    ], **extra)


BRANCO = (0.97, 0.97, 0.95, 1)
PELE = (0.72, 0.52, 0.38, 1)


def man_in_white(name, pos=(0, 0, 0), rot=None, **extra):
    """The dolphin's other form: a man in a white suit and a white hat, facing +z."""
    return obj(name, pos, rot, children=[
        mesh("pernaE", "capsule", BRANCO, (-0.12, 0.45, 0), (0.17, 0.45, 0.17)),
        mesh("pernaD", "capsule", BRANCO, (0.12, 0.45, 0), (0.17, 0.45, 0.17)),
        mesh("sapatoE", "box", PRETO, (-0.12, 0.04, 0.05), (0.16, 0.08, 0.3)),
        mesh("sapatoD", "box", PRETO, (0.12, 0.04, 0.05), (0.16, 0.08, 0.3)),
        mesh("paleto", "box", BRANCO, (0, 1.2, 0), (0.55, 0.65, 0.3)),
        mesh("gravata", "box", (0.75, 0.1, 0.15, 1), (0, 1.3, 0.16), (0.06, 0.35, 0.02)),
        mesh("bracoE", "capsule", BRANCO, (-0.34, 1.15, 0), (0.14, 0.35, 0.14)),
        mesh("bracoD", "capsule", BRANCO, (0.34, 1.15, 0), (0.14, 0.35, 0.14)),
        mesh("cabeca", "sphere", PELE, (0, 1.7, 0), (0.3, 0.34, 0.3)),
        mesh("aba", "cylinder", BRANCO, (0, 1.86, 0), (0.5, 0.03, 0.5)),
        mesh("copa", "cylinder", BRANCO, (0, 1.97, 0), (0.3, 0.2, 0.3)),
        mesh("fita", "cylinder", PRETO, (0, 1.9, 0), (0.31, 0.05, 0.31)),
    ], **extra)
