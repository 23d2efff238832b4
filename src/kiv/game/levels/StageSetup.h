#pragma once

#include "kiv/game/levels/LevelSetup.h"

namespace kiv {

/// Levels in their order of play.
struct StageSetup : Object {
    StageSetup(std::string id, std::string name, std::vector<LevelSetup> levels = {})
        : id(std::move(id)), name(std::move(name)), levels(std::move(levels)) {}

    std::string id;
    std::string name;
    std::vector<LevelSetup> levels;
};

} // namespace kiv
