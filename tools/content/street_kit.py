"""What several district pages build the same way on top of street.py: the ground around
holes placed as props, birds wheeling over the street and long sheds along it. Each page
gives its own colours and sizes, so the same builder makes a forest's macaws and a quay's
gulls, a railway's brick goods sheds and a port's iron warehouses. Nothing here but the
ground has a collider: decor never touches the runner.
"""

import math

from common import comp, mesh, obj
from street import use


class GroundStrips:
    """Mixed into a District before it: the strips of street left between holes become props
    named by their length, placed by "use", instead of being written out at every hole. The
    street is the same; the file is smaller where a layout has many holes."""

    def ground_with_holes(self, block):
        out = []
        for o in super().ground_with_holes(block):
            if "use" in o:
                out.append(o)
                continue
            length = o["components"][0]["size"][2]
            name = "chao_%g" % length
            template = {k: v for k, v in o.items() if k != "position"}
            template["name"] = name
            out.append(use(self.prop(name, lambda: template), o.get("position"), name="chao"))
        return out


def bird(name, body, wing, beak=None, span=0.9, tail=None):
    """A bird in flight, facing +z, wings raised a little as a gull's or a macaw's glide."""
    kids = [mesh("corpo", "capsule", body, (0, 0, 0), (0.16, 0.2, 0.16), rot=(90, 0, 0)),
            mesh("asaE", "box", wing, (-span / 4, 0.05, 0), (span / 2, 0.03, 0.22), rot=(0, 0, 14)),
            mesh("asaD", "box", wing, (span / 4, 0.05, 0), (span / 2, 0.03, 0.22), rot=(0, 0, -14))]
    if beak:
        kids.append(mesh("bico", "cone", beak, (0, 0, 0.26), (0.06, 0.12, 0.06), rot=(90, 0, 0)))
    if tail:
        kids.append(mesh("cauda", "box", tail, (0, 0, -0.38), (0.1, 0.02, 0.4)))
    return obj(name, children=kids)


def flock(name, bird_template, count, radius, speed, climb=0.6):
    """Birds on one circle about the object's own axis, each heading along the circle, the
    circle turned by giro; the birds ride at slightly different heights."""
    kids = []
    for i in range(count):
        a = 2 * math.pi * i / count
        x, z = radius * math.cos(a), radius * math.sin(a)
        # Heading along the circle the way giro turns it (clockwise seen from above for a
        # positive speed).
        heading = math.degrees(math.atan2(-z, x)) + (180 if speed > 0 else 0)
        kids.append({"use": bird_template, "name": "ave%d" % i, "position": [round(x, 3),
                     round(climb * math.sin(3 * a), 3), round(z, 3)], "rotation": [0, round(heading, 3), 0]})
    return obj(name, comps=[comp("giro", giroo=speed)], children=kids)


def shed(name, length, depth, height, wall, roof, trim, door, arched=False, doors=2, windows=0,
         window=(0.15, 0.15, 0.16, 1)):
    """A long shed standing along the street, its front (with the doors) to -x; length along
    z. arched gives a barrel roof (an iron port warehouse), otherwise a gable of the roof
    mesh (a goods shed)."""
    face = -depth / 2 - 0.02
    kids = [mesh("paredes", "box", wall, (0, height / 2, 0), (depth, height, length)),
            mesh("rodape", "box", trim, (face + 0.03, 0.3, 0), (0.1, 0.6, length + 0.02)),
            mesh("cornija", "box", trim, (0, height - 0.1, 0), (depth + 0.3, 0.25, length + 0.3))]
    if arched:
        rise = depth * 0.22
        # A cylinder on its side, its lower half inside the walls.
        kids.append(mesh("telhado", "cylinder", roof, (0, height, 0), (depth + 0.2, length + 0.2, rise * 2),
                         rot=(90, 0, 0)))
        kids.append(mesh("oitao", "box", trim, (0, height + rise * 0.45, -length / 2 - 0.06),
                         (depth * 0.6, rise * 0.9, 0.12)))
    else:
        rise = depth * 0.3
        kids.append(mesh("telhado", "roof", roof, (0, height, 0), (length + 0.4, rise * 2, depth + 0.5),
                         rot=(0, 90, 0)))
    step = length / doors
    for i in range(doors):
        z = -length / 2 + step * (i + 0.5)
        kids.append(mesh("porta%d" % i, "box", door, (face, height * 0.36, z),
                         (0.06, height * 0.72, min(2.6, step * 0.6))))
        kids.append(mesh("verga%d" % i, "box", trim, (face - 0.02, height * 0.74, z),
                         (0.08, 0.18, min(2.9, step * 0.7))))
    for i in range(windows):
        z = -length / 2 + length * (i + 0.5) / windows
        kids.append(mesh("janela%d" % i, "box", window, (face, height * 0.86, z), (0.06, height * 0.12, 0.9)))
    return obj(name, children=kids)
