/*
 * Narrows the event's object to a game object on request.
 */
#include "kiv/game/events/SceneGraphObjectEvent.h"

#include "kiv/game/objects/GameObject.h"

namespace kiv {

GameObject* SceneGraphObjectEvent::gameObject() const {
    return as<GameObject>(object);
}

} // namespace kiv
