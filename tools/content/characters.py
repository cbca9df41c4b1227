"""The four runners' bodies and the four item models (data/characters/characters.json).

Each body is the visible child "corpo" of the runner: a tree of primitive meshes whose moving
parts (tronco, cabeca, bracoE, bracoD, pernaE, pernaD) are pivots at the joints, so that the
runner's clips can swing them. The runner's feet are at the origin; the body is 1.8 tall.
"""

import rules
from common import obj, mesh

SKIN_DARK = (0.36, 0.22, 0.13, 1)
SKIN_BROWN = (0.62, 0.42, 0.28, 1)
SKIN_TAN = (0.8, 0.6, 0.45, 1)


def limb(name, pivot, length, width, color, hand=None, foot=None):
    """A pivot at the joint with the limb hanging below it."""
    kids = [mesh("malha", "capsule", color, (0, -length / 2, 0), (width, length / 2, width))]
    if hand:
        kids.append(mesh("mao", "sphere", hand, (0, -length, 0), (width * 1.1,) * 3))
    if foot:
        kids.append(mesh("pe", "box", foot, (0, -length, 0.06), (width * 1.1, 0.1, 0.28)))
    return obj(name, pivot, children=kids)


def body(tpl, skin, top, bottom, shoes, head_extra, torso_extra=(), arm_top=None, width=1.0, sleeve=None):
    """One character. The torso pivot is at the waist; the head pivot at the neck."""
    w = width
    legs_col = bottom
    arm_col = arm_top or skin
    return obj(
        tpl,
        tag=rules.RUNNER_TAG,
        children=[
            obj("tronco", (0, 0.95, 0), children=[
                mesh("peito", "box", top, (0, 0.3, 0), (0.46 * w, 0.6, 0.26)),
                mesh("cintura", "box", bottom, (0, 0.02, 0), (0.44 * w, 0.14, 0.25)),
                *torso_extra,
            ]),
            obj("cabeca", (0, 1.55, 0), children=[
                mesh("pescoco", "cylinder", skin, (0, 0.02, 0), (0.12, 0.08, 0.12)),
                mesh("rosto", "sphere", skin, (0, 0.14, 0), (0.26, 0.3, 0.26)),
                mesh("olhoE", "sphere", (0.05, 0.05, 0.05, 1), (-0.05, 0.17, 0.12), (0.04, 0.04, 0.02)),
                mesh("olhoD", "sphere", (0.05, 0.05, 0.05, 1), (0.05, 0.17, 0.12), (0.04, 0.04, 0.02)),
                *head_extra,
            ]),
            limb("bracoE", (-0.28 * w, 1.45, 0), 0.6, 0.12, arm_col, hand=skin),
            limb("bracoD", (0.28 * w, 1.45, 0), 0.6, 0.12, arm_col, hand=skin),
            limb("pernaE", (-0.12, 0.88, 0), 0.85, 0.16, legs_col, foot=shoes),
            limb("pernaD", (0.12, 0.88, 0), 0.85, 0.16, legs_col, foot=shoes),
        ],
    )


