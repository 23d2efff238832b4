#pragma once

#include "kiv/util/IBehavior.h"

namespace kiv {

class IUpdateable;

/// The behaviours of one owner. Every walk survives a behaviour that has its owner disposed.
class BehaviorList {
public:
    const std::vector<std::shared_ptr<IBehavior>>& items() const { return _behaviors; }

    /// Configures the behaviour, also with null, and appends it.
    void add(std::shared_ptr<IBehavior> behavior, const Value& configuration);
    void clear();

    /// Calls `visit(behavior, index)` in order, holding each behaviour for the call.
    template <class Visit>
    void forEach(Visit visit) const {
        for (std::size_t index = 0; index < _behaviors.size(); ++index) {
            const auto behavior = _behaviors[index];
            visit(*behavior, index);
        }
    }

    /// Updates those that are active at their turn.
    void update(double frameTime) const;
    void deactivateAll() const;
    void deactivateAllInReverse() const;

    /// By id: the own state of an active persistent behaviour, and just the `active` flag of any other.
    Value getState() const;
    /// Hands the entry to a persistent behaviour; any other has nothing to restore.
    static void restoreState(IBehavior& behavior, const Value& entry);

private:
    std::vector<std::shared_ptr<IBehavior>> _behaviors;
    /// In step with `_behaviors`; null for one that does not update.
    std::vector<IUpdateable*> _updateableBehaviors;
};

} // namespace kiv
