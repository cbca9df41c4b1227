"""The level template (data/templates/level.json), shared by every level and character.

It holds the runner with its lane points and sounds, the cameras, the light, the track
spawner, the level controller with its screen, and the templates every district uses: the
item, the pickup effects, the açaí sign, the vulture and the sound objects. A district file
(the row's include) brings the street: trecho_inicio (the runway the runner starts on,
z -10..30), trecho0..trecho9 and trecho_final, each 30 long from its origin along +z.
"""

import rules
from common import obj, mesh, comp, rect, ui
from overlays import pause_screen

SOUNDS = ["dano_alto", "dano_baixo", "batida", "pulo", "derrapada", "derrota", "vitoria"]
ITEM_MODELS = [("manga", "modelo_manga"), ("pilula", "modelo_pilula"), ("latinha", "modelo_latinha"),
               ("celular", "modelo_celular")]
ITEM_COLOURS = {"manga": (1, 0.6, 0.1, 1), "pilula": (0.4, 0.6, 1, 1), "latinha": (0.9, 0.2, 0.2, 1),
                "celular": (0.3, 0.9, 1, 1)}
START_Z = 6  # where the runner and its lane points start
OUTLINE = [0.06, 0.03, 0.1, 1]  # round a text over the moving scene
# The arrows in the level's corners, left, right, up and down: their picture, corner and offset.
ARROWS = [("seta_esquerda", (0, 0), (30, 30)), ("seta_direita", (1, 0), (-30, 30)),
          ("seta_cima", (1, 0), (-30, 160)), ("seta_baixo", (0, 0), (30, 160))]


def sound_template(clip, life=2.0, volume=1.0):
    return obj("som_" + clip, comps=[comp("AudioSource", clip=clip, playOnAwake=True, removeAfter=life,
                                          volume=volume)])


def effect(name, clip, colour):
    """A pickup burst: a sound and a puff of particles that remove themselves."""
    return obj(name, comps=[
        comp("AudioSource", clip=clip, playOnAwake=True, removeAfter=1.2),
        comp("ParticleEmitter", emitting=True, rate=60, lifetime=0.5, speed=2.5, size=0.15, color=list(colour)),
        comp("autoDESTROYdano"),
    ])


def templates():
    t = [sound_template(s) for s in SOUNDS]
    for key, model in ITEM_MODELS:
        t.append(effect("efeito_" + key, "pegar", ITEM_COLOURS[key]))
    t.append(effect("efeito_acai", "acai", (0.45, 0.1, 0.55, 1)))
    # The collectible: all four models, manga shows the one of the stored character.
    t.append(obj("item", comps=[
        comp("manga", rotacao=120, obj=[None] + ["efeito_" + k for k, _ in ITEM_MODELS], objManga="./manga",
             objPilula="./pilula", objLatinha="./latinha", objCelular="./celular"),
    ], children=[{"use": m, "name": k, "position": [0, 0.8, 0], "active": False} for k, m in ITEM_MODELS]))
    # The açaí sign: a purple board on a pole; pivo is the point the runner must jump at.
    t.append(obj("placa_acai", comps=[comp("placaAÇAÍ", pivo="./pivo", obj="efeito_acai", dir=True)], children=[
        mesh("poste", "cylinder", (0.35, 0.35, 0.38, 1), (1.3, 1.4, 0), (0.1, 2.8, 0.1)),
        mesh("braco", "box", (0.35, 0.35, 0.38, 1), (0.65, 2.75, 0), (1.3, 0.06, 0.06)),
        obj("pivo", (0, 1.5, 0), children=[
            mesh("tabua", "box", (0.42, 0.08, 0.5, 1), (0, 1.05, 0), (1.4, 0.7, 0.08)),
            mesh("tigela", "sphere", (0.3, 0.05, 0.35, 1), (0, 1.05, 0.06), (0.45, 0.3, 0.05)),
            mesh("borda", "box", (0.95, 0.85, 0.2, 1), (0, 1.42, 0), (1.45, 0.06, 0.09)),
        ]),
    ]))
    # The vulture that stands by the street and flies off when the runner comes near.
    black = (0.08, 0.08, 0.09, 1)
    t.append(obj("urubu", comps=[comp("urubo"), comp("Animation", library="urubu", defaultClip="parado")],
                 children=[
                     mesh("corpo", "sphere", black, (0, 0.45, 0), (0.35, 0.4, 0.6)),
                     obj("cabeca", (0, 0.75, 0.25), children=[
                         mesh("pele", "sphere", (0.35, 0.3, 0.3, 1), (0, 0, 0), (0.16, 0.16, 0.18)),
                         mesh("bico", "box", (0.8, 0.75, 0.6, 1), (0, -0.02, 0.12), (0.05, 0.05, 0.1)),
                     ]),
                     obj("asaE", (-0.17, 0.55, 0), children=[
                         mesh("pena", "box", black, (-0.3, 0, -0.05), (0.6, 0.04, 0.4))]),
                     obj("asaD", (0.17, 0.55, 0), children=[
                         mesh("pena", "box", black, (0.3, 0, -0.05), (0.6, 0.04, 0.4))]),
                     mesh("pernas", "box", (0.6, 0.6, 0.55, 1), (0, 0.12, 0), (0.15, 0.24, 0.05)),
                 ]))
    return t


