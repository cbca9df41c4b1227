"""The clip libraries (data/animations/*.json): the runner's body, the UI, the vulture and the snakes.

A clip is a length, whether it loops, and tracks; a track names a part by its path below the
animated object ("" is the object itself) and lists keys: a time and any of pos, rot (Euler
degrees) and scale. Between keys the engine interpolates; a track of one key holds a pose.
"""

import math

RUNNER_PARTS = "corpo/tronco", "corpo/cabeca", "corpo/bracoE", "corpo/bracoD", "corpo/pernaE", "corpo/pernaD"


def key(t, pos=None, rot=None, scale=None):
    k = {"t": t}
    if pos is not None:
        k["pos"] = [float(v) for v in pos]
    if rot is not None:
        k["rot"] = list(rot)
    if scale is not None:
        k["scale"] = list(scale)
    return k


def turns(part, *keys):
    """A track of turns only: keys are (t, (x, y, z))."""
    return {"part": part, "keys": [key(t, rot=r) for t, r in keys]}


def scales(part, *keys):
    return {"part": part, "keys": [key(t, scale=s) for t, s in keys]}


def moves(part, *keys):
    """A track that places and turns: keys are (t, (x, y, z), (rx, ry, rz))."""
    return {"part": part, "keys": [key(t, pos=p, rot=r) for t, p, r in keys]}


def clip(length, loop, *tracks):
    return {"length": length, "loop": loop, "tracks": list(tracks)}


def quarters(period):
    """The key times of a stride: start, both foot falls and the passes between them."""
    return [0, round(period / 4, 3), round(period / 2, 3), round(3 * period / 4, 3), period]


def stride(part, period, angle):
    """A limb swinging about x: back, through the middle, forward and back again."""
    return turns(part, *zip(quarters(period), [(-angle, 0, 0), (0, 0, 0), (angle, 0, 0), (0, 0, 0), (-angle, 0, 0)]))


def bob(period, rise, sway=0):
    """The body rising at each foot fall (twice a stride), rolling sway degrees to each side."""
    rolls = [(0, 0, sway), (0, 0, 0), (0, 0, -sway), (0, 0, 0), (0, 0, sway)]
    heights = [0, rise, 0, rise, 0]
    return moves("corpo", *[(t, (0, h, 0), r) for t, h, r in zip(quarters(period), heights, rolls)])


def nod(period):
    return turns("corpo/cabeca", *zip(quarters(period), [(-4, 0, 0), (2, 0, 0), (-4, 0, 0), (2, 0, 0), (-4, 0, 0)]))


def twist(period, lean):
    """The torso leaning forward and turning with the shoulders, once each way per stride."""
    return turns("corpo/tronco", (0, (lean, 5, 0)), (period / 2, (lean, -5, 0)), (period, (lean, 5, 0)))


def hold(part, rot):
    return turns(part, (0, rot))


def lane_change(sign):
    """A hop to one side: the body tilts into the turn, the outer arm flung out."""
    return clip(0.5, False,
                moves("corpo", (0, (0, 0, 0), (0, 0, 0)), (0.15, (0, 0.08, 0), (0, 12 * sign, -20 * sign)),
                      (0.5, (0, 0, 0), (0, 0, 0))),
                hold("corpo/tronco", (8, 0, 0)),
                hold("corpo/cabeca", (0, 0, 0)),
                turns("corpo/bracoE", (0, (0, 0, 0)), (0.15, (0, 0, -50 if sign > 0 else -20)), (0.5, (0, 0, 0))),
                turns("corpo/bracoD", (0, (0, 0, 0)), (0.15, (0, 0, 20 if sign > 0 else 50)), (0.5, (0, 0, 0))),
                stride("corpo/pernaE", 0.5, 40),
                stride("corpo/pernaD", 0.5, -40))


