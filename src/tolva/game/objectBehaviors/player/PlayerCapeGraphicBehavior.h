#pragma once

#include "tolva/game/objectBehaviors/player/DrapeBehaviorBase.h"

namespace kiv {
class PolygonGraphic;
}

namespace tolva {

/// The cape of the hidden skin: a strip between a left and a right chain that spread toward the bottom.
class PlayerCapeGraphicBehavior final : public DrapeBehaviorBase {
public:
    using DrapeBehaviorBase::DrapeBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    /// The top of an edge, relative to her head.
    Point root(Side side) const;
    void updateVertexPositions(double frameTime);
    void updateGraphicDepth();
    void draw();
    void setGraphic(std::shared_ptr<kiv::PolygonGraphic> graphic);

    void onSkinUpdated() override;

    int _vertexCount = 0;
    int _vertexDistance = 0;
    Point _origin;
    int _originDirectionOffset = 0;
    double _vertexDirectionOffsetX = 0;
    double _vertexOffsetX = 0;
    int _width = 0;

    std::shared_ptr<kiv::PolygonGraphic> _graphic;
};

} // namespace tolva