def runner():
    return obj("jogador", ("${faixa2_x}", 0, START_Z), comps=[
        comp("player", seta="Canvas/toque", objSOM=["som_" + s for s in SOUNDS], pontos="${pontos}",
             tipo_FASE_3corredores="${tres_faixas}", fase_final="${fase_final}", atv_biba="${atv_biba}"),
        # Steered across by its behaviour: the physics only lifts it and lets it fall.
        comp("RigidBody", mass=1, useGravity=True, verticalOnly=True),
        comp("CapsuleCollider", center=[0, 0.9, 0], radius=0.4, height=1.8),
        comp("Animation", library="runner", defaultClip="correndo"),
    ], children=[
        {"use": "corpo${character}", "name": "corpo"},
        obj("poeira", (0, 0.05, -0.3), comps=[
            comp("ParticleEmitter", emitting=True, rate=25, lifetime=0.5, speed=0.8, size=0.2,
                 color=[0.75, 0.65, 0.5, 0.7]),
            comp("rastro", lol="."),
        ]),
    ])


def hint():
    """The first-run hint in a band under the counter, over the sky and not the street, under the
    opening cover: the gesture for fingers, the keys for a keyboard (the hint shows the one the
    game is played with), the picture on the left and its words beside it."""
    full = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    white = [1, 1, 1, 1]

    def way(name, picture, width, text):
        return ui(name, rect(*full), children=[
            ui("imagem", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (width, 90)),
               comp("Image", sprite=picture, color=white, raycastTarget=False)),
            ui("texto", rect((0, 0), (1, 1), (1, 0.5), (-14, 0), (-width - 40, 0)),
               comp("Text", text=text, fontSize=30, bold=True, color=white, raycastTarget=False)),
        ])

    return ui("dica", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -84), (600, 112), 7),
              comp("Image", sprite="", color=[0.05, 0.03, 0.1, 0.6], raycastTarget=False),
              comp("dica", toque="Canvas/dica/dedo", teclas="Canvas/dica/teclado"), children=[
                  way("dedo", "dica_deslize", 180, "Deslize para desviar"),
                  way("teclado", "dica_teclas", 270, "A/D, espaço, S"),
              ])


