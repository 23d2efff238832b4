#pragma once

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/effects/EffectSetup.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/objects/GameObjectSetup.h"
#include "kiv/support/TestApplication.h"

namespace kiv {

class PlayViewBase;

/// What a `TestLevel` is made of.
struct TestLevelSetup {
    /// Without an id it is called "test", and without a camera it is seen from the origin.
    LevelSetup level;
    std::vector<GameObjectSetup> objects;
    std::vector<EffectSetup> effects;
    /// Further levels for `load`.
    std::vector<LevelSetup> otherLevels;
    /// Further sections of the configuration. Its `models` come first, and so win any lookup.
    Value configuration;
};

/// A state record that holds only a position.
Value stateAt(Point position);

/// An application that plays a level through the real play screen. Each `step` is one update and one draw.
///
///     TestLevel game({.level = {.behaviors = {{"wind", typeOf<WindBehavior>()}}}, .objects = {{"leaf"}}});
///     const auto leaf = game.create("leaf", {10, 20});
///     game.step(60);
///
/// Loading has run the level's first update already. The keys A and Left are bound to action 1, D and
/// Right to 2, and W and Up to 3. On the default stage of 700 × 700 a world unit is a pixel.
class TestLevel : public TestApplication {
public:
    explicit TestLevel(const TestLevelSetup& setup,
                       const HarnessOptions& options = {.width = 700, .height = 700});

    /// Replaces the play screen, and with it the level, at once.
    void load(const std::string& levelID, const Value& levelState = {});
    /// Leaves the play screen.
    void unload();

    ILevelModel& levelModel() const;
    /// These are errors while no level is loaded.
    PlayViewBase& playView() const;
    Level& level() const;
    LevelSceneGraph& scene() const { return *level().sceneGraph(); }
    ICamera& camera() const { return *scene().camera(); }

    std::shared_ptr<GameObject> create(std::string_view typeID, Point position = {},
                                       std::optional<std::string> id = {});
    std::shared_ptr<GameObject> createFromState(std::string_view typeID, const Value& state,
                                                std::optional<std::string> id = {});
    std::shared_ptr<Effect> createEffect(std::string_view id, Point position = {}, const Value& state = {});
};

} // namespace kiv
