#include "tolva/game/objectBehaviors/player/DrapeBehaviorBase.h"

#include "kiv/game/objects/GameObject.h"
#include "platform/system/Environment.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"

namespace tolva {

void DrapeBehaviorBase::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("graphicID");
    _gravity = configuration.get<Point>("gravity");
    _windVelocityMultiplier = configuration.get<double>("windVelocityMultiplier");
}

void DrapeBehaviorBase::activate(const Value& state) {
    TrailingBehaviorBase::activate(state);
    _movement = gameObject()->getBehaviorByType<PlayerMovementBehavior>();
    _windVelocity = 0;
}

void DrapeBehaviorBase::deactivate() {
    _movement.reset();
    TrailingBehaviorBase::deactivate();
}

int DrapeBehaviorBase::lookDirectionX() const {
    return _movement.lock()->lookDirectionX();
}

// Both pushes are turned into her own space and then used in the world as they are. So hair and dress
// hang toward her feet when she is upside down, and bob with her head.

Point DrapeBehaviorBase::drift(double frameTime) const {
    const Point gust{_windVelocityMultiplier * (1 + randomReal()) * _windVelocity, 0};
    return toLocal(gameObject()->position() + bodyPosition() + (_gravity + gust) * frameTime);
}

Point DrapeBehaviorBase::sideStep(double distance) const {
    return toLocal(gameObject()->position() + Point{lookDirectionX() * distance, 0});
}

} // namespace tolva
