#pragma once

#include "kiv/game/graphics/renderers/IRenderer.h"

#include <span>

namespace kiv {

/// Draws all the polygons added since the last `clear`.
class IPolygonRenderer : public virtual IRenderer {
public:
    /// Copies a convex polygon, or a band that runs down one edge and back up the other.
    /// `closed` gives an outline its edge from the last point to the first.
    virtual void addPolygon(std::span<const Point> points, bool closed = true) = 0;
    virtual void clear() = 0;
    /// The box around the mapped points; none when there are no points.
    virtual std::optional<Rectangle> getPolygonRenderBounds(std::span<const Point> points,
                                                            const Matrix& matrix = {}) const = 0;
};

} // namespace kiv
