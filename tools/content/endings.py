"""The ending scenes (data/scenes/final*.json), which play by themselves:

- final3_N (`cobra`): at dusk on the river the giant snake rises from the water, bursts out of
  it, and the river dolphin leaps; then final2_N.
- final2_N (`personagem_final`): the character runs down a pier and dives in at the snake; then
  final4_N.
- final4_N (`subindo_ancora`): on the beach the character walks to a boat's anchor and climbs its
  rope; then final6.
- final6 (`zeramento_barco`): the boat leaves on the bay at sunset; then final7, the showcase.
- final5_N (`zeramento`): the closing screen after the last level: the character's figure on a
  podium, four captions one after another; then "slogan".

A family scene "finalK" is one file with the character as ${character}; final5 is four files,
since which figures it shows first is the scene's own and differs by character. Every scene
opens from under the loading picture, as the menus do.
"""

from common import obj, comp, mesh, rect, ui
from creatures import snake, dolphin
from overlays import pause_screen, skip

FULL = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]
RIO = (0.22, 0.33, 0.36, 1)
AREIA = (0.86, 0.76, 0.55, 1)
MADEIRA = (0.45, 0.3, 0.17, 1)
CHARACTERS = "characters/characters.json"


def cover():
    """The canvas with the loading picture over the whole screen, opaque at the start."""
    return obj("Canvas", comps=[rect(*FULL)], children=[
        ui("carregando", rect(*FULL), comp("Image", sprite="carregando", color=WHITE, raycastTarget=False))])


def music(clip, volume=0):
    return obj("musica", comps=[comp("AudioSource", clip=clip, loop=True, playOnAwake=True, volume=volume)])


def sound(name, clip):
    """A sound template: it plays when copied and goes when its sound has played."""
    return obj(name, comps=[comp("AudioSource", clip=clip, playOnAwake=True, removeAfter=2.0)])


def camera(pos, rot, background, fog=(40, 140)):
    return obj("Main Camera", pos, rot, comps=[comp("Camera", fieldOfView=55, near=0.1, far=200,
                                                   background=list(background), fogStart=fog[0], fogEnd=fog[1])])


def sun(rot, intensity=1.1, colour=(1, 0.78, 0.55, 1)):
    return obj("Luz", rot=rot, comps=[comp("Light", lightType="directional", intensity=intensity, color=list(colour))])


def character(name, pos, rot, clip, active=None, comps=()):
    """The stored character's body, posed by a clip of the runner's library."""
    o = obj(name, pos, rot, comps=[comp("Animation", library="runner", defaultClip=clip), *comps],
            children=[{"use": "corpo${character}", "name": "corpo"}])
    if active is not None:
        o["active"] = active
    return o


def ground(name, colour, x0, x1, z0, z1, y=0.0, tile=20):
    """A flat stretch in tiles: the window lights and fogs a shape at its corners, so one
    plane as large as the bay would take the fog of its far corners everywhere."""
    kids = []
    nx, nz = max(1, round((x1 - x0) / tile)), max(1, round((z1 - z0) / tile))
    w, d = (x1 - x0) / nx, (z1 - z0) / nz
    for i in range(nx):
        for j in range(nz):
            kids.append(obj("ladrilho%d_%d" % (i, j), (x0 + (i + 0.5) * w, 0, z0 + (j + 0.5) * d), scale=(w, 1, d),
                            comps=[comp("MeshRenderer", mesh="plane", color=list(colour))]))
    return obj(name, (0, y, 0), children=kids)


def water(x=100, z0=-20, z1=160, y=0.0, tile=20):
    return ground("rio", RIO, -x, x, z0, z1, y, tile)


def skyline(z, seed_colours=((0.3, 0.18, 0.3, 1), (0.22, 0.14, 0.26, 1), (0.36, 0.22, 0.32, 1))):
    """The city across the water: a row of towers against the sky."""
    kids = []
    for i in range(18):
        h = 6 + (i * 7) % 11
        kids.append(mesh("torre%d" % i, "box", seed_colours[i % 3], (-54 + i * 6.2, h / 2, 0), (5, h, 4)))
    return obj("cidade", (0, 0, z), children=kids)


