/*
 * Turns collider dimensions and point sets into ShapeSpec entries within fixed limits, and
 * supplies the polygon geometry they need. Each add method first tests reach, counting a failure
 * in oversized, then tests for degenerate input, counting that in rejected, and appends to shapes
 * only after both. addConvex takes its outline from convexHull and cuts it into a fan when it has
 * too many points. convexPieces works apart from the list: it cleans an outline, clips it into
 * triangles and merges those back into larger convex pieces.
 */
#include "engine/physics/ShapeList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Compared with cross(), so it is an area and not a distance: for (0,0), (0.01,0), (0.02,y) the
// cross product is 0.01 * y, and y up to about 0.00001 counts as straight.
constexpr float kCollinear = 1e-7f;

// Twice the signed area of triangle o, a, b: positive when the path turns left at a. (0,0), (1,0),
// (1,1) gives 1.
float cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The area is signed, so a clockwise outline fails here too. A triangle of base 0.01 and height
// 0.001 has area 0.000005 and is refused, although its sides are long enough.
bool validPolygon(const std::vector<Vector2>& poly) {
    if (poly.size() < 3 || signedArea(poly) < ShapeList::kMinArea) return false;
    for (size_t i = 0; i < poly.size(); ++i)
        if (Vector2::distance(poly[i], poly[(i + 1) % poly.size()]) < ShapeList::kWeld) return false;
    return true;
}

// Removes repeated and collinear neighbours of a closed outline.
std::vector<Vector2> cleanOutline(const std::vector<Vector2>& in) {
    std::vector<Vector2> out;
    for (Vector2 p : in)
        if (out.empty() || Vector2::distance(out.back(), p) >= ShapeList::kWeld) out.push_back(p);
    while (out.size() > 1 && Vector2::distance(out.front(), out.back()) < ShapeList::kWeld) out.pop_back();
    bool changed = true;
    // Erasing a point gives its neighbours a new angle and moves the next point into slot i, which
    // the loop then steps over. Passes therefore repeat until one removes nothing. The result may
    // have fewer than three points, so callers check the size.
    while (changed && out.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            Vector2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
            if (std::fabs(cross(a, b, c)) <= kCollinear) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return out;
}

// Convex allowing straight runs: merged pieces are cleaned of their collinear points afterwards.
bool convexOrStraight(const std::vector<Vector2>& poly) {
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
        if (cross(a, b, c) < -kCollinear) return false;
    }
    return true;
}

// Points on the border count as inside. In the L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2), the
// corner (0,0) is no ear at first, because (1,1) lies on the line from (2,0) to (0,2).
bool insideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise outline into index triangles.
std::vector<std::vector<int>> triangulate(const std::vector<Vector2>& v) {
    std::vector<std::vector<int>> tris;
    std::vector<int> idx(v.size());
    for (size_t i = 0; i < v.size(); ++i) idx[i] = static_cast<int>(i);
    // Each round clips one point or breaks out, so a sound outline ends long before this bound; it
    // only caps the loop.
    size_t guard = idx.size() * idx.size() + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vector2 a = v[static_cast<size_t>(ia)], b = v[static_cast<size_t>(ib)], c = v[static_cast<size_t>(ic)];
            // Reflex and straight corners cannot be ears. A counter-clockwise outline is required:
            // in a clockwise one the convex corners would be skipped here.
            if (cross(a, b, c) <= kCollinear) continue;
            bool ear = true;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (insideTriangle(v[static_cast<size_t>(j)], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            tris.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what could be clipped
    }
    if (idx.size() == 3) tris.push_back(idx);
    return tris;
}

std::vector<Vector2> pointsOf(const std::vector<int>& piece, const std::vector<Vector2>& v) {
    std::vector<Vector2> out;
    out.reserve(piece.size());
    for (int i : piece) out.push_back(v[static_cast<size_t>(i)]);
    return out;
}

// Joins two index polygons across a shared edge; empty when they share none.
std::vector<int> joinAcrossEdge(const std::vector<int>& p, const std::vector<int>& q) {
    for (size_t i = 0; i < p.size(); ++i) {
        int u = p[i], w = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears as u, w in one and as w,
            // u in the other. Comparing indices instead of coordinates makes the match exact.
            if (q[j] != w || q[(j + 1) % q.size()] != u) continue;
            std::vector<int> out;
            // Takes all of p starting at w and ending at u, then q without those two points.
            // {0,1,2} and {0,2,3} share edge 2-0 and give {0,1,2,3}; the size is always p + q - 2.
            for (size_t k = 0; k < p.size(); ++k) out.push_back(p[(i + 1 + k) % p.size()]);
            for (size_t k = 2; k < q.size(); ++k) out.push_back(q[(j + k) % q.size()]);
            return out;
        }
    }
    return {};
}

bool withinReach(float v) { return std::fabs(v) <= ShapeList::kMaxExtent; }  // false for NaN
bool withinReach(Vector2 v) { return withinReach(v.x) && withinReach(v.y); }

} // namespace

// Shoelace sum, with the last point joined to the first. (0,0), (2,0), (0,3) sums to 6 and returns
// 3; an empty list returns 0.
float signedArea(const std::vector<Vector2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

bool isConvex(const std::vector<Vector2>& poly) {
    if (poly.size() < 3) return false;
    // Multiplying by the winding's sign makes every proper corner positive, so one test serves
    // both directions.
    float sign = signedArea(poly) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
        if (cross(a, b, c) * sign <= kCollinear) return false;
    }
    return true;
}

