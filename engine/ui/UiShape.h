#pragma once
// Outlines of UI shapes in local units (y up): closed counter-clockwise contours; a border is
// its outer edge plus its inner edge marked as a hole. Drawn by the render module's antialiased
// scan converter. Fill amounts cut the contours: a half-plane for horizontal / vertical fills, a
// sector around the centre for radial ones (a border then becomes one annular sector).
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class UiShape {
public:
    void clear();
    bool empty() const { return used_ == 0; }
    int contourCount() const { return used_; }
    std::span<const Vector2> contour(int i) const;
    /// The inner edge of a border (fills by the non-zero rule: drawn reversed, it cuts the hole).
    bool isHole(int i) const { return contours_[i].holeOf >= 0; }
    /// Whether contour i is still the whole rounded rect it was made as (no cut applied), and
    /// which: painters use it to fill the straight middle rows without scan conversion.
    bool roundedRectOf(int i, RectF& rect, float& radius) const;

    /// A rect with round corners (radius clamped to half the shorter side); counter-clockwise.
    void addRoundedRect(const RectF& r, float radius, int segmentsPerCorner);
    /// A border `width` wide inside the rounded rect: its outer and inner contours.
    void addRoundedRing(const RectF& r, float radius, float width, int segmentsPerCorner);
    /// Any closed contour.
    void addContour(std::span<const Vector2> points, int holeOf = -1);

    /// Keeps the part where dot(normal, p) >= offset (exact for convex contours).
    void clipHalfPlane(Vector2 normal, float offset);
    /// Keeps the sector that sweeps `amount` (0..1) of a full turn from `startDir` around `center`.
    /// Every contour must be star-shaped around `center` (rounded rects and their borders are).
    void clipRadial(Vector2 center, Vector2 startDir, float amount, bool clockwise);

    /// The counter-clockwise outline of a rounded rect; seg + 1 points per corner.
    static void roundedOutline(const RectF& r, float radius, int segmentsPerCorner, std::vector<Vector2>& out);

private:
    struct Contour {
        std::vector<Vector2> points;
        int holeOf = -1;  // the contour this one is the inner edge of (a border), or -1
        bool isRoundedRect = false;
        RectF rect;
        float radius = 0;
    };
    std::vector<Contour> contours_;
    int used_ = 0;  // contours_ keeps its vectors between uses; the first used_ are live
    Contour& next();
};

} // namespace engine
