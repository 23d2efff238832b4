/*
 * Finds the game object behind a contact's shape by way of the body's owner.
 */
#include "kiv/game/physics/Contact.h"

#include "kiv/game/objects/GameObject.h"

namespace kiv {

GameObject* ContactShape::gameObject() const {
    return body() ? as<GameObject>(body()->owner()) : nullptr;
}

} // namespace kiv
