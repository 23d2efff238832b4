/*
 * Finds a behaviour by a linear search over the ids, and switches it on or off if its state
 * differs.
 */
#include "kiv/util/IBehaviorOwner.h"

namespace kiv {

std::shared_ptr<IBehavior> IBehaviorOwner::getBehavior(std::string_view id) const {
    const auto found = std::ranges::find(behaviors(), id, &IBehavior::id);
    return found != behaviors().end() ? *found : nullptr;
}

void IBehaviorOwner::activateBehavior(std::string_view id, const Value& state) {
    // The behaviour's own code runs below and may let go of the owner, so the owner is held until
    // the call returns.
    const auto self = keepAlive();
    if (const auto behavior = getBehavior(id); behavior && !behavior->active())
        behavior->activate(state);
}

void IBehaviorOwner::deactivateBehavior(std::string_view id) {
    const auto self = keepAlive();
    if (const auto behavior = getBehavior(id); behavior && behavior->active())
        behavior->deactivate();
}

} // namespace kiv
