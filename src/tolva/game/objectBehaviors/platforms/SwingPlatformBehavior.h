#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace tolva {

/// Hangs a platform on rigid rods from an unseen axle, like a trapeze.
class SwingPlatformBehavior final : public BodyBehaviorBase, public virtual kiv::IConfigurable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

private:
    void addRod(Point localAnchor);

    Point _axleOffset;
    std::vector<Point> _localAnchors;

    std::shared_ptr<kiv::IPhysicsBody> _axleBody;
    std::vector<std::shared_ptr<kiv::IPhysicsJoint>> _joints;
};

} // namespace tolva
