#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/game/objectBehaviors/player/TrailingBehaviorBase.h"

namespace kiv {
class SpriteGraphic;
class SpriteSeriesGraphic;
} // namespace kiv

namespace tolva {

/// Springy wires on the girl's head, each a stiff chain with a bobber at its tip. It adds its own graphics
/// to her, and switches itself off again while the bobbers have never been collected.
class BobbersGraphicBehavior final : public TrailingBehaviorBase, public virtual kiv::IConfigurable {
public:
    using TrailingBehaviorBase::TrailingBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    struct Wire {
        /// Relative to her head.
        Point position;
        double direction;
    };

    struct Bobber {
        std::shared_ptr<kiv::SpriteSeriesGraphic> wireGraphic;
        std::shared_ptr<kiv::SpriteGraphic> bobberGraphic;
    };

    Point segmentToward(double direction) const;
    void addBobber(const Wire& wire);
    void bend(const Wire& wire, Chain& points, double frameTime) const;
    void place(const Bobber& bobber, const Chain& points) const;

    void onSkinUpdated() override;

    std::vector<Wire> _wires;
    int _wireSegmentLength = 0;
    double _wireStrength = 0;
    Point _gravity;
    Value _wireGraphic;
    Value _bobberGraphic;

    /// In step with the wires and the chains.
    std::vector<Bobber> _bobbers;
};

} // namespace tolva
