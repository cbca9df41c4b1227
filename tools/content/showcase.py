"""The city's showcase (data/scenes/final7.json), the last of the ending scenes: a slideshow
that tours the twelve districts behind the loading picture, each view the district's own
runway with its landmarks, then a closing view, two closing lines, the photograph and three
last objects; then the main menu's first showing.

A district's view is the template "vitrine" of its own file (data/districts/<page>.json: its
runway with the landmarks, kept to what is seen), included under the prefix "<page>." so that
the twelve districts' templates never meet by name. The showcase includes each district's view
file (data/showcase/<page>.json, written from the district's own document): "vitrine"
and the district's templates it reaches, no more, so that the showcase reads a fifth of what
the twelve whole districts are; the templates it builds are the same.
"""

import json
import os

from common import obj, comp, rect, ui, mesh
from creatures import snake, man_in_white
from endings import water, skyline
from overlays import pause_screen, skip

HERE = os.path.dirname(os.path.abspath(__file__))
FULL = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]
COVER = [0.05, 0.03, 0.1, 1]
# Where the districts' views are seen from: above and behind the runway's start.
VIEW = ((3, 7.5, -17), (16, -8, 0))


def river_view():
    """The view of a district without its page yet: the river and the city across it."""
    return obj("vista_rio", children=[water(100, -20, 160, 0, 40), skyline(90)])


def plain_view(index):
    return {"use": "vista_rio", "name": "vista%02d" % index, "active": False}


def opening():
    return obj("abertura", children=[
        water(120, -20, 200, 0, 40),
        skyline(110),
        obj("sol", (18, 16, 160), (-90, 0, 0), scale=(30, 30, 1), comps=[
            comp("MeshRenderer", mesh="disc", color=[1, 0.85, 0.45, 1])]),
        *[obj("barco%d" % i, (-20 + 17 * i, -0.2, 40 + 9 * i), (0, 30 * i, 0), children=[
            mesh("casco", "box", [(0.85, 0.2, 0.15, 1), (0.15, 0.4, 0.8, 1), (0.95, 0.9, 0.85, 1)][i % 3],
                 (0, 0.5, 0), (2.4, 1.0, 7)),
            mesh("cabine", "box", (0.95, 0.95, 0.9, 1), (0, 1.4, -1), (2, 1, 3))]) for i in range(3)],
    ])


def closing_view():
    """The four runners on the pier at night, with the city lit behind them."""
    runners = [obj("corredor%d" % n, (-3 + 2 * (n - 1), 0.5, 0), (0, 180, 0), comps=[
        comp("Animation", library="runner", defaultClip="parado")], children=[{"use": "corpo%d" % n, "name": "corpo"}])
        for n in range(1, 5)]
    return obj("despedida", active=False, children=[
        water(100, -20, 120, -0.3, 40),
        skyline(70, ((0.12, 0.1, 0.2, 1), (0.1, 0.08, 0.16, 1), (0.16, 0.12, 0.24, 1))),
        obj("trapiche", (0, 0.2, 0), scale=(12, 0.4, 6), comps=[comp("MeshRenderer", mesh="box",
                                                                    color=[0.45, 0.3, 0.17, 1])]),
        obj("lua", (-20, 26, 90), (-90, 0, 0), scale=(9, 9, 1), comps=[
            comp("MeshRenderer", mesh="disc", color=[0.95, 0.95, 0.85, 1])]),
        *runners,
    ])


def last_objects():
    """Switched on a second apart at the very end: the snake, the man in white, the fireworks."""
    fireworks = obj("fogos", (0, 9, 20), active=False, comps=[
        comp("ParticleEmitter", emitting=True, rate=120, lifetime=1.5, speed=6, size=0.5,
             color=[1, 0.8, 0.3, 0.9])])
    return [snake("cobra_final", (9, -1, 14), (-35, 215, 0), scale=2.2, clip="cobra_andando", active=False),
            man_in_white("boto_final", (-6, 0.5, 2), (0, 150, 0), active=False),
            fireworks]


