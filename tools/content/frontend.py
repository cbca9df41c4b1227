"""The screens before a level (data/scenes/): the opening logo "slogan", the one-off notice
"aviso", the main menu "inicio" and its first showing "inicioINTRO" (with the slogan picture),
the character select "selectPERSON" and the level select "selectFASE".

Every screen is a canvas over a camera. The reference layout is 1280 x 720 with the origin at
the bottom left; rect() places a rectangle by its anchors in the parent, its pivot, its offset
and its size. The loading pictures of the menus are a spinner cycled by ani_sprite over the
caption "CARREGANDO...": opaque when a screen starts, faded out by the screen's behaviour and
back in when it leaves.

The level select's buttons are not written here: the game adds one per row of
data/levels.json into the object "fases", from the template "botao_fase", so that its keys,
dependencies and scene names are the table's.
"""

from common import obj, comp, rect, ui
from overlays import pause_screen, skip

FULL = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
CENTRE = (0.5, 0.5)
CLEAR = [1, 1, 1, 0]
WHITE = [1, 1, 1, 1]
BLACK = [0, 0, 0, 1]
OUTLINE = [0.1, 0.04, 0.14, 1]  # round a text over the 3D view or a busy picture
SPINNER = ["carregando_%d" % n for n in range(1, 7)]
CHARACTERS = [("negao", "NEGÃO", [1, 0.84, 0.2]), ("doida", "DOIDA", [0.85, 0.45, 1]),
              ("biba", "BIBA", [1, 0.5, 0.8]), ("malaco", "MALACO", [0.45, 0.95, 0.5])]


def at(anchor, pos, size, order=0):
    """A rectangle of a fixed size whose centre stands at an anchor point, offset by pos."""
    return rect(anchor, anchor, (0.5, 0.5), pos, size, order)


def picture(name, sprite, r, colour=WHITE, target=False, *more, active=None, children=None):
    return ui(name, r, comp("Image", sprite=sprite, color=list(colour), raycastTarget=target), *more, active=active,
              children=children)


def button(name, sprite, r, *more):
    return picture(name, sprite, r, WHITE, True, comp("Button"), *more)


def camera(background, pos=(0, 0, -10), rot=(0, 0, 0), **extra):
    return obj("Main Camera", pos, rot, comps=[comp("Camera", background=list(background), **extra)])


def canvas(*children):
    return obj("Canvas", comps=[rect(*FULL), comp("canvas", lol=".")], children=list(children))


# Where a screen's spinner and its caption stand, clear of the screen's buttons and cards, so
# that they never show through them while they fade: (corner, spinner's offset and size,
# caption's offset and size).
LOADING_BOTTOM_RIGHT = ((1, 0), (-160, 175), (140, 140), (-160, 70), (300, 75))
LOADING_BOTTOM_CENTRE = ((0.5, 0), (0, 165), (130, 130), (0, 60), (280, 70))
LOADING_TOP_RIGHT = ((1, 1), (-60, -55), (80, 80), (-215, -55), (220, 55))


def loading(order, place=LOADING_BOTTOM_RIGHT):
    """The spinner and its caption, opaque: the screen fades them."""
    corner, spinner_at, spinner_size, caption_at, caption_size = place
    return [picture("loading", SPINNER[0], at(corner, spinner_at, spinner_size, order), WHITE, False,
                    comp("ani_sprite", loading=".", **dict(zip("abcdef", SPINNER)))),
            picture("carregando", "carregando_texto", at(corner, caption_at, caption_size, order))]


def music():
    return obj("musica", comps=[comp("AudioSource", clip="musica_menu", loop=True, playOnAwake=True, volume=0)])


def click():
    return comp("AudioSource", clip="click")


def document(about, objects):
    return {"about": about, "objects": objects}


# --- the opening