def burst(name, pos):
    """Water thrown up by the snake: a spray of white and a mist that keeps falling."""
    drops = [mesh("gota%d" % i, "sphere", (0.85, 0.93, 1, 0.8), (x, y, z), (s, s * 1.3, s))
             for i, (x, y, z, s) in enumerate([(0, 2.5, 0, 2.2), (-1.8, 1.5, 0.5, 1.4), (1.9, 1.8, -0.3, 1.6),
                                               (0.6, 4.2, 0.2, 1.1), (-0.9, 3.6, -0.6, 1.0), (1.2, 0.8, 1.0, 1.8)])]
    return obj(name, pos, active=False, comps=[
        comp("ParticleEmitter", emitting=True, rate=90, lifetime=1.2, speed=5, size=0.6, color=[0.9, 0.95, 1, 0.8])],
        children=drops)


def pier(length, z0):
    kids = [mesh("tabuas", "box", MADEIRA, (0, 0.15, length / 2), (3, 0.3, length))]
    for i in range(int(length // 3) + 1):
        for x in (-1.3, 1.3):
            kids.append(mesh("estaca%d_%s" % (i, "e" if x < 0 else "d"), "cylinder", (0.32, 0.22, 0.13, 1),
                             (x, -0.8, i * 3), (0.3, 2.2, 0.3)))
    return obj("trapiche", (0, 0.3, z0), children=kids)


def director(type_, **fields):
    return obj("diretor", comps=[comp(type_, **fields)])


def dusk():
    return [0.92, 0.56, 0.45, 1]


# --- final3_N: what rises from the water

def final3():
    # deslocar carries its object along its own forward axis: pitched up, that is straight up
    # out of the water; the pose under it undoes the pitch and turns the snake at the camera.
    rising = obj("subida", (3, -9, 22), (-90, 0, 0), comps=[comp("deslocar", vel=1.1)], children=[
        obj("prumo", rot=(90, 0, 0), children=[snake("cobra", rot=(-55, 195, 0), scale=3.2, clip="cobra_ataque")])])
    rising["active"] = False
    return {"about": "At dusk on the river the giant snake rises out of the water and bursts out of it while the "
                     "character watches from a pier; the river dolphin leaps; then the character's final2.",
            "include": [CHARACTERS],
            "templates": [sound("som_estouro", "estouro")],
            "objects": [
                camera((-2, 3.2, -9), (6, 12, 0), dusk()),
                sun((25, -40, 0)),
                water(),
                skyline(95),
                pier(9, -6),
                character("personagem", (-1.5, 0.6, 1.5), (0, 20, 0), "parado"),
                rising,
                burst("estouro", (3, 0, 22)),
                # Thrown out of the water and falling back in.
                obj("salto", (-7, -1.5, 16), (-30, 70, 0), active=False, comps=[
                    comp("RigidBody", mass=1, useGravity=True, velocity=[3.5, 10, 0])], children=[dolphin("boto")]),
                director("cobra", tempo=0, delay=3.5, obj=[None, "subida", "salto"], musica="musica", cor=WHITE,
                         carregando="Canvas/carregando", som_estouro="som_estouro", atv_som=True),
                cover(),
                music("musica_suspense"),
                skip("final2_${character}"),
                pause_screen(),
            ]}


# --- final2_N: the character runs and dives

def final2():
    return {"about": "The character runs down a pier and dives into the river at the giant snake; then the "
                     "character's final4.",
            "include": [CHARACTERS],
            "templates": [sound("som_estouro", "estouro"), sound("som_mergulho", "mergulho"), sound("som_pulo", "pulo")],
            "objects": [
                camera((7.5, 3.5, 4), (10, -62, 0), dusk(), fog=(30, 120)),
                sun((30, -70, 0)),
                water(),
                skyline(110),
                pier(16, -4),
                obj("corredor", (0, 0.6, -3), comps=[
                    comp("Animation", library="runner", defaultClip="correndo"),
                    comp("personagem_final", tempo=0, anim=".", cobra="cobra_gigante", musica="musica", cor=WHITE,
                         carregando="Canvas/carregando", som_estouro="som_estouro", mergulhando="som_mergulho",
                         pulo="som_pulo")],
                    children=[{"use": "corpo${character}", "name": "corpo"}]),
                snake("cobra_gigante", (1, -2.5, 24), (-25, 180, 0), scale=3.5, clip="cobra_ataque", active=False),
                cover(),
                music("musica_suspense", 0.3),
                skip("final4_${character}"),
                pause_screen(),
            ]}


# --- final4_N: up the anchor's rope

def anchor():
    iron = (0.22, 0.22, 0.25, 1)
    return obj("ancora", (0, 0, 6), children=[
        mesh("haste", "cylinder", iron, (0, 1.4, 0), (0.25, 2.8, 0.25)),
        mesh("cepo", "box", iron, (0, 2.6, 0), (1.4, 0.2, 0.2)),
        mesh("argola", "cylinder", iron, (0, 3.0, 0), (0.5, 0.1, 0.5), rot=(90, 0, 0)),
        mesh("braco", "box", iron, (0, 0.25, 0), (2.2, 0.25, 0.3)),
        mesh("unhaE", "cone", iron, (-1.15, 0.5, 0), (0.35, 0.6, 0.35), rot=(0, 0, 30)),
        mesh("unhaD", "cone", iron, (1.15, 0.5, 0), (0.35, 0.6, 0.35), rot=(0, 0, -30)),
    ])


def final4():
    # The rope hangs from the boat's bow, out of sight above; the climbing figure hangs on it
    # and rises with it.
    rope = obj("corda", (0, 3.0, 6), children=[
        mesh("fio", "cylinder", (0.72, 0.62, 0.42, 1), (0, 12, 0), (0.12, 24, 0.12)),
        character("subindo", (0, 0.4, -0.25), (0, 0, 0), "subindo", active=False),
    ])
    hull = obj("barco", (0, 21, 9), children=[
        mesh("casco", "box", (0.85, 0.2, 0.15, 1), (0, 0, 0), (5, 3, 10)),
        mesh("proa", "box", (0.95, 0.95, 0.9, 1), (0, 1.6, -3), (4.6, 0.4, 3)),
    ])
    return {"about": "On the beach the character walks to the anchor of a boat and climbs its rope; then final6.",
            "include": [CHARACTERS],
            "objects": [
                camera((6, 3, -4), (5, -40, 0), [0.98, 0.7, 0.5, 1], fog=(40, 150)),
                sun((35, -30, 0), 1.2),
                ground("praia", AREIA, -60, 60, -20, 30),
                ground("mar", RIO, -80, 80, 30, 150, 0.02),
                character("andando", (0, 0, -6), (0, 0, 0), "correndo"),
                anchor(),
                rope,
                hull,
                director("subindo_ancora", tempo=0, corpo="andando", corpo_subindo="corda/subindo", ancora="ancora",
                         corda="corda", vel=2.2, atv=False, musica="musica", cor=WHITE, carregando="Canvas/carregando"),
                cover(),
                music("musica_final"),
                skip("final6"),
                pause_screen(),
            ]}


# --- final6: the boat leaves

def boat():
    return obj("barco", (0, -0.3, 14), (0, 20, 0), comps=[comp("deslocar", vel=2.0)], children=[
        mesh("casco", "box", (0.9, 0.25, 0.18, 1), (0, 0.5, 0), (3, 1.2, 9)),
        mesh("proa", "wedge", (0.9, 0.25, 0.18, 1), (0, 0.5, 5.2), (3, 1.2, 1.5), rot=(0, 180, 0)),
        mesh("conves", "box", (0.95, 0.95, 0.9, 1), (0, 1.7, -1), (2.6, 1.2, 4)),
        mesh("teto", "box", (0.15, 0.35, 0.7, 1), (0, 2.4, -1), (2.9, 0.15, 4.5)),
        mesh("mastro", "cylinder", MADEIRA, (0, 4, 1.5), (0.15, 4, 0.15)),
        mesh("bandeira", "box", (1, 0.85, 0.1, 1), (0.55, 5.6, 1.5), (1, 0.6, 0.04)),
    ])


def final6():
    return {"about": "A boat leaves on the bay at sunset; then final7, the city's showcase.",
            "objects": [
                camera((-4, 3, -8), (4, 10, 0), [1, 0.62, 0.4, 1], fog=(50, 180)),
                sun((35, -20, 0), 1.0, (1, 0.7, 0.45, 1)),
                water(120, -20, 200),
                skyline(120),
                obj("sol", (20, 14, 150), scale=(26, 26, 1), comps=[comp("MeshRenderer", mesh="disc",
                                                                           color=[1, 0.85, 0.4, 1])],
                    rot=(-90, 0, 0)),
                boat(),
                director("zeramento_barco", tempo=0, musica="musica", cor=WHITE, carregando="Canvas/carregando"),
                cover(),
                music("musica_final"),
                skip("final7"),
                pause_screen(),
            ]}


# --- final5_N: the closing screen

CAPTIONS = ["PARABÉNS, VOCÊ ZEROU O JOGO!",
            "A COBRA GIGANTE VOLTOU PARA O FUNDO DO RIO...",
            "...E O BOTO, DE TERNO BRANCO, FOI PARA A FESTA.",
            "OBRIGADO POR JOGAR. ATÉ A PRÓXIMA, MANO!"]


def figure(name, n, x, active):
    """A character on the podium, arms up."""
    o = obj(name, (x, 1.2, 0), (0, 180, 0), comps=[comp("Animation", library="runner", defaultClip="parado")],
            children=[{"use": "corpo%d" % n, "name": "corpo"}])
    o["active"] = active
    return o


def final5(n):
    # The figures the closing screen chooses between are doida (first) and negão (second); the
    # other two characters stand there by the scene's own choice.
    figures = [figure("figura_doida", 2, 0, False), figure("figura_negao", 1, 0, False)]
    if n in (3, 4):
        figures.append(figure("figura_%s" % ("biba" if n == 3 else "malaco"), n, 0, True))
    captions = [ui("texto%d" % i, rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 110), (1200, 120), 2),
                   comp("Text", text=t, fontSize=46, bold=True, color=CLEAR, raycastTarget=False),
                   comp("texto_final", texto=".", cor=CLEAR, tempo=0), active=False)
                for i, t in enumerate(CAPTIONS)]
    return {"about": "The closing screen after the last level: the character on the podium, four captions one "
                     "after another; then the opening logo.",
            "include": [CHARACTERS],
            "objects": [
                camera((0, 2.4, -6), (6, 0, 0), [0.18, 0.1, 0.3, 1], fog=(30, 90)),
                sun((40, 20, 0), 1.2, (1, 0.95, 0.9, 1)),
                obj("holofote", (0, 4, -2), comps=[comp("Light", lightType="point", intensity=1.4, range=9,
                                                        color=[1, 0.85, 0.6, 1])]),
                obj("podio", (0, 0.6, 0), scale=(2.4, 1.2, 2.4), comps=[
                    comp("MeshRenderer", mesh="cylinder", color=[1, 0.8, 0.15, 1])]),
                *figures,
                obj("Canvas", comps=[rect(*FULL)], children=[
                    ui("imagem", rect(*FULL, order=1), comp("Image", sprite="capa", color=WHITE, raycastTarget=False)),
                    *captions]),
                director("zeramento", personagens=["figura_doida", "figura_negao"],
                         textos=["Canvas/texto%d" % i for i in range(4)], cor=WHITE, imagem="Canvas/imagem", tempo=0,
                         musica="musica"),
                music("musica_zeramento"),
                skip("slogan"),
                pause_screen(),
            ]}


def documents():
    """(file under data/, document) for every ending scene but the showcase."""
    yield "scenes/final3.json", final3()
    yield "scenes/final2.json", final2()
    yield "scenes/final4.json", final4()
    yield "scenes/final6.json", final6()
    for n in range(1, 5):
        yield "scenes/final5_%d.json" % n, final5(n)
