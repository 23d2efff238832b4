#pragma once

#include "kiv/game/cameras/TrackingCamera.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/support/Playground.h"

#include <algorithm>

namespace tolva {

/// One of the main level's behaviours, with some of its settings changed.
inline kiv::BehaviorSetup mainRule(const std::string& id, const ValueMap& changes = {}) {
    const auto rules = levels::mainLevel().behaviors;
    kiv::BehaviorSetup rule = *std::ranges::find(rules, id, &kiv::BehaviorSetup::id);
    for (const auto& [key, value] : changes)
        rule.configuration.set(key, value);
    return rule;
}

/// Keeps an object of the type at the very centre of the view.
inline kiv::CameraSetup centeredOn(const std::string& typeID) {
    return {typeOf<kiv::TrackingCamera>(), ValueMap{{"objectTypeID", typeID}}};
}

inline constexpr Rectangle TALL_LEVEL{-5000, -30000, 10000, 35000};

} // namespace tolva
