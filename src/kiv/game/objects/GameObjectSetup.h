#pragma once

#include "kiv/game/graphics/GraphicSetup.h"
#include "kiv/game/objects/BehaviorSetup.h"

namespace kiv {

/// One type of game object.
struct GameObjectSetup : Object {
    GameObjectSetup(std::string id, int depth = 0, unsigned tagsMask = 0,
                    std::vector<BehaviorSetup> behaviors = {}, std::vector<GraphicSetup> graphics = {})
        : id(std::move(id)), depth(depth), tagsMask(tagsMask), behaviors(std::move(behaviors)),
          graphics(std::move(graphics)) {}

    Value initialState() const { return initialStateOf(behaviors); }

    /// The `typeID` of its objects, and the key of their pool.
    std::string id;
    /// Higher depths update later and draw in front.
    int depth;
    unsigned tagsMask;
    /// In order of creation, activation and update.
    std::vector<BehaviorSetup> behaviors;
    /// From back to front.
    std::vector<GraphicSetup> graphics;
};

} // namespace kiv
