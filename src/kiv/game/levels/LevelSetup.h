#pragma once

#include "kiv/configuration/IConfiguration.h"
#include "kiv/game/backgrounds/BackgroundSetup.h"
#include "kiv/game/cameras/CameraSetup.h"
#include "kiv/game/levels/LevelObjectSetup.h"
#include "kiv/game/objects/BehaviorSetup.h"

namespace kiv {

/// One level. Tables name the fields that they need: `{.id = "cave", .bounds = {...}, .camera = ...}`.
struct LevelSetup {
    /// Unique over all stages.
    std::string id;
    std::string name;
    /// What the camera may show.
    Rectangle bounds;
    /// A level cannot be loaded without one.
    std::optional<CameraSetup> camera;
    /// In order of creation, activation and update.
    std::vector<BehaviorSetup> behaviors;
    /// In order of creation.
    std::vector<LevelObjectSetup> objects;
    std::vector<BackgroundSetup> backgrounds;
    std::vector<BackgroundSetup> foregrounds;
    std::vector<std::shared_ptr<IConfiguration>> configurationSections;
    /// The file that `objects` were read from, which an error in creating one of them names.
    std::string objectsSource;

    Value initialState() const { return initialStateOf(behaviors); }

    /// The first section that is a `T`, or null.
    template <class T>
    std::shared_ptr<T> getConfigurationSection() const {
        for (const auto& section : configurationSections) {
            if (auto match = as<T>(section))
                return match;
        }
        return nullptr;
    }
};

} // namespace kiv