def slogan():
    return document("The opening logo: the studio's logo and its caption fade in, hold and fade out; after 8 s "
                    "the notice the first time, the main menu afterwards.", [
                        camera(BLACK),
                        canvas(
                            picture("fundo", "", rect(*FULL), BLACK),
                            picture("logo", "logo_estudio", at(CENTRE, (0, 70), (760, 380), 1), CLEAR, False,
                                    comp("slogan", duracao=3.5, cor=CLEAR, imagem2="Canvas/apresenta", smoth=1.2)),
                            picture("apresenta", "logo_apresenta", at(CENTRE, (0, -190), (640, 100), 1), CLEAR)),
                        # Past the logo to the menu, once the notice has been shown.
                        skip("inicio", requires="aviso"),
                        pause_screen(music=None),
                    ])


def aviso():
    return document("The one-off notice that the game is a satire; after 8 s the main menu's first showing.", [
        camera(BLACK),
        canvas(picture("fundo", "", rect(*FULL), BLACK),
               picture("aviso", "aviso_satira", rect(*FULL, order=1), CLEAR, False,
                       comp("aviso", duracao=4.5, cor=CLEAR, smoth=1.5))),
        skip("inicioINTRO"),
        pause_screen(music=None),
    ])


# --- the main menu

# What each link button stands for, shown when its link has no page yet.
CREDITS = ["Criador de Corre, Mano!\nA página dele ainda\nnão está no ar.",
           "Criadora de Corre, Mano!\nA página dela ainda\nnão está no ar.",
           "Estúdio Cuia, de Belém.\nA página do estúdio\nainda não está no ar."]


def menu(intro):
    corner = (0, 0)
    right = (1, 0)
    return document(
        "The main menu%s: start, the sound and music switches, the three links; behind a black cover and the loading "
        "pictures when it opens." % (" as first shown, with the slogan before it opens" if intro else ""), [
            camera([0.1, 0.05, 0.15, 1]),
            canvas(
                picture("fundo", "menu_fundo", rect(*FULL)),
                picture("titulo", "titulo", at((0.5, 1), (0, -170), (860, 269), 1)),
                button("comecar", "botao_comecar", at(CENTRE, (0, -60), (400, 125), 1)),
                ui("som", at(corner, (90, 90), (112, 112), 1),
                   comp("RawImage", texture="som_ligado", color=WHITE, raycastTarget=True), comp("Button")),
                ui("musica", at(corner, (220, 90), (112, 112), 1),
                   comp("RawImage", texture="musica_ligada", color=WHITE, raycastTarget=True), comp("Button")),
                button("faceRULO", "botao_autor1", at(right, (-150, 270), (240, 90), 1)),
                button("faceKESA", "botao_autor2", at(right, (-150, 170), (240, 90), 1)),
                button("faceVORLEN", "botao_estudio", at(right, (-150, 70), (240, 90), 1)),
                # Where a credit shows when its link has no page to open.
                ui("credito", at(right, (-560, 135), (520, 150), 1),
                   comp("Image", sprite="", color=[0.1, 0.04, 0.16, 0], raycastTarget=False), children=[
                       ui("texto", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-36, -24)),
                          comp("Text", text="", fontSize=28, bold=True, color=[1, 1, 1, 0], raycastTarget=False))]),
                picture("preto", "", rect(*FULL, order=2), BLACK),
                picture("slogan", "slogan", at(CENTRE, (0, 0), (900, 225), 3), CLEAR),
                # Below the start button: the links' buttons hold the corners.
                *loading(4, LOADING_BOTTOM_CENTRE)),
            obj("menu", comps=[
                comp("começar", comecar="Canvas/comecar", faceRULO="Canvas/faceRULO", faceKESA="Canvas/faceKESA",
                     faceVORLEN="Canvas/faceVORLEN", som="Canvas/som", musica="Canvas/musica", imgSOM="Canvas/som",
                     texturasSOM=["som_desligado", "som_ligado"], imgMUSICA="Canvas/musica",
                     texturasMUSICA=["musica_desligada", "musica_ligada"], cor=WHITE, cor2=BLACK, cor3=CLEAR,
                     loading="Canvas/loading", carregando="Canvas/carregando", preto="Canvas/preto",
                     slogan="Canvas/slogan", tempo=0, SOM_musica="musica", intro=intro,
                     credito="Canvas/credito", textoCREDITO="Canvas/credito/texto", creditos=CREDITS),
                click()]),
            music(),
        ])


