#pragma once

#include "kiv/game/physics/shapes/IPhysicsShape.h"

namespace kiv {

/// A convex polygon in its body's pixels.
class IPolygonShape : public virtual IPhysicsShape {
public:
    virtual const std::vector<Point>& vertices() const = 0;
    /// Acts at once. It is an error unless there are three to eight vertices that enclose an area.
    virtual void setVertices(std::vector<Point> vertices) = 0;

    /// Added to every vertex. A new value counts when the vertices are next set.
    virtual Point position() const = 0;
    virtual void setPosition(Point position) = 0;
};

} // namespace kiv
