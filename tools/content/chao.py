"""The street's ground around holes as props (a District mixin).

street.py cuts a block's ground into per-lane strips where it has holes, each strip written
out with its collider and its look; a district with many holes repeats the same few strips
over and over. This mixin turns each strip into a template named by its size and places it
by "use", keeping the name "chao" and the same collider and look where it stands.
"""

from street import use


class StripsAsProps:
    def ground_with_holes(self, block):
        out = []
        for piece in super().ground_with_holes(block):
            if "use" in piece:
                out.append(piece)
                continue
            size = piece["components"][0]["size"]
            name = "chao_%gx%g" % (size[0], size[2])
            template = dict({k: v for k, v in piece.items() if k != "position"}, name=name)
            self.prop(name, lambda: template)
            out.append(use(name, piece["position"], name="chao"))
        return out