def runner():
    clips = {
        "correndo": clip(0.5, True, bob(0.5, 0.06), twist(0.5, 8), nod(0.5),
                         stride("corpo/pernaE", 0.5, 40), stride("corpo/pernaD", 0.5, -40),
                         stride("corpo/bracoE", 0.5, -35), stride("corpo/bracoD", 0.5, 35)),
        # Biba's second run: both arms up over the head, waving.
        "correndo1": clip(0.5, True, bob(0.5, 0.07), twist(0.5, 4), nod(0.5),
                          stride("corpo/pernaE", 0.5, 40), stride("corpo/pernaD", 0.5, -40),
                          turns("corpo/bracoE", (0, (-165, 0, -15)), (0.25, (-150, 0, -30)), (0.5, (-165, 0, -15))),
                          turns("corpo/bracoD", (0, (-150, 0, 30)), (0.25, (-165, 0, 15)), (0.5, (-150, 0, 30)))),
        # Biba's third run: arms spread like wings, rolling from side to side.
        "correndo2": clip(0.6, True, bob(0.6, 0.07, 12), hold("corpo/tronco", (6, 0, 0)),
                          hold("corpo/cabeca", (0, 0, 0)),
                          turns("corpo/bracoE", (0, (0, 0, -80)), (0.3, (0, 0, -95)), (0.6, (0, 0, -80))),
                          turns("corpo/bracoD", (0, (0, 0, 95)), (0.3, (0, 0, 80)), (0.6, (0, 0, 95))),
                          stride("corpo/pernaE", 0.6, 40), stride("corpo/pernaD", 0.6, -40)),
        "pulando": clip(0.4, False,
                        moves("corpo", (0, (0, 0, 0), (0, 0, 0)), (0.12, (0, 0.1, 0), (-8, 0, 0)),
                              (0.4, (0, 0.1, 0), (-4, 0, 0))),
                        hold("corpo/tronco", (8, 0, 0)),
                        hold("corpo/cabeca", (-10, 0, 0)),
                        turns("corpo/pernaE", (0, (-20, 0, 0)), (0.12, (-75, 0, 0)), (0.4, (-60, 0, 0))),
                        turns("corpo/pernaD", (0, (20, 0, 0)), (0.12, (-15, 0, 0)), (0.4, (-10, 0, 0))),
                        turns("corpo/bracoE", (0, (0, 0, 0)), (0.12, (-160, 0, -20)), (0.4, (-150, 0, -25))),
                        turns("corpo/bracoD", (0, (0, 0, 0)), (0.12, (-130, 0, 25)), (0.4, (-140, 0, 30)))),
        "direita": lane_change(1),
        "esquerda": lane_change(-1),
        "derrapando": clip(0.8, False,
                           moves("corpo", (0, (0, 0, 0), (0, 0, 0)), (0.1, (0, -0.15, 0), (-60, 0, 0)),
                                 (0.65, (0, -0.15, 0), (-62, 0, 0)), (0.8, (0, 0, 0), (0, 0, 0))),
                           hold("corpo/tronco", (10, 0, 0)),
                           turns("corpo/cabeca", (0, (0, 0, 0)), (0.1, (35, 0, 0)), (0.8, (10, 0, 0))),
                           turns("corpo/pernaE", (0, (0, 0, 0)), (0.1, (-25, 0, 0)), (0.65, (-25, 0, 0)),
                                 (0.8, (0, 0, 0))),
                           turns("corpo/pernaD", (0, (0, 0, 0)), (0.1, (30, 0, 0)), (0.65, (30, 0, 0)),
                                 (0.8, (0, 0, 0))),
                           turns("corpo/bracoE", (0, (0, 0, 0)), (0.1, (-40, 0, -50)), (0.8, (0, 0, 0))),
                           turns("corpo/bracoD", (0, (0, 0, 0)), (0.1, (-40, 0, 50)), (0.8, (0, 0, 0)))),
        # Tripped by a low obstacle: pitched forward, arms thrown out.
        "danoBAIXO": clip(0.6, False,
                          moves("corpo", (0, (0, 0, 0), (0, 0, 0)), (0.15, (0, 0.05, 0), (35, 0, 8)),
                                (0.4, (0, 0, 0), (-5, 0, 0)), (0.6, (0, 0, 0), (0, 0, 0))),
                          hold("corpo/tronco", (8, 0, 0)),
                          turns("corpo/cabeca", (0, (0, 0, 0)), (0.15, (-25, 0, 0)), (0.6, (0, 0, 0))),
                          turns("corpo/pernaE", (0, (0, 0, 0)), (0.15, (45, 0, 0)), (0.6, (0, 0, 0))),
                          turns("corpo/pernaD", (0, (0, 0, 0)), (0.15, (-35, 0, 0)), (0.6, (0, 0, 0))),
                          turns("corpo/bracoE", (0, (0, 0, 0)), (0.15, (-120, 0, -40)), (0.6, (0, 0, 0))),
                          turns("corpo/bracoD", (0, (0, 0, 0)), (0.15, (-95, 0, 45)), (0.6, (0, 0, 0)))),
        # Hit high: thrown back.
        "danoALTO": clip(0.6, False,
                         moves("corpo", (0, (0, 0, 0), (0, 0, 0)), (0.12, (0, 0, -0.15), (-30, 0, -6)),
                               (0.6, (0, 0, 0), (0, 0, 0))),
                         hold("corpo/tronco", (0, 0, 0)),
                         turns("corpo/cabeca", (0, (0, 0, 0)), (0.12, (-30, 0, 10)), (0.6, (0, 0, 0))),
                         turns("corpo/pernaE", (0, (0, 0, 0)), (0.12, (-30, 0, 0)), (0.6, (0, 0, 0))),
                         turns("corpo/pernaD", (0, (0, 0, 0)), (0.12, (15, 0, 0)), (0.6, (0, 0, 0))),
                         turns("corpo/bracoE", (0, (0, 0, 0)), (0.12, (-60, 0, -70)), (0.6, (0, 0, 0))),
                         turns("corpo/bracoD", (0, (0, 0, 0)), (0.12, (-60, 0, 70)), (0.6, (0, 0, 0)))),
        # Into a wall: knocked flat on the back.
        "parede": clip(0.9, False,
                       moves("corpo", (0, (0, 0, 0), (0, 0, 0)), (0.15, (0, 0.3, -0.2), (-30, 0, 0)),
                             (0.5, (0, 0.1, -0.6), (-88, 0, 0)), (0.65, (0, 0.18, -0.65), (-80, 0, 0)),
                             (0.9, (0, 0.1, -0.7), (-88, 0, 0))),
                       hold("corpo/tronco", (0, 0, 0)),
                       turns("corpo/cabeca", (0, (0, 0, 0)), (0.5, (-20, 0, 0)), (0.9, (0, 15, 0))),
                       turns("corpo/pernaE", (0, (0, 0, 0)), (0.5, (-40, 0, -10)), (0.9, (-20, 0, -15))),
                       turns("corpo/pernaD", (0, (0, 0, 0)), (0.5, (-10, 0, 10)), (0.9, (-5, 0, 15))),
                       turns("corpo/bracoE", (0, (0, 0, 0)), (0.5, (-90, 0, -100)), (0.9, (-10, 0, -100))),
                       turns("corpo/bracoD", (0, (0, 0, 0)), (0.5, (-90, 0, 100)), (0.9, (-10, 0, 100)))),
        # Lying where the wall left it, breathing and shaking its head.
        "paredePARADO": clip(2.0, True,
                             moves("corpo", (0, (0, 0.1, -0.7), (-88, 0, 0)), (1, (0, 0.12, -0.7), (-88, 0, 0)),
                                   (2, (0, 0.1, -0.7), (-88, 0, 0))),
                             hold("corpo/tronco", (0, 0, 0)),
                             turns("corpo/cabeca", (0, (0, 15, 0)), (1, (0, -15, 0)), (2, (0, 15, 0))),
                             hold("corpo/pernaE", (-20, 0, -15)),
                             hold("corpo/pernaD", (-5, 0, 15)),
                             turns("corpo/bracoE", (0, (-10, 0, -100)), (1, (-10, 0, -95)), (2, (-10, 0, -100))),
                             turns("corpo/bracoD", (0, (-10, 0, 100)), (1, (-10, 0, 95)), (2, (-10, 0, 100)))),
    }
    # Standing on the character select's turntable: breathing, weight shifting, arms loose.
    clips["parado"] = clip(2.0, True,
                           moves("corpo", (0, (0, 0, 0), (0, 0, 2)), (1, (0, 0.02, 0), (0, 0, -2)), (2, (0, 0, 0), (0, 0, 2))),
                           turns("corpo/tronco", (0, (0, 0, 0)), (1, (-3, 0, 0)), (2, (0, 0, 0))),
                           turns("corpo/cabeca", (0, (0, -10, 0)), (1, (3, 10, 0)), (2, (0, -10, 0))),
                           turns("corpo/bracoE", (0, (-5, 0, -8)), (1, (5, 0, -12)), (2, (-5, 0, -8))),
                           turns("corpo/bracoD", (0, (5, 0, 8)), (1, (-5, 0, 12)), (2, (5, 0, 8))),
                           hold("corpo/pernaE", (0, 0, -4)),
                           hold("corpo/pernaD", (0, 0, 4)))
    # Climbing a rope hand over hand: the arms reach up in turn, the knees grip.
    clips["subindo"] = clip(0.8, True,
                            turns("corpo/bracoE", (0, (-170, 0, -10)), (0.4, (-120, 0, -15)), (0.8, (-170, 0, -10))),
                            turns("corpo/bracoD", (0, (-120, 0, 15)), (0.4, (-170, 0, 10)), (0.8, (-120, 0, 15))),
                            turns("corpo/pernaE", (0, (-50, 0, 0)), (0.4, (-20, 0, 0)), (0.8, (-50, 0, 0))),
                            turns("corpo/pernaD", (0, (-20, 0, 0)), (0.4, (-50, 0, 0)), (0.8, (-20, 0, 0))),
                            hold("corpo/tronco", (-5, 0, 0)),
                            hold("corpo/cabeca", (-25, 0, 0)))
    return {"about": "Clips of the runner's body: parts corpo and corpo/tronco, cabeca, bracoE, bracoD, pernaE, "
                     "pernaD. Limbs pivot at the shoulder or hip and hang down; a negative x turn swings them forward.",
            "clips": clips}


