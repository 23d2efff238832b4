#pragma once

#include "kiv/util/IBehavior.h"

namespace kiv {

/// Holds behaviours in a fixed order. Lookups scan the list, so look up once and keep a `weak_ptr`.
class IBehaviorOwner : public virtual EventDispatcher {
public:
    virtual const std::vector<std::shared_ptr<IBehavior>>& behaviors() const = 0;

    std::shared_ptr<IBehavior> getBehavior(std::string_view id) const;

    /// The first behaviour that is a `T`. With `activeOnly`, inactive ones are passed over.
    template <class T>
    std::shared_ptr<T> getBehaviorByType(bool activeOnly = true) const {
        for (const auto& behavior : behaviors()) {
            if (auto match = matchOf<T>(behavior, activeOnly))
                return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<std::shared_ptr<T>> getAllBehaviorsByType(bool activeOnly = true) const {
        std::vector<std::shared_ptr<T>> matches;
        for (const auto& behavior : behaviors()) {
            if (auto match = matchOf<T>(behavior, activeOnly))
                matches.push_back(std::move(match));
        }
        return matches;
    }

    /// These two do nothing for an unknown id, or for a behaviour that is in the wanted state already.
    void activateBehavior(std::string_view id, const Value& state = {});
    void deactivateBehavior(std::string_view id);

private:
    template <class T>
    static std::shared_ptr<T> matchOf(const std::shared_ptr<IBehavior>& behavior, bool activeOnly) {
        return !activeOnly || behavior->active() ? as<T>(behavior) : nullptr;
    }
};

} // namespace kiv
