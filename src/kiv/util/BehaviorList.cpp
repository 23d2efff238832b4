/*
 * Keeps behaviours next to a parallel list of raw pointers to their update interface, so that a
 * frame needs no casts. The update and deactivation walks hold the behaviour they call and read
 * the list's size afresh at each step, so a behaviour may clear the list from inside its own call.
 */
#include "kiv/util/BehaviorList.h"

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IPersistent.h"
#include "kiv/game/IUpdateable.h"

namespace kiv {

void BehaviorList::add(std::shared_ptr<IBehavior> behavior, const Value& configuration) {
    if (const auto configurable = as<IConfigurable>(behavior))
        configurable->configure(configuration);
    // Both lists grow together, null included, as `update` uses one index for both. The shared
    // pointer stored next keeps the raw one valid.
    _updateableBehaviors.push_back(as<IUpdateable>(behavior.get()));
    _behaviors.push_back(std::move(behavior));
}

void BehaviorList::clear() {
    _updateableBehaviors.clear();
    _behaviors.clear();
}

void BehaviorList::update(double frameTime) const {
    forEach([&](IBehavior& behavior, std::size_t index) {
        if (_updateableBehaviors[index] && behavior.active())
            _updateableBehaviors[index]->update(frameTime);
    });
}

void BehaviorList::deactivateAll() const {
    forEach([](IBehavior& behavior, std::size_t) {
        if (behavior.active())
            behavior.deactivate();
    });
}

void BehaviorList::deactivateAllInReverse() const {
    // The upper bound ends the walk when the list shrinks under it. If the last of three clears
    // the list, the count falls to 2 while the size is 0.
    for (std::size_t count = _behaviors.size(); count > 0 && count <= _behaviors.size(); --count) {
        if (const auto behavior = _behaviors[count - 1]; behavior->active())
            behavior->deactivate();
    }
}

Value BehaviorList::getState() const {
    ValueMap entries;
    for (const auto& behavior : _behaviors) {
        const auto* persistent = as<IPersistent>(behavior.get());
        if (persistent && behavior->active())
            entries.set(behavior->id(), persistent->getState());
        else
            entries.set(behavior->id(), ValueMap{{"active", behavior->active()}});
    }
    return entries;
}

void BehaviorList::restoreState(IBehavior& behavior, const Value& entry) {
    if (auto* persistent = as<IPersistent>(&behavior))
        persistent->restoreState(entry);
}

} // namespace kiv
