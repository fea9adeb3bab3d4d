"""Solids for the car meshes: bevelled extrusions of side profiles and boxes, written as OBJ text.

Coordinates are the vehicle's: +X right, +Y up, +Z forward, metres, origin on the ground under the car.
A profile is a polygon in the (z, y) side plane.
"""

import math


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _norm(a):
    length = math.sqrt(_dot(a, a))
    return (a[0] / length, a[1] / length, a[2] / length) if length > 1e-12 else (0.0, 1.0, 0.0)


class Solid:
    """A triangle soup; each face is wound so its front points the way it was told to face."""

    def __init__(self):
        self.triangles = []

    def face(self, points, outward):
        """A convex polygon (3 or 4 corners in order around it), turned to face outward."""
        a, b, c = points[0], points[1], points[2]
        if _dot(_cross(_sub(b, a), _sub(c, a)), outward) < 0:
            points = list(reversed(points))
        for i in range(1, len(points) - 1):
            tri = (points[0], points[i], points[i + 1])
            if _dot(_cross(_sub(tri[1], tri[0]), _sub(tri[2], tri[0])), _cross(_sub(tri[1], tri[0]), _sub(tri[2], tri[0]))) > 1e-14:
                self.triangles.append(tri)

    def add(self, other):
        self.triangles.extend(other.triangles)
        return self

    def obj(self, title, smooth_degrees=30.0):
        """OBJ text; corners whose faces meet at less than smooth_degrees share a smoothed normal."""
        normals = [_norm(_cross(_sub(t[1], t[0]), _sub(t[2], t[0]))) for t in self.triangles]
        areas = [math.sqrt(_dot(c, c)) for c in
                 (_cross(_sub(t[1], t[0]), _sub(t[2], t[0])) for t in self.triangles)]
        key = lambda p: (round(p[0], 4), round(p[1], 4), round(p[2], 4))
        around = {}
        for index, tri in enumerate(self.triangles):
            for p in tri:
                around.setdefault(key(p), []).append(index)
        limit = math.cos(math.radians(smooth_degrees))
        positions, position_ids, normal_ids, normal_list, faces = [], {}, {}, [], []
        for index, tri in enumerate(self.triangles):
            corners = []
            for p in tri:
                k = key(p)
                if k not in position_ids:
                    position_ids[k] = len(positions) + 1
                    positions.append(k)
                total = [0.0, 0.0, 0.0]
                for other in set(around[k]):
                    if _dot(normals[other], normals[index]) >= limit:
                        for axis in range(3):
                            total[axis] += normals[other][axis] * areas[other]
                n = tuple(round(v, 4) for v in _norm(total))
                if n not in normal_ids:
                    normal_ids[n] = len(normal_list) + 1
                    normal_list.append(n)
                corners.append("%d//%d" % (position_ids[k], normal_ids[n]))
            faces.append("f " + " ".join(corners))
        fmt = lambda v: ("%.4f" % v).rstrip("0").rstrip(".").replace("-0", "-0") if v != 0 else "0"
        lines = ["# %s" % title, "# Written by tools/make-meshes; edit the car table there, not this file."]
        lines += ["v %s %s %s" % tuple(fmt(c) for c in p) for p in positions]
        lines += ["vn %s %s %s" % tuple(fmt(c) for c in n) for n in normal_list]
        lines += faces
        return "\n".join(lines) + "\n"


def _area(poly):
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                     for i in range(len(poly)))


def _ccw(poly):
    return list(poly) if _area(poly) > 0 else list(reversed(poly))


def _inset(poly, amount):
    """Every corner moved inwards so each edge lies amount further in (a counter-clockwise polygon)."""
    out = []
    n = len(poly)
    for i in range(n):
        prev, here, nxt = poly[i - 1], poly[i], poly[(i + 1) % n]
        normals = []
        for a, b in ((prev, here), (here, nxt)):
            dz, dy = b[0] - a[0], b[1] - a[1]
            length = math.hypot(dz, dy)
            normals.append((dy / length, -dz / length))
        mz, my = normals[0][0] + normals[1][0], normals[0][1] + normals[1][1]
        scale = amount / max(0.25, 1.0 + normals[0][0] * normals[1][0] + normals[0][1] * normals[1][1])
        out.append((here[0] - mz * scale, here[1] - my * scale))
    return out