# --- the character select

# The turntable turns its forward axis to the chosen character's facing: (0, 0, 1) for 1,
# (1, 0, 0) for 2, (0, 0, -1) for 3, (-1, 0, 0) for 4. Each runner stands where that turn
# brings it in front of the camera (at -z), facing it.
TABLE_R = 1.25
STANDS = [((0, 0, -TABLE_R), 180), ((TABLE_R, 0, 0), 90), ((0, 0, TABLE_R), 0), ((-TABLE_R, 0, 0), -90)]


def turntable():
    runners = []
    for n, ((key, _, _), (pos, yaw)) in enumerate(zip(CHARACTERS, STANDS), start=1):
        runners.append(obj(key, pos, (0, yaw, 0), comps=[comp("Animation", library="runner", defaultClip="parado")],
                           children=[{"use": "corpo%d" % n, "name": "corpo"}]))
    return obj("chao", (0, 0, 0), children=[
        obj("disco", (0, -0.15, 0), scale=(4.2, 0.3, 4.2), comps=[
            comp("MeshRenderer", mesh="cylinder", color=[0.95, 0.55, 0.15, 1])]),
        obj("borda", (0, -0.12, 0), scale=(4.5, 0.2, 4.5), comps=[
            comp("MeshRenderer", mesh="cylinder", color=[0.3, 0.12, 0.35, 1])]),
        *runners])


def select_person():
    top = (0.5, 1)
    labels = [ui("text_" + key, at(top, (0, -80), (700, 110), 2),
                 comp("Text", text=name, fontSize=84, bold=True, color=colour + [0], outline=OUTLINE,
                      raycastTarget=False))
              for key, name, colour in CHARACTERS]
    faces = {"rosto_" + key: {"color": WHITE, "picture": "rosto_" + key} for key, _, _ in CHARACTERS}
    return document_of("The character select: the four runners on a turntable that turns to the one chosen with "
                       "the arrows, its name and face shown; select goes to the level select, back to the main menu.", {
        "include": ["characters/characters.json"],
        "objects": [
            camera([0.22, 0.1, 0.3, 1], (0, 1.75, -4.6), (10, 0, 0), fieldOfView=50, fogStart=30, fogEnd=60),
            obj("Luz", rot=(40, 30, 0), comps=[comp("Light", lightType="directional", intensity=1.15,
                                                     color=[1, 0.95, 0.9, 1])]),
            obj("holofote", (0, 3.5, -1.5), comps=[comp("Light", lightType="point", intensity=1.2, range=8,
                                                         color=[1, 0.8, 0.6, 1])]),
            turntable(),
            obj("rosto", (2.35, 1.75, -0.6), scale=(1.15, 1.15, 1), comps=[
                comp("MeshRenderer", mesh="quad", color=WHITE, picture="rosto_negao")]),
            obj("fundo", (0, 3, 6), scale=(30, 12, 1), comps=[
                comp("MeshRenderer", mesh="quad", color=[0.35, 0.15, 0.45, 1])]),
            canvas(
                *labels,
                button("esquerdo", "seta_esquerda", at((0, 0.5), (130, -40), (140, 140), 1)),
                button("direito", "seta_direita", at((1, 0.5), (-130, -40), (140, 140), 1)),
                button("select", "botao_escolher", at((0.5, 0), (0, 85), (400, 125), 1)),
                button("voltar", "botao_voltar", at((0, 1), (150, -65), (240, 80), 1)),
                *loading(3)),
            obj("tela", comps=[
                comp("selectPERSON", voltar="Canvas/voltar", esquerdo="Canvas/esquerdo", direito="Canvas/direito",
                     select="Canvas/select", cor=WHITE, carregando="Canvas/carregando", loading="Canvas/loading",
                     tempo=0, rosto="rosto", SOM_musica="musica", chao="chao",
                     **{"text_" + key: "Canvas/text_" + key for key, _, _ in CHARACTERS},
                     **{"cor_" + key: colour + [0] for key, _, colour in CHARACTERS}, **faces),
                click()]),
            music(),
        ]})