def screen():
    return obj("Canvas", comps=[rect(*FULL)], children=[
        # Dark enough under white text for a contrast of 4.5:1 over the brightest sky.
        ui("faixa_titulo", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 130), 1),
           comp("Image", sprite="", color=[0.05, 0.03, 0.1, 0.7], raycastTarget=False)),
        # A title of two lines (the closing one) shrinks to fit the band.
        ui("titulo", rect((0, 1), (1, 1), (0.5, 1), (0, -15), (-80, 100), 2),
           comp("Text", text="BELÉM, A CIDADE", fontSize=60, minFontSize=32, bold=True, color=WHITE,
                raycastTarget=False)),
        ui("faixa_texto", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 210), 1),
           comp("Image", sprite="", color=[0.05, 0.03, 0.1, 0.7], raycastTarget=False)),
        ui("texto", rect((0, 0), (1, 0), (0.5, 0), (0, 15), (-160, 180), 2),
           comp("Text", text="Um passeio pelos bairros da cidade mais incrível do mundo.", fontSize=30,
                minFontSize=22, color=WHITE, raycastTarget=False)),
        ui("foto", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 40), (520, 380), 3),
           comp("Image", sprite="foto", color=CLEAR, raycastTarget=False)),
        # Between the slides a plain dark cover: nothing is loading there, so no "CARREGANDO...".
        ui("carregando", rect(*FULL, order=4), comp("Image", sprite="", color=COVER, raycastTarget=False)),
    ])


def view_file(page):
    return "showcase/%s.json" % page


def view_document(district):
    """The part of a district's document the showcase builds: the template "vitrine", the
    district's own objects (a district's sky, which the showcase has always placed too), and
    every template of the district they reach, in the district's order. A template is reached
    by any text naming it (a "use", a field), which may take in one more than is placed, never
    one less: a name the district does not define goes past it to the shared templates, as it
    does from the whole file."""
    templates = {t["name"]: t for t in district["templates"]}
    objects = district.get("objects", [])
    reached, todo = set(), ["vitrine"]

    def names(v):
        if isinstance(v, dict):
            for e in v.values():
                yield from names(e)
        elif isinstance(v, list):
            for e in v:
                yield from names(e)
        elif isinstance(v, str) and v in templates:
            yield v

    todo.extend(names(objects))
    while todo:
        n = todo.pop()
        if n in reached:
            continue
        reached.add(n)
        todo.extend(names(templates[n]))
    return {"about": "What the city's showcase builds of the district: its template \"vitrine\", its own objects "
                     "and the templates they place, taken from the district's own file.",
            "templates": [t for t in district["templates"] if t["name"] in reached],
            **({"objects": objects} if objects else {})}


def document(table_path):
    with open(table_path, encoding="utf-8") as f:
        table = json.load(f)["levels"]
    # A district's view may show a prop that places one of the level's own templates (a
    # vulture on a roof): the showcase has them too.
    views, includes = [], ["templates/comuns.json", "characters/characters.json"]
    for i, row in enumerate(table, start=1):
        page = row.get("district")
        if page and os.path.exists(os.path.join(HERE, "districts", page + ".py")):
            includes.append({"file": view_file(page), "prefix": page + "."})
            views.append({"use": page + ".vitrine", "name": "vista%02d" % i, "active": False})
        else:
            views.append(plain_view(i))
    last = last_objects()
    pieces = [opening()] + views + [closing_view()] + last
    cams = [obj("camera_bairros", VIEW[0], VIEW[1], comps=[
                comp("Camera", fieldOfView=55, near=0.1, far=200, background=[0.75, 0.84, 0.95, 1], fogStart=40,
                     fogEnd=140)]),
            obj("camera_final", (0, 2.4, -9), (4, 0, 0), active=False, comps=[
                comp("Camera", fieldOfView=50, near=0.1, far=200, background=[0.08, 0.06, 0.16, 1], fogStart=40,
                     fogEnd=120)])]
    return {
        "about": "The showcase of the city: the twelve districts' views one after another behind the loading "
                 "picture, each with its title and paragraph, then the closing view, two closing lines, the "
                 "photograph and the last three objects; then the main menu's first showing.",
        "include": includes,
        "templates": [river_view()],
        "objects": [
            obj("Luz", rot=(45, -30, 0), comps=[comp("Light", lightType="directional", intensity=1.15,
                                                     color=[1, 0.95, 0.88, 1])]),
            *cams,
            *pieces,
            screen(),
            obj("vitrine", comps=[comp("final", musica="musica", cor=COVER, carregando="Canvas/carregando",
                                       titulo="Canvas/titulo", texto="Canvas/texto",
                                       fases=[None] + [p["name"] for p in pieces],
                                       cam=[None, "camera_bairros", "camera_final"], foto="Canvas/foto",
                                       cor_foto=CLEAR)]),
            obj("musica", comps=[comp("AudioSource", clip="musica_vitrine", loop=True, playOnAwake=True, volume=0)]),
            skip("inicioINTRO"),
            pause_screen(),
        ]}
