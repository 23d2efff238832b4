#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "tolva/game/levelBehaviors/HeightTable.h"

namespace kiv {
class IPhysicsLevelBehavior;
}

namespace tolva {

/// Weakens, cancels and finally reverses the world's gravity as the view climbs into space.
class GravityBehavior final : public kiv::LevelBehaviorBase,
                              public virtual kiv::IConfigurable,
                              public virtual kiv::IUpdateable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    /// Negative while gravity is reversed; 1 until the first update.
    double gravityMultiplier() const { return _gravityMultiplier; }

    /// Key: `gravityLevels`, whose heights are those of the top of a view of the design height.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    /// The world keeps the gravity that it has.
    void deactivate() override;
    void update(double frameTime) override;

private:
    /// Where the zones are looked up: the top of a view of the design height around the view's centre, so
    /// that she meets each zone at the same height on every screen. A view too tall to centre on what it
    /// follows rests against the top of the level, and then the height of what it follows counts.
    double measuredHeight() const;

    HeightTable _gravityLevels;
    std::weak_ptr<kiv::IPhysicsLevelBehavior> _physics;
    double _originalGravityY = 0;
    double _gravityMultiplier = 1;
};

} // namespace tolva