def document_of(about, parts):
    return dict({"about": about}, **parts)


# --- the level select

def level_button():
    """One level's button: its progress picture, the district's name over the card's lower
    band, the click on its own object. The game sets its key, dependencies, scene names and
    place in the grid from the level table."""
    return obj("botao_fase", comps=[
        rect(CENTRE, CENTRE, (0.5, 0.5), (0, 0), (250, 156)),
        comp("RawImage", texture="fase_bloqueada", color=WHITE, raycastTarget=True),
        comp("Button"),
        comp("botaoFASE", fase="", botao=".", raw=".", bloqueio=True,
             texturas=["fase_bloqueada", "fase_aberta", "fase_1estrela", "fase_2estrelas", "fase_3estrelas"]),
        click(),
    ], children=[
        # Within the card's band with a margin all round; a long name shrinks to one line.
        ui("nome", rect((0, 0.03), (1, 0.31), (0.5, 0.5), (0, 0), (-16, 0)),
           comp("Text", text="", fontSize=24, minFontSize=14, bold=True, color=WHITE, raycastTarget=False)),
    ])


def select_level():
    return document_of("The level select: one button per level of the level table (added into \"fases\" by the "
                       "game), back to the character select, and the balloon that says which levels to win first.", {
        "templates": [level_button()],
        "objects": [
            camera([0.08, 0.2, 0.3, 1]),
            canvas(
                picture("fundo", "selecao_fases_fundo", rect(*FULL)),
                ui("titulo", at((0.5, 1), (0, -55), (900, 80), 1),
                   comp("Text", text="ESCOLHA O BAIRRO", fontSize=54, bold=True, color=WHITE, outline=OUTLINE,
                        raycastTarget=False)),
                ui("fases", rect((0.03, 0.04), (0.97, 0.84), (0.5, 0.5), (0, 0), (0, 0), 1)),
                button("voltar", "botao_voltar", at((0, 1), (150, -55), (240, 80), 2)),
                ui("balao", at((0.5, 0.5), (0, 20), (560, 350), 3),
                   comp("RawImage", texture="balao", color=CLEAR, raycastTarget=False), children=[
                       ui("aviso", rect((0.08, 0.22), (0.92, 0.92), (0.5, 0.5), (0, 0), (0, 0)),
                          comp("Text", text="", fontSize=30, minFontSize=20, bold=True, color=[0.15, 0.08, 0.2, 0],
                               raycastTarget=False))]),
                # Beside the title: the cards fill the rest of the screen.
                *loading(4, LOADING_TOP_RIGHT)),
            obj("balao_aviso", comps=[comp("balao_aviso", cor=CLEAR, cor2=[0.15, 0.08, 0.2, 0], balao="Canvas/balao",
                                           aviso="Canvas/balao/aviso")]),
            obj("tela", comps=[
                comp("cameraSELECTfase", cor=WHITE, carregando="Canvas/carregando", loading="Canvas/loading", tempo=0,
                     voltar="Canvas/voltar", musica="musica"),
                click()]),
            music(),
        ]})


def documents():
    """(file under data/, document) for every screen."""
    yield "scenes/slogan.json", slogan()
    yield "scenes/aviso.json", aviso()
    yield "scenes/inicio.json", menu(False)
    yield "scenes/inicioINTRO.json", menu(True)
    yield "scenes/selectPERSON.json", select_person()
    yield "scenes/selectFASE.json", select_level()