def ui():
    return {"about": "Clips of UI objects: the star's drop-in and the defeat caption's squash.", "clips": {
        "estrela": clip(0.05, False, {"part": "", "keys": [
            key(0, rot=(0, 0, 330), scale=(2.4, 2.4, 1)), key(0.03, rot=(0, 0, 0), scale=(0.85, 0.85, 1)),
            key(0.05, rot=(0, 0, 0), scale=(1, 1, 1))]}),
        "derrota": clip(0.15, False, scales("", (0, (1.8, 0.2, 1)), (0.08, (0.9, 1.15, 1)), (0.15, (1, 1, 1)))),
    }}


def urubu():
    return {"about": "Clips of the vulture: parts asaE, asaD (pivot at the shoulder, wing along -x / +x) and corpo.",
            "clips": {
                "voando": clip(0.5, True,
                               turns("asaE", (0, (0, 0, -35)), (0.25, (0, 0, 30)), (0.5, (0, 0, -35))),
                               turns("asaD", (0, (0, 0, 35)), (0.25, (0, 0, -30)), (0.5, (0, 0, 35))),
                               turns("corpo", (0, (-6, 0, 0)), (0.25, (4, 0, 0)), (0.5, (-6, 0, 0)))),
                # Standing: wings folded along the body, breathing.
                "parado": clip(2.0, True,
                               turns("asaE", (0, (0, 0, 65)), (1, (0, 0, 58)), (2, (0, 0, 65))),
                               turns("asaD", (0, (0, 0, -65)), (1, (0, 0, -58)), (2, (0, 0, -65))),
                               turns("corpo", (0, (0, 0, 0)), (1, (5, 0, 0)), (2, (0, 0, 0)))),
            }}