def _inside(p, a, b, c):
    def side(u, v, w):
        return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])
    return side(a, b, p) > 1e-12 and side(b, c, p) > 1e-12 and side(c, a, p) > 1e-12


def _triangulate(poly):
    """Ear clipping of a simple counter-clockwise polygon: index triples."""
    left = list(range(len(poly)))
    out = []
    guard = 0
    while len(left) > 3 and guard < 10000:
        guard += 1
        for k in range(len(left)):
            i, j, m = left[k - 1], left[k], left[(k + 1) % len(left)]
            a, b, c = poly[i], poly[j], poly[m]
            turn = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
            if abs(turn) <= 1e-12 and (b[0] - a[0]) * (c[0] - b[0]) + (b[1] - a[1]) * (c[1] - b[1]) > 0:
                # A corner on a straight run (left when its neighbours were clipped): drop it.
                left.pop(k)
                break
            if turn <= 1e-12:
                continue
            if any(_inside(poly[o], a, b, c) for o in left if o not in (i, j, m)):
                continue
            out.append((i, j, m))
            left.pop(k)
            break
        else:
            raise ValueError("profile is not a simple polygon")
    out.append(tuple(left))
    return out


def extrude(profile, half_width, bevel):
    """The profile as a solid across x, its flanks at +-half_width(y), its edges chamfered by bevel."""
    outer = _ccw(profile)
    inner = _inset(outer, bevel)
    solid = Solid()
    n = len(outer)
    for sign in (1.0, -1.0):
        flank = [(sign * half_width(y), y, z) for z, y in inner]
        for i, j, m in _triangulate(inner):
            solid.face([flank[i], flank[j], flank[m]], (sign, 0.0, 0.0))
    for i in range(n):
        a, b = outer[i], outer[(i + 1) % n]
        ia, ib = inner[i], inner[(i + 1) % n]
        out2 = (b[1] - a[1], -(b[0] - a[0]))
        outward = _norm((0.0, out2[1], out2[0]))
        band = [(s * (half_width(p[1]) - bevel), p[1], p[0]) for s, p in ((1, a), (1, b), (-1, b), (-1, a))]
        solid.face(band, outward)
        for sign in (1.0, -1.0):
            strip = [(sign * half_width(ia[1]), ia[1], ia[0]), (sign * half_width(ib[1]), ib[1], ib[0]),
                     (sign * (half_width(b[1]) - bevel), b[1], b[0]), (sign * (half_width(a[1]) - bevel), a[1], a[0])]
            solid.face(strip, _norm((sign, outward[1], outward[2])))
    return solid


def box(center, size, bevel=0.0):
    """A box, optionally with chamfered edges along x."""
    cx, cy, cz = center
    sx, sy, sz = size
    profile = [(cz - sz / 2, cy - sy / 2), (cz + sz / 2, cy - sy / 2), (cz + sz / 2, cy + sy / 2),
               (cz - sz / 2, cy + sy / 2)]
    solid = extrude(profile, lambda y: sx / 2, bevel)
    return translate(solid, (cx, 0.0, 0.0))


def translate(solid, offset):
    moved = Solid()
    moved.triangles = [tuple((p[0] + offset[0], p[1] + offset[1], p[2] + offset[2]) for p in t)
                       for t in solid.triangles]
    return moved


def arc(center, radius, start_degrees, end_degrees, steps):
    """Points along a circle in the (z, y) plane, angles from +z towards +y."""
    out = []
    for k in range(steps + 1):
        a = math.radians(start_degrees + (end_degrees - start_degrees) * k / steps)
        out.append((center[0] + radius * math.cos(a), center[1] + radius * math.sin(a)))
    return out


def span_at(profile, y):
    """The rearmost and frontmost z where the profile crosses height y."""
    hits = []
    n = len(profile)
    for i in range(n):
        (z0, y0), (z1, y1) = profile[i], profile[(i + 1) % n]
        if (y0 - y) * (y1 - y) <= 0 and y0 != y1:
            hits.append(z0 + (z1 - z0) * (y - y0) / (y1 - y0))
    return min(hits), max(hits)