def characters():
    t = []
    # 1 negão: broad, dark skin, bald, yellow tank top and blue shorts.
    t.append(body("corpo1", SKIN_DARK, (0.98, 0.82, 0.1, 1), (0.1, 0.25, 0.7, 1), (0.95, 0.95, 0.95, 1),
                  head_extra=[mesh("brinco", "sphere", (1, 0.85, 0.2, 1), (0.14, 0.1, 0), (0.04, 0.04, 0.04))],
                  width=1.2))
    # 2 doida: a wild purple mop of hair, red dress over the legs.
    t.append(body("corpo2", SKIN_TAN, (0.85, 0.1, 0.15, 1), SKIN_TAN, (0.9, 0.1, 0.5, 1),
                  head_extra=[mesh("cabelo", "sphere", (0.55, 0.15, 0.75, 1), (0, 0.29, -0.1), (0.5, 0.36, 0.42)),
                              mesh("cacho1", "sphere", (0.55, 0.15, 0.75, 1), (-0.19, 0.12, -0.07), (0.18, 0.25, 0.2)),
                              mesh("cacho2", "sphere", (0.55, 0.15, 0.75, 1), (0.19, 0.12, -0.07), (0.18, 0.25, 0.2))],
                  torso_extra=[mesh("saia", "cylinder", (0.85, 0.1, 0.15, 1), (0, -0.15, 0), (0.55, 0.35, 0.4))]))
    # 3 biba: slim, pink crop top, white shorts, blond quiff and a shoulder bag.
    t.append(body("corpo3", SKIN_BROWN, (1, 0.45, 0.75, 1), (0.96, 0.96, 0.96, 1), (1, 0.45, 0.75, 1),
                  head_extra=[mesh("topete", "capsule", (0.98, 0.88, 0.35, 1), (0, 0.3, 0.02), (0.22, 0.1, 0.26),
                                   rot=(90, 0, 0))],
                  torso_extra=[mesh("bolsa", "box", (0.7, 0.2, 0.9, 1), (0.3, 0.1, 0.05), (0.08, 0.22, 0.2)),
                               mesh("alca", "box", (0.7, 0.2, 0.9, 1), (0.05, 0.35, 0.14), (0.5, 0.04, 0.03),
                                    rot=(0, 0, -40))],
                  width=0.9))
    # 4 malaco: red cap worn backwards, green football shirt, black shorts, dark glasses.
    t.append(body("corpo4", SKIN_BROWN, (0.1, 0.6, 0.25, 1), (0.08, 0.08, 0.08, 1), (0.95, 0.95, 0.95, 1),
                  head_extra=[mesh("bone", "cylinder", (0.85, 0.1, 0.1, 1), (0, 0.27, 0), (0.28, 0.1, 0.28)),
                              mesh("aba", "box", (0.85, 0.1, 0.1, 1), (0, 0.24, -0.17), (0.2, 0.03, 0.14)),
                              mesh("oculos", "box", (0.02, 0.02, 0.02, 1), (0, 0.17, 0.13), (0.22, 0.06, 0.03))],
                  torso_extra=[mesh("numero", "box", (1, 1, 1, 1), (0, 0.32, -0.135), (0.16, 0.22, 0.01))],
                  arm_top=SKIN_BROWN))
    return t


def item_models():
    """The four collectibles, about 0.5 across, centred at their object's origin."""
    return [
        obj("modelo_manga", children=[
            mesh("fruta", "sphere", (1, 0.6, 0.1, 1), (0, 0, 0), (0.38, 0.5, 0.36)),
            mesh("corado", "sphere", (0.9, 0.25, 0.12, 1), (0.05, 0.08, 0.05), (0.3, 0.36, 0.3)),
            mesh("folha", "box", (0.2, 0.6, 0.15, 1), (0.06, 0.28, 0), (0.16, 0.03, 0.07), rot=(0, 0, 30)),
        ]),
        obj("modelo_pilula", children=[
            mesh("metade1", "capsule", (0.95, 0.95, 0.95, 1), (0, 0.1, 0), (0.22, 0.12, 0.22)),
            mesh("metade2", "capsule", (0.2, 0.45, 0.95, 1), (0, -0.1, 0), (0.22, 0.12, 0.22)),
        ]),
        obj("modelo_latinha", children=[
            mesh("lata", "cylinder", (0.85, 0.1, 0.1, 1), (0, 0, 0), (0.26, 0.46, 0.26)),
            mesh("tampa", "cylinder", (0.8, 0.8, 0.82, 1), (0, 0.24, 0), (0.24, 0.03, 0.24)),
            mesh("faixa", "cylinder", (0.95, 0.95, 0.95, 1), (0, 0, 0), (0.27, 0.08, 0.27)),
        ]),
        obj("modelo_celular", children=[
            mesh("aparelho", "box", (0.08, 0.08, 0.1, 1), (0, 0, 0), (0.28, 0.5, 0.05)),
            mesh("tela", "box", (0.3, 0.65, 1, 1), (0, 0.02, 0.028), (0.24, 0.4, 0.01)),
        ]),
    ]


def document():
    return {
        "about": "The four runners' bodies (corpo1 negao, corpo2 doida, corpo3 biba, corpo4 malaco) "
                 "and the item models (mango, pill, can, phone).",
        "templates": characters() + item_models(),
    }
