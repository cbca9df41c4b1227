"""The snake chase of the later levels (data/templates/perseguicao.json), which the game adds to a
level whose kind is not plain.

The snake's body, corpo_cobra, follows close behind the runner on a rig that goes with it. In
each attack cycle it draws back toward its strike position pos_cobra, 20 units behind; it
leaves a warning on the lane it will strike (a red stripe on the street ahead, gone after five
seconds), and a striking snake rises in that lane 43 units ahead of the body, lunges two
seconds later and slides on toward the runner; a runner still in that lane is caught (the
caught figure "morto" shows in the snake's jaws) and the run stops. Then the body comes back.

The warnings and striking snakes are copied at world x 0, unrotated: each template carries
its lane's x itself (${faixaN_x}). A striking snake faces the runner: its model, in the
lane, turns half round under the root that runs it.
"""

import rules
from common import obj, comp, mesh
from creatures import head, segment, snake, STEP
from animations import SNAKE_SEGMENTS
from level import START_Z

LANES = (1, 2, 3)

# The body's clock as the game runs it (data/rules.json): a cycle lasts intervalo + 16 s, its
# striking snake comes out 7 s after the calm and catches a runner in its lane from 1.9 s to 3 s
# after that (the warning goes up 5 s before the snake comes out).
CYCLE_AFTER_CALM = rules.rule("corpo_cobra", "cycle_after")
STRIKE_AFTER_CALM = rules.rule("corpo_cobra", "strike_after")
CATCH_FROM, HOLD_UNTIL = rules.rule("cobra_atacando", "catch_from"), rules.rule("cobra_atacando", "hold_until")
RUN_SPEED = rules.RUN_SPEED  # the runner, units per second
START_GATE = rules.START_GATE  # seconds a level entered fresh holds the runner at the start
SEGMENT = rules.SEGMENT_LENGTH  # the spawner lays a segment every 30 units
# Four segments to a cycle, so that every strike falls at the same place of whatever segment
# is under the runner then: the layouts keep that stretch, the strike ground, open enough to
# leave the struck lane. A hair under the exact 5.82 s: a cycle ends in the frame after its
# time is up, which lengthens it.
SEGMENTS_PER_CYCLE = 4
INTERVALO = round(SEGMENTS_PER_CYCLE * SEGMENT / RUN_SPEED - CYCLE_AFTER_CALM, 1)


def strike_ground():
    """Where in a segment a strike may catch the runner, (from, to), to past the segment's end
    when it runs into the next one: from the catch in a level entered fresh to the end of the
    hold in one entered with its start gate already open (after another level), which runs a
    second ahead."""
    catch = START_Z + RUN_SPEED * (INTERVALO + STRIKE_AFTER_CALM + CATCH_FROM - START_GATE)
    hold = RUN_SPEED * (HOLD_UNTIL - CATCH_FROM)
    lo = catch % SEGMENT
    return lo, lo + RUN_SPEED * START_GATE + hold


def tuning():
    """What the chase is tuned to, as data/tuning.json records it for the tests that hold it
    against the game's rules and its play."""
    lo, hi = strike_ground()
    return {"intervalo": INTERVALO, "segments_per_cycle": SEGMENTS_PER_CYCLE, "start_z": START_Z,
            "strike_ground": [round(lo, 3), round(hi, 3)]}
RIG_BEHIND = -5  # where the body rests, from the runner
STRIKE_BEHIND = -20  # pos_cobra: the body rests 15 units ahead of it
WARNING = (0.95, 0.12, 0.1, 0.55)


def warning(lane):
    """The stripe along the lane that the next strike takes, ahead of the runner."""
    x = "${faixa%d_x}" % lane
    # In short pieces: the window fogs a shape by its corners, and one long stripe would take
    # the haze of its far end.
    stripe = obj(rules.LANE_WARNING, (x, 0.04, 20), children=[
        obj("trecho%d" % i, (0, 0, 2.5 + 5 * i), scale=(2.4, 0.02, 4.2), comps=[
            comp("MeshRenderer", mesh="box", color=list(WARNING))]) for i in range(10)])
    signs = [obj("placa%d" % i, (x, 0, 25 + 18 * i), children=[
        mesh("poste", "cylinder", (0.2, 0.2, 0.2, 1), (0, 0.8, 0), (0.08, 1.6, 0.08)),
        mesh("sinal", "cone", (1, 0.2, 0.1, 1), (0, 1.9, 0), (0.7, 0.6, 0.1), rot=(0, 0, 180)),
    ]) for i in range(3)]
    return obj("aviso_faixa%d" % lane, comps=[comp("autoDESTROY", tempo=0)], children=[stripe, *signs])