std::vector<Vector2> convexHull(std::vector<Vector2> pts) {
    std::vector<Vector2> welded;
    for (Vector2 p : pts) {
        bool near = false;
        // Compares with every kept point, not just the previous one, since the input has no order.
        // The first point of a cluster stays.
        for (Vector2 q : welded)
            if (Vector2::distance(p, q) < ShapeList::kWeld) near = true;
        if (!near) welded.push_back(p);
    }
    if (welded.size() < 3) return welded;
    // The chain below needs points ordered by x; the tie on y orders points that stand on one
    // vertical line.
    std::sort(welded.begin(), welded.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> hull(welded.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < welded.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], welded[i]) <= kCollinear) --k;
        hull[k++] = welded[i];
    }
    // Walks back from right to left for the upper chain. The limit `lower` keeps this pass from
    // popping the rightmost point or anything of the lower chain.
    for (size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], welded[i]) <= kCollinear) --k;
        hull[k++] = welded[i];
    }
    // The walk ends on the point it began with, so the repeat is dropped. Collinear input shrinks
    // to its two end points, which validPolygon then refuses.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

std::vector<std::vector<Vector2>> convexPieces(std::vector<Vector2> polygon, int maxPoints) {
    std::vector<Vector2> v = cleanOutline(polygon);
    if (v.size() < 3) return {};
    // triangulate, joinAcrossEdge and convexOrStraight all rely on counter-clockwise order.
    if (signedArea(v) < 0) std::reverse(v.begin(), v.end());
    if (isConvex(v) && static_cast<int>(v.size()) <= maxPoints) return {v};

    std::vector<std::vector<int>> pieces = triangulate(v);
    // Greedy merge of neighbours while the union stays convex and small: fewer fixtures.
    for (bool merged = true; merged;) {
        // A merge erases an entry and changes another, so both loops stop and the search starts
        // afresh. The six-point L clips into four triangles and ends as two quads.
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<int> joined = joinAcrossEdge(pieces[i], pieces[j]);
                if (joined.empty() || static_cast<int>(joined.size()) > maxPoints) continue;
                if (!convexOrStraight(pointsOf(joined, v))) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    std::vector<std::vector<Vector2>> out;
    for (const auto& p : pieces) {
        std::vector<Vector2> piece = cleanOutline(pointsOf(p, v));
        if (piece.size() >= 3) out.push_back(std::move(piece));
    }
    return out;
}

bool ShapeList::addCircle(Vector2 center, float radius, float densityScale) {
    // Infinite and NaN values fail this test and count as oversized; a zero or negative radius
    // passes it and counts as rejected below.
    if (!withinReach(center) || !withinReach(radius)) {
        ++oversized;
        return false;
    }
    if (!(radius >= kMinExtent) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
        ++rejected;
        return false;
    }
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Circle;
    s.center = center;
    s.radius = radius;
    s.densityScale = densityScale;
    shapes.push_back(s);
    return true;
}

bool ShapeList::addBox(Vector2 center, Vector2 half, float angle, float rounding, float densityScale) {
    if (!withinReach(center) || !withinReach(half) || !std::isfinite(angle) || std::isinf(rounding) ||
        rounding > kMaxExtent) {
        ++oversized;
        return false;
    }
    if (!(half.x >= kMinExtent && half.y >= kMinExtent) || !std::isfinite(half.x) || !std::isfinite(half.y)) {
        ++rejected;
        return false;
    }
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Box;
    s.center = center;
    s.half = half;
    s.angle = angle;
    // Negative rounding becomes 0. With 0.0f as the first argument, std::max also returns 0 for
    // NaN.
    s.radius = std::max(0.0f, rounding);
    s.densityScale = densityScale;
    shapes.push_back(s);
    return true;
}

bool ShapeList::addConvex(const Vector2* points, int count, float rounding) {
    bool reachable = !std::isinf(rounding) && !(rounding > kMaxExtent);
    for (int i = 0; i < count && reachable; ++i) reachable = withinReach(points[i]);
    if (!reachable) {
        ++oversized;
        return false;
    }
    // A negative count is read as 0, giving an empty hull that is rejected.
    std::vector<Vector2> hull = convexHull(std::vector<Vector2>(points, points + std::max(0, count)));
    if (!validPolygon(hull)) {
        ++rejected;
        return false;
    }
    auto push = [&](const std::vector<Vector2>& piece) {
        if (!validPolygon(piece)) {
            ++rejected;
            return;
        }
        ShapeSpec s;
        s.kind = ShapeSpec::Kind::Polygon;
        s.radius = std::max(0.0f, rounding);
        s.count = static_cast<int>(piece.size());
        // The points array holds 8 entries, so no piece may be longer; the size test and the fan
        // loop below both keep to that.
        std::copy(piece.begin(), piece.end(), s.points.begin());
        shapes.push_back(s);
    };
    if (static_cast<int>(hull.size()) <= kMaxPolygonPoints) {
        push(hull);
        return true;
    }
    // A fan from the first hull point: each piece is convex and shares its edges exactly.
    for (size_t first = 1; first + 1 < hull.size(); first += kMaxPolygonPoints - 2) {
        std::vector<Vector2> piece{hull[0]};
        for (size_t i = first; i < hull.size() && piece.size() < kMaxPolygonPoints; ++i) piece.push_back(hull[i]);
        push(piece);
    }
    return true;
}

bool ShapeList::addEdge(Vector2 a, Vector2 b, float rounding) {
    if (!withinReach(a) || !withinReach(b) || std::isinf(rounding) || rounding > kMaxExtent) {
        ++oversized;
        return false;
    }
    // Ends nearer than the weld distance would leave an edge with no usable direction.
    if (!(Vector2::distance(a, b) >= kWeld)) {
        ++rejected;
        return false;
    }
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Edge;
    s.count = 2;
    s.points[0] = a;
    s.points[1] = b;
    s.radius = std::max(0.0f, rounding);
    shapes.push_back(s);
    return true;
}

} // namespace engine
