"""Reads a DXF file with ezdxf and prints what the exporter tests check, one item per line:
version, audit findings, layers, then per model-space entity its summary, its points and, for a
spline, the curve drawn from its control points and knots alone at the knots of its range."""
import sys

import ezdxf
from ezdxf.math import BSpline

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("version", doc.dxfversion)
for finding in auditor.errors:
    print("audit_error", finding.message)
for finding in auditor.fixes:
    print("audit_fix", finding.message)
print("insunits", doc.header.get("$INSUNITS"))
for layer in doc.layers:
    print("layer", layer.dxf.name)
for e in doc.modelspace():
    kind = e.dxftype()
    if kind == "LWPOLYLINE":
        print("entity", kind, e.dxf.layer, int(e.closed), e.dxf.flags)
        points = [(p[0], p[1]) for p in e.get_points("xy")]
    elif kind == "SPLINE":
        print("entity", kind, e.dxf.layer, int(e.closed), e.dxf.flags)
        points = [(p[0], p[1]) for p in e.fit_points]
        print("degree", e.dxf.degree, len(e.control_points), len(e.knots))
        if len(e.control_points) > 0:
            curve = BSpline(e.control_points, order=e.dxf.degree + 1, knots=e.knots)
            knots = list(curve.knots())
            p = e.dxf.degree
            for t in knots[p:len(knots) - p]:
                v = curve.point(t)
                print("curve", repr(v.x), repr(v.y))
    else:
        print("entity", kind, e.dxf.layer, 0, 0)
        points = []
    for x, y in points:
        print("point", repr(float(x)), repr(float(y)))
