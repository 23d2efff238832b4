#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/game/objectBehaviors/IBlownObjectBehavior.h"
#include "tolva/game/objectBehaviors/player/TrailingBehaviorBase.h"

namespace tolva {

class PlayerMovementBehavior;

/// The base of the girl's hair, cape and dress: slack chains that sag, flutter in the wind, and shape one
/// of her graphics. Their pull is fixed, whatever the gravity of the level.
class DrapeBehaviorBase : public TrailingBehaviorBase,
                          public virtual IBlownObjectBehavior,
                          public virtual kiv::IConfigurable {
public:
    using TrailingBehaviorBase::TrailingBehaviorBase;

    /// The speed holds until the next call.
    void blow(double, double windSpeed) override { _windVelocity = windSpeed; }

    /// Keys: `graphicID`, `gravity`, `windVelocityMultiplier`.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

protected:
    /// A cloth hangs between two chains, of which the left is added first.
    enum class Side { Left, Right };
    static constexpr std::array SIDES{Side::Left, Side::Right};

    static constexpr double outward(Side side) { return side == Side::Left ? -1 : 1; }
    Chain& edge(Side side) { return chain(static_cast<std::size_t>(side)); }

    const std::string& graphicID() const { return _graphicID; }
    int lookDirectionX() const;

    /// How far every point is pushed in this update. Each call draws a new gust.
    Point drift(double frameTime) const;
    /// A push of `distance` toward the side that she looks to.
    Point sideStep(double distance) const;

private:
    std::string _graphicID;
    Point _gravity;
    double _windVelocityMultiplier = 0;

    std::weak_ptr<PlayerMovementBehavior> _movement;
    double _windVelocity = 0;
};

} // namespace tolva
