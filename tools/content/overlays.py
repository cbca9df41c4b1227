"""What several scenes lay over their own screen: the game's pause screen (every level, the
logo screens, the endings and the showcase) and the skip of a screen already seen through
(the logo screens, the endings and the showcase).

Each is a top-level object of its own with a full-screen rectangle; top-level UI draws in
scene order, so a scene lists the skip after its canvas and the pause last, over everything.
"""

from common import obj, comp, rect, ui

FULL = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
CENTRE = (0.5, 0.5)
WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]


def at(anchor, pos, size, order=0):
    return rect(anchor, anchor, (0.5, 0.5), pos, size, order)


def _button(name, sprite, r):
    return ui(name, r, comp("Image", sprite=sprite, color=WHITE, raycastTarget=True), comp("Button"))


def _switch(name, texture, r):
    return ui(name, r, comp("RawImage", texture=texture, color=WHITE, raycastTarget=True), comp("Button"))


def pause_screen(level=False, music="musica", button=None):
    """The pause: hidden until P, Escape or the level's pause button (the path `button`) stops
    the game. A level's has REINICIAR and MENU beside CONTINUAR; every one has the sound and
    music switches. The dimmed backdrop takes every tap, so none reaches the game under it."""
    root = "pausa"
    screen = root + "/tela"
    if level:
        buttons = [_button("continuar", "botao_continuar", at(CENTRE, (0, 45), (360, 124), 1)),
                   _button("reiniciar", "botao_reiniciar", at(CENTRE, (-190, -95), (340, 117), 1)),
                   _button("menu", "botao_menu", at(CENTRE, (190, -95), (340, 117), 1))]
        switches_y = -235
    else:
        buttons = [_button("continuar", "botao_continuar", at(CENTRE, (0, 0), (360, 124), 1))]
        switches_y = -160
    switches = [_switch("som", "som_ligado", at(CENTRE, (-75, switches_y), (112, 112), 1)),
                _switch("musica", "musica_ligada", at(CENTRE, (75, switches_y), (112, 112), 1))]
    fields = dict(tela=screen, continuar=screen + "/continuar", som=screen + "/som", musica=screen + "/musica",
                  imgSOM=screen + "/som", texturasSOM=["som_desligado", "som_ligado"], imgMUSICA=screen + "/musica",
                  texturasMUSICA=["musica_desligada", "musica_ligada"])
    if level:
        fields.update(reiniciar=screen + "/reiniciar", menu=screen + "/menu")
    if button:
        fields["botaoPAUSA"] = button
    if music:
        fields["trilha"] = music
    return obj(root, comps=[rect(*FULL), comp("pausa", **fields), comp("AudioSource", clip="click")], children=[
        ui("tela", rect(*FULL), comp("Image", sprite="", color=[0.04, 0.02, 0.07, 0.72], raycastTarget=True),
           active=False, children=[
               ui("titulo", at(CENTRE, (0, 205 if level else 165), (600, 150), 1),
                  comp("Image", sprite="pausado", color=WHITE, raycastTarget=False)),
               *buttons, *switches])])


def skip(to, requires=""):
    """The way past a screen seen through before (the game stores that it ran to its own end):
    a tap anywhere or the space key loads `to`, once "PULAR" shows, a second in; the first
    viewing has none. `requires`: a stored setting that must read 2 for the skip to be offered
    (empty: none)."""
    return obj("pular", comps=[
        rect(*FULL),
        comp("Image", sprite="", color=CLEAR, raycastTarget=False),
        comp("pular", destino=to, requer=requires, texto="pular/fundo/texto", fundo="pular/fundo"),
    ], children=[
        # Dark behind white, so the word reads over any picture.
        ui("fundo", rect((1, 0), (1, 0), (1, 0), (-28, 28), (230, 72), 1),
           comp("Image", sprite="", color=[0.05, 0.03, 0.1, 0], raycastTarget=False), children=[
               ui("texto", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                  comp("Text", text="PULAR »", fontSize=40, bold=True, color=CLEAR, raycastTarget=False))]),
    ])