SNAKE_SEGMENTS = 6
SNAKE_PERIOD = 0.8


def slither():
    """A wave running down the body from the neck: each segment 0.9 rad behind the one before,
    the head turning against the wave so that it keeps looking ahead."""
    w = 2 * math.pi / SNAKE_PERIOD
    times = [i / 10 for i in range(9)]
    tracks = [turns("seg%d" % k, *[(t, (0, round(18 * math.sin(w * t - 0.9 * k), 2), 0)) for t in times])
              for k in range(1, SNAKE_SEGMENTS + 1)]
    tracks.append(turns("cabeca", *[(t, (0, round(-10 * math.sin(w * t + 0.4), 2), 0)) for t in times]))
    tracks.append(hold("cabeca/mandibula", (0, 0, 0)))
    return clip(SNAKE_PERIOD, True, *tracks)


def swallow():
    """The jaw gulps, then a bulge travels from the neck to the tail."""
    length = 1.4
    tracks = [turns("cabeca", (0, (0, 0, 0)), (0.3, (-30, 0, 0)), (0.6, (30, 0, 0)), (1.0, (10, 0, 0)),
                    (1.4, (0, 0, 0))),
              turns("cabeca/mandibula", (0, (0, 0, 0)), (0.3, (60, 0, 0)), (0.6, (65, 0, 0)), (0.75, (0, 0, 0)),
                    (1.4, (0, 0, 0)))]
    for k in range(1, SNAKE_SEGMENTS + 1):
        start = round(0.57 + 0.12 * (k - 1), 2)
        swollen, after = round(start + 0.15, 2), min(round(start + 0.35, 2), length)
        tracks.append(scales("seg%d" % k, (0, (1, 1, 1)), (start, (1, 1, 1)), (swollen, (1.35, 1.35, 1.1)),
                             (after, (1, 1, 1))))
    return clip(length, False, *tracks)