def caught():
    """A runner's legs kicking out of the snake's jaws."""
    skin = (0.62, 0.42, 0.28, 1)
    return obj("morto", (0, 0.55, 1.4), active=False, children=[
        mesh("pernaE", "capsule", (0.1, 0.25, 0.7, 1), (-0.12, 0, 0.4), (0.16, 0.4, 0.16), rot=(80, 0, 10)),
        mesh("pernaD", "capsule", (0.1, 0.25, 0.7, 1), (0.12, 0, 0.45), (0.16, 0.4, 0.16), rot=(70, 0, -10)),
        mesh("peE", "box", (0.95, 0.95, 0.95, 1), (-0.14, 0.15, 0.85), (0.16, 0.28, 0.1)),
        mesh("peD", "box", (0.95, 0.95, 0.95, 1), (0.14, 0.1, 0.9), (0.16, 0.28, 0.1)),
        mesh("mao", "sphere", skin, (0.3, -0.1, 0.2), (0.12, 0.12, 0.12)),
    ])


def striking(lane):
    """A striking snake in its lane. The root runs it; its model, turned to face the runner,
    carries the animation and the caught figure."""
    # Reared up out of its hole, the tail still under the street.
    model = obj("modelo", ("${faixa%d_x}" % lane, -0.4, 0), (-18, 180, 0), scale=(2.1, 2.1, 2.1), comps=[
        comp("Animation", library="cobra", defaultClip="cobra_ataque"),
        comp("AudioSource", clip="sibilo", playOnAwake=True)],
        children=[head()] + [segment(k) for k in range(1, SNAKE_SEGMENTS + 1)] + [
            # Rising out of the street: the rest of it is below.
            mesh("toca", "hole", (0.08, 0.07, 0.06, 1), (0, 0.02, -STEP * 2), (2.6, 1, 2.6))])
    model["children"][0]["children"].append(caught())  # in the head's jaws
    return obj("cobra_faixa%d" % lane, comps=[comp("cobra_atacando", tempo=0, anim="./modelo",
                                                  morto="./modelo/cabeca/morto", dir=lane)], children=[model])


def tongue():
    """The tongue flicking on its own clip: the second animation, frozen by the swallow."""
    return obj("lingua", (0, 0.45, 1.5), comps=[comp("Animation", library="lingua", defaultClip="lingua")], children=[
        mesh("ponta", "box", (0.85, 0.1, 0.2, 1), (0, 0, 0.2), (0.07, 0.02, 0.45))])


def body():
    wall = obj(rules.SNAKE_WALL, (0, 1.0, 1.0), comps=[comp("BoxCollider", center=[0, 0, 0], size=[1.2, 1.4, 1.4])])
    return snake("corpo_cobra", (0, 0, RIG_BEHIND), scale=1.6, clip="cobra_andando", comps=[
        comp("corpo_cobra", anim2="perseguicao/corpo_cobra/lingua", tempo2=0, pos_2="perseguicao/pos_cobra",
             cobra1="cobra_faixa1", cobra2="cobra_faixa2", cobra3="cobra_faixa3",
             # The warnings pair crosswise with the strikes: the first warns the third lane.
             ind_cobra1="aviso_faixa3", ind_cobra2="aviso_faixa2", ind_cobra3="aviso_faixa1",
             intervalo=INTERVALO, fase_final2=True)], children=[tongue(), wall])


def document():
    rig = obj("perseguicao", ("${faixa2_x}", 0, 6), comps=[comp("receber_localizacao", pivo="jogador")], children=[
        obj("pos_cobra", (0, 0, STRIKE_BEHIND)),
        body(),
    ])
    # Body parts' paths are from the scene's top: the rig is a top-level object.
    return {"about": "The snake chase a level of the chase kinds gets: the body behind the runner, its lane "
                     "warnings and its striking snakes.",
            "templates": [warning(n) for n in LANES] + [striking(n) for n in LANES],
            "objects": [rig]}


def finale(centre, length):
    """The last level's finale, carried by its closing segment (which the spawner lays once the
    target is reached, so the director's clock counts from then): the giant snake comes down
    the street at the runner from beyond the segment's end, the river dolphin swims along the
    bank to the spot where it becomes the man in white. centre: the street's middle in x;
    length: the segment's length."""
    from creatures import dolphin, man_in_white
    giant = snake("cobra_gigante", (centre, 0, length + 25), (0, 180, 0), scale=4.0, clip="cobra_andando",
                  active=False)
    return [
        giant,
        dolphin("boto_peixe", (centre - 9.5, -0.8, 4), (0, 0, 0)),
        man_in_white("boto_homem", (centre - 7.5, 0, 38), (0, 120, 0), active=False),
        obj("diretor", comps=[comp("instaciar_ulmacobra", tempo=0, limite=3, cobra="~/cobra_gigante",
                                   boto_homem="~/boto_homem", boto_peixe="~/boto_peixe")]),
    ]