def canvas():
    full = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    clear = [1, 1, 1, 0]
    controls = []
    for i, (name, amin, pos) in enumerate(ARROWS):
        controls.append(ui(name, rect(amin, amin, amin, pos, (110, 110), 1),
                           comp("Image", sprite=name, color=clear, raycastTarget=False)))
    star = lambda n, x, y: ui("estrela%d" % n, rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, y), (150, 150), 4),
                              comp("RawImage", texture="estrela", color=[1, 1, 1, 1], raycastTarget=False),
                              comp("Animation", library="ui", defaultClip="estrela"), comp("estrela", cor=[1, 1, 1, 1], imagem="."), active=False)
    return obj("Canvas", comps=[rect(*full)], children=[
        # The swipe field: a transparent raycast target under everything else. The arrows over
        # it are drawn only: a tap on one reaches the field, which takes it as that swipe.
        ui("toque", rect(*full, order=0), comp("Image", color=clear, raycastTarget=True),
           comp("FixedTouchField", setas=["Canvas/" + name for name, _, _ in ARROWS])),
        # The counter and the defeat caption stand over the moving street: a dark outline keeps
        # every character's colour readable on the sky and the sunset.
        ui("texto", rect((0, 1), (0, 1), (0, 1), (30, -20), (700, 60), 2),
           comp("Text", text="", fontSize=40, minFontSize=28, align="left", bold=True, color=[1, 1, 1, 1],
                outline=OUTLINE, raycastTarget=False)),
        ui("vida", rect((1, 1), (1, 1), (1, 1), (-30, -20), (200, 64), 2),
           comp("RawImage", texture="vida3", color=clear, raycastTarget=False)),
        # For fingers: the game's pause (P or Escape on a keyboard).
        ui("pausa", rect((1, 1), (1, 1), (1, 1), (-36, -96), (76, 76), 2),
           comp("Image", sprite="botao_pausa", color=[1, 1, 1, 0.85], raycastTarget=True), comp("Button")),
        *controls,
        ui("vitoria", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 190), (640, 160), 3),
           comp("Image", sprite="vitoria", color=clear, raycastTarget=False)),
        ui("derrota", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 190), (640, 160), 3),
           comp("Image", sprite="derrota", color=clear, raycastTarget=False)),
        star(1, -180, 10), star(2, 0, 40), star(3, 180, 10),
        ui("deveu", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 30), (800, 120), 4),
           comp("Text", text="DEVEU!", fontSize=56, bold=True, color=[0.95, 0.25, 0.15, 1], outline=OUTLINE,
                raycastTarget=False),
           comp("Animation", library="ui", defaultClip="derrota"), comp("deveu", cor=[0.95, 0.25, 0.15, 1], texto="."), active=False),
        # The result's figures: the items against the target, the time, the level's best.
        ui("resultado", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -103), (800, 82), 4),
           comp("Image", sprite="", color=[0.05, 0.03, 0.1, 0.7], raycastTarget=False),
           comp("resultado", FASE="${FASE}", objetivo="${objetivo}", texto="Canvas/resultado/texto", painel="."),
           children=[ui("texto", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-24, -8)),
                        comp("Text", text="", fontSize=28, bold=True, color=[1, 1, 1, 1], raycastTarget=False))]),
        ui("botaoREINICIAR", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-190, -200), (320, 110), 5),
           comp("Image", sprite="botao_reiniciar", color=clear, raycastTarget=True), comp("Button")),
        ui(rules.CONTINUE_BUTTON, rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (190, -200), (320, 110), 5),
           comp("Image", sprite="botao_continuar", color=clear, raycastTarget=True), comp("Button")),
        ui("aviso_boto", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (1000, 200), 6),
           comp("Image", color=[0, 0, 0, 0], raycastTarget=False)),
        ui("texto_aviso_boto", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (960, 180), 7),
           comp("Text", text="", fontSize=40, minFontSize=28, bold=True, color=clear, raycastTarget=False)),
        hint(),
        ui("capa", rect(*full, order=8), comp("Image", sprite="capa", color=[1, 1, 1, 1], raycastTarget=False)),
        # At the bottom, between the arrows in the corners.
        ui("carregando", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 24), (280, 80), 9),
           comp("Image", sprite="carregando", color=[1, 1, 1, 1], raycastTarget=False)),
    ])


def controller():
    return obj("controle_fase", comps=[
        comp("fase", FASE="${FASE}", imagem="Canvas/capa", loading="Canvas/carregando", cor=[1, 1, 1, 1],
             texto="Canvas/texto", objetivo="${objetivo}", cam1="camera/Main Camera", cam2="camera/camera_resultado",
             corVITORIA=[1, 1, 1, 0], corDERROTA=[1, 1, 1, 0], corTEXTO1=[1, 0.78, 0.15, 1],
             corTEXTO2=[0.55, 0.8, 1, 1], corTEXTO3=[1, 0.55, 0.85, 1], corTEXTO4=[0.45, 1, 0.55, 1],
             corVIDA=[1, 1, 1, 0], vitoria="Canvas/vitoria", derrota="Canvas/derrota", tempoVITORIA=0,
             estrela1="Canvas/estrela1", estrela2="Canvas/estrela2", estrela3="Canvas/estrela3",
             corBOTOES=[1, 1, 1, 0], botaoREINICIAR="Canvas/botaoREINICIAR",
             botaoCONTINUAR="Canvas/" + rules.CONTINUE_BUTTON, imagemBOTAO="Canvas/botaoREINICIAR",
             imagemBOTAO2="Canvas/" + rules.CONTINUE_BUTTON, tempo2=0, tempo3=0,
             deveu="Canvas/deveu", vida="Canvas/vida", vida1="vida1", vida2="vida2", vida3="vida3",
             botoes_de_controle=["Canvas/" + name for name, _, _ in ARROWS],
             musica="musica", fase_final="${fase_final}", num_fase1="${num_fase1}", fase_negao="${scene1}",
             fase_doida="${scene2}", fase_biba="${scene3}", fase_malaco="${scene4}", ultima_fase="${ultima_fase}",
             cor_aviso_boto=[0, 0, 0, 0], cor_aviso_boto2=[1, 1, 1, 0], aviso_boto="Canvas/aviso_boto",
             texto_aviso_boto="Canvas/texto_aviso_boto"),
        comp("AudioSource", clip="click"),
    ])