def cobra():
    strike = clip(0.6, False,
                  turns("cabeca", (0, (0, 0, 0)), (0.2, (-35, 0, 0)), (0.35, (25, 0, 0)), (0.6, (5, 0, 0))),
                  turns("cabeca/mandibula", (0, (0, 0, 0)), (0.2, (40, 0, 0)), (0.35, (45, 0, 0)), (0.45, (5, 0, 0)),
                        (0.6, (0, 0, 0))),
                  turns("seg1", (0, (0, 0, 0)), (0.2, (-25, 0, 0)), (0.35, (10, 0, 0)), (0.6, (0, 0, 0))),
                  turns("seg2", (0, (0, 0, 0)), (0.2, (-12, 0, 0)), (0.35, (6, 0, 0)), (0.6, (0, 0, 0))),
                  *[hold("seg%d" % k, (0, 0, 0)) for k in range(3, SNAKE_SEGMENTS + 1)])
    return {"about": "Clips of the snakes: parts cabeca (pivot at the neck), cabeca/mandibula (lower jaw, pivot at "
                     "the hinge) and seg1 to seg6 (body segments from the neck back, side by side). Only turns and "
                     "scales: the model places its parts.",
            "clips": {"cobra_andando": slither(), "cobra_ataque": strike, "cobra_engolindo": swallow()}}


def lingua():
    # A library of its own: the tongue has none of the snake's parts for the snake's clips to pose.
    return {"about": "The chasing snake's tongue flicking, on the tongue object itself.",
            "clips": {"lingua": clip(0.6, True, scales("", (0, (1, 1, 0.2)), (0.1, (1, 1, 1)), (0.25, (1, 1, 1)),
                                                       (0.35, (1, 1, 0.2)), (0.6, (1, 1, 0.2))))}}


LIBRARIES = {"runner": runner, "ui": ui, "urubu": urubu, "cobra": cobra, "lingua": lingua}
