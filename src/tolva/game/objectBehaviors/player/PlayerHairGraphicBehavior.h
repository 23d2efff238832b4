#pragma once

#include "tolva/game/objectBehaviors/player/DrapeBehaviorBase.h"

namespace kiv {
class SpriteSeriesGraphic;
}

namespace tolva {

/// The girl's hair: one chain that streams away from where she looks, with a link for each frame of a
/// sprite series. Under a skin without such a graphic the chain moves on unseen.
class PlayerHairGraphicBehavior final : public DrapeBehaviorBase {
public:
    using DrapeBehaviorBase::DrapeBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    /// Relative to her head.
    Point root() const;
    void updateVertexPositions(double frameTime);
    void placeFrames();

    void onSkinUpdated() override;

    Point _origin;
    int _originDirectionOffset = 0;
    double _directionOffset = 0;
    int _length = 0;
    /// Kept with the rest of the settings; the pictures of the links give the hair its width.
    int _width = 0;

    std::shared_ptr<kiv::SpriteSeriesGraphic> _graphic;
    double _vertexDistance = 0;
    double _vertexDirectionOffsetX = 0;
};

} // namespace tolva