def document():
    objects = [
        obj("Luz", rot=(50, -35, 0), comps=[comp("Light", lightType="directional", intensity=1.2,
                                                 color=[1, 0.96, 0.88, 1]), comp("sol")]),
        *[obj("faixa%d" % n, ("${faixa%d_x}" % n, 0, START_Z), comps=[comp("andando")]) for n in (1, 2, 3)],
        # The cameras follow the runner, which keeps to its lane point and so moves forward
        # evenly every frame: they are drawn as the rules put them, with no smoothing.
        obj("camera", ("${faixa2_x}", 0, START_Z), comps=[comp("receber_localizacao", pivo="jogador")], children=[
            obj("Main Camera", "${camera_pos}", "${camera_rot}", comps=[
                comp("Camera", fieldOfView=60, near=0.1, far=120, background="${ceu}", fogStart="${neblina}",
                     fogEnd="${neblina_fim}", subject="jogador")]),
            obj("camera_resultado", (1.0, 1.8, 4.4), (8, 203, 0), comps=[
                comp("Camera", fieldOfView=55, near=0.1, far=120, background="${ceu}", fogStart="${neblina}",
                     fogEnd="${neblina_fim}", subject="jogador")]),
        ]),
        # Far below the street: a runner who drops off the end of the laid street (a slow
        # player outruns the street's clean-up after a few minutes) lands in a hole and loses,
        # instead of falling for ever in a run that never ends.
        obj(rules.HOLE, (0, -40, 3000), comps=[comp("BoxCollider", size=[400, 4, 6400])]),
        obj("pista", comps=[comp("instanciarPLANO", tempo=0,
                                 obstaculo=["trecho%d" % i for i in range(10)] + ["trecho_final"])]),
        {"use": "trecho_inicio", "name": "rua_inicial"},
        obj("musica", comps=[comp("AudioSource", clip="${trilha}", loop=True, playOnAwake=True, volume=0)]),
        controller(),
        canvas(),
        pause_screen(level=True, button="Canvas/pausa"),
    ]
    return {
        "about": "The level scene shared by every level and character; the district brings the street.",
        # The runner comes after the character's own variables (personagemN.json), which
        # level.json cannot read itself: a file is filled in before its includes are read.
        "include": ["templates/comuns.json", "characters/characters.json", "characters/personagem${character}.json",
                    "characters/corredor.json"],
        # The chase levels pull the camera back and up, so the snake behind the runner shows.
        "vars": {"objetivo": 80, "trilha": "musica_fase", "camera_pos": [0, 3.4, -5.8], "camera_rot": [16, 0, 0],
                 "tres_faixas": False, "fase_final": False, "num_fase1": False, "ultima_fase": False,
                 "pontos": [None, "faixa1", "faixa2"], "faixa1_x": -1.5, "faixa2_x": 1.5, "faixa3_x": 4.5,
                 "ceu": [0.72, 0.84, 0.95, 1], "neblina": 16, "neblina_fim": 55},
        "objects": objects,
    }


def shared_document():
    """The templates every level scene has, in a file of their own so that a scene that shows a
    district without being a level (the showcase) can have them too."""
    return {"about": "The templates of every level scene: the item, the pickup effects, the açaí sign, the vulture "
                     "and the sound objects; included by templates/level.json.", "templates": templates()}


def runner_document():
    return {"about": "The runner of every level scene, included by templates/level.json after the "
                     "character's variables.", "objects": [runner()]}


def character_vars(n):
    # Biba alternates among three running clips.
    return {"about": "Variables of character %d for the level scenes." % n, "vars": {"atv_biba": n == 3}}
