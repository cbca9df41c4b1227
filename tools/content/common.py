"""Small helpers for writing scene data: objects, meshes and components as JSON-ready dicts."""

import json


def num(v):
    return v if isinstance(v, str) else round(float(v), 3)


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, **extra):
    o = {"name": name}
    if pos is not None:
        o["position"] = [num(v) for v in pos]
    if rot is not None:
        o["rotation"] = [num(v) for v in rot]
    if scale is not None:
        o["scale"] = [num(v) for v in scale]
    o.update(extra)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(name, shape, color, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, children=None):
    """A visible part: an object with a primitive mesh of one colour."""
    return obj(name, pos, rot, scale, [{"type": "MeshRenderer", "mesh": shape, "color": list(color)}], children)


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
