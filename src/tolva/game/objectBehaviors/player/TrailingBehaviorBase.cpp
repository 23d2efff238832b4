/*
 * Keeps trailing chains in world space and gives subclasses the conversions to and from the
 * object's own space. Activation looks up the graphic behaviour and starts two listeners.
 * Deactivation drops the chains, so a subclass has to add them again after each activation.
 */
#include "tolva/game/objectBehaviors/player/TrailingBehaviorBase.h"

#include "kiv/game/events/PositionEvent.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/math/Geometry.h"
#include "tolva/game/events/SkinEvent.h"
#include "tolva/game/objectBehaviors/player/PlayerGraphicBehavior.h"

namespace tolva {

void TrailingBehaviorBase::activate(const Value& state) {
    GameObjectBehaviorBase::activate(state);
    _graphicBehavior = gameObject()->getBehaviorByType<PlayerGraphicBehavior>();
    gameObject()->addEventListener(kiv::PositionEvent::REPOSITIONED, this,
                                   &TrailingBehaviorBase::onRepositioned);
    gameObject()->addEventListener(SkinEvent::UPDATED, this, &TrailingBehaviorBase::onSkinUpdated);
}

void TrailingBehaviorBase::deactivate() {
    gameObject()->removeEventListeners(this);
    _graphicBehavior.reset();
    _chains.clear();
    GameObjectBehaviorBase::deactivate();
}

// Needs the graphic behaviour found by activate(), so it must not be called before that or after
// deactivate().
Point TrailingBehaviorBase::bodyPosition() const {
    return _graphicBehavior.lock()->bodyPosition();
}

Point TrailingBehaviorBase::toLocal(Point world) const {
    return kiv::Geometry::untransformPoint(world, gameObject()->transform());
}

Point TrailingBehaviorBase::toWorld(Point local) const {
    return kiv::Geometry::transformPoint(local, gameObject()->transform());
}

// The chains land rightly only if the event carries the new position while the object still has
// the old one: from (100, 50) to (300, 50) shifts each by (200, 0).
void TrailingBehaviorBase::onRepositioned(const kiv::PositionEvent& event) {
    for (Chain& chain : _chains)
        chain.translate(event.position - gameObject()->position());
}

} // namespace tolva
