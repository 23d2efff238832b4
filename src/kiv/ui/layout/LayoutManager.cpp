/*
 * Keeps an ordered list of constraints, runs them on request and disposes them as they leave.
 */
#include "kiv/ui/layout/LayoutManager.h"

#include "kiv/ui/layout/LayoutConstraintBase.h"

#include <utility>

namespace kiv {

void LayoutManager::add(std::shared_ptr<ILayoutConstraint> constraint) {
    if (std::ranges::find(_constraints, constraint) == _constraints.end())
        _constraints.push_back(std::move(constraint));
}

void LayoutManager::update() {
    // Works on a copy, so a constraint may change the list during its update.
    for (const auto& constraint : std::vector(_constraints))
        constraint->update();
}

void LayoutManager::remove(std::shared_ptr<ILayoutConstraint> constraint) {
    constraint->dispose();
    std::erase(_constraints, constraint);
}

void LayoutManager::removeByObject(const DisplayObject& object) {
    for (const auto& constraint : std::vector(_constraints)) {
        // Constraints not derived from this base have no known target or anchor and stay listed.
        const auto anchored = as<LayoutConstraintBase>(constraint);
        if (anchored && (anchored->target().get() == &object || anchored->anchor().get() == &object))
            remove(constraint);
    }
}

void LayoutManager::clear() {
    // The list is already empty when the first constraint is disposed.
    for (const auto& constraint : std::exchange(_constraints, {}))
        constraint->dispose();
}

} // namespace kiv
