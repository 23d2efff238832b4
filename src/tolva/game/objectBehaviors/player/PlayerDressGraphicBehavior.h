#pragma once

#include "tolva/game/objectBehaviors/player/DrapeBehaviorBase.h"

namespace kiv {
class GraphicPolygonGraphic;
}

namespace tolva {

/// The girl's dress: a patterned polygon between two chains that flare and lift, but never fold inward or
/// fly over her head. Under each chain's root lies a fixed point of the hem.
class PlayerDressGraphicBehavior final : public DrapeBehaviorBase {
public:
    using DrapeBehaviorBase::DrapeBehaviorBase;

    /// As last drawn, in her own space: down the left edge, along the hem and up the right edge.
    const std::vector<Point>& outline() const { return _outline; }

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    /// The top of an edge, relative to her head.
    Point origin(Side side) const { return side == Side::Left ? _leftOrigin : _rightOrigin; }
    Point hemPoint(Side side) const;
    void updateVertices(Side side, double frameTime);
    Point keptInShape(Side side, int index, Point local) const;
    void drawVertices();
    void setGraphic(std::shared_ptr<kiv::GraphicPolygonGraphic> graphic);

    void onSkinUpdated() override;

    int _vertexCount = 0;
    int _vertexDistance = 0;
    double _vertexOffsetX = 0;
    Point _leftOrigin;
    Point _rightOrigin;

    std::shared_ptr<kiv::GraphicPolygonGraphic> _graphic;
    std::vector<Point> _outline;
    /// Moves the pattern to its mirrored place, for when she looks left.
    double _leftGraphicOffsetX = 0;
};

} // namespace tolva
