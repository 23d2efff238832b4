/*
 * Assembles one nested tree of values from which the game's managers and models are configured.
 * Small builder functions each return a branch, and `sections` joins the branches under their
 * names in a static that is filled on the first call and handed out by reference from then on.
 * Classes stand in the tree as the result of `typeOf`, mostly through `entry`, which lays the type
 * and its keys side by side in one flat record. Scenes, levels, objects, effects and the secret
 * costume come from builders elsewhere, so the first call also builds whichever of those tables is
 * not there yet.
 */
#include "tolva/data/Configuration.h"

#include "kiv/game/input/ControlSchemeModel.h"
#include "kiv/game/input/MenuActions.h"
#include "kiv/game/input/MenuInputModel.h"
#include "kiv/game/models/LevelModel.h"
#include "kiv/game/models/LevelNavigationModel.h"
#include "kiv/game/models/LevelSetupModel.h"
#include "kiv/game/models/LocalGameStateStorageModel.h"
#include "kiv/resources/GraphicClassResourceProvider.h"
#include "kiv/resources/ObjectTextResourceProvider.h"
#include "kiv/resources/SoundClassResourceProvider.h"
#include "kiv/settings/LocalSettingsStorageModel.h"
#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SoundSettings.h"
#include "kiv/ui/selectors/DisabledSelectorCondition.h"
#include "kiv/ui/selectors/FocusSelectorCondition.h"
#include "kiv/ui/selectors/HoverSelectorCondition.h"
#include "platform/input/Key.h"
#include "tolva/data/CustomMenuActions.h"
#include "tolva/data/Effects.h"
#include "tolva/data/GameInputActions.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/HiddenSkin.h"
#include "tolva/data/Levels.h"
#include "tolva/data/Scenes.h"
#include "tolva/data/SpriteSheets.h"
#include "tolva/models/GameModel.h"

namespace tolva::Configuration {

namespace {

// Shared by the two storage models in `models`. They keep apart inside it by their property names,
// "settings" and "games", so those two must stay different.
constexpr const char* PROFILE_STORE = "profile";

/// Names a class, with the keys that an instance of it is configured from.
template <class Class>
Value entry(const ValueMap& keys = {}) {
    // The key "type" is taken by the class, so `keys` must not hold another one. With "storeName"
    // as its one key, the record comes out as {type, storeName}, with nothing nested under a
    // "configuration" key.
    ValueMap record{{"type", typeOf<Class>()}};
    for (const auto& [key, value] : keys)
        record.set(key, value);
    return record;
}

// Sound and music share this shape and differ just in class and starting volume:
// `audioSettings<kiv::MusicSettings>(0.2)` gives the type plus defaults of unmuted at 0.2.
template <class Settings>
Value audioSettings(double volume) {
    return entry<Settings>({{"defaults", ValueMap{{"muted", false}, {"volume", volume}}}});
}

// A new kind of settings belongs at the end of the list. Put in front, it would shift the places
// of sound and music, and records stored by place would then be matched to the wrong class.
Value settings() {
    // The stored records follow this order.
    return ValueMap{{"types", ValueArray{audioSettings<kiv::SoundSettings>(0.9),
                                         audioSettings<kiv::MusicSettings>(0.2)}}};
}

Value resources() {
    const ValueMap providers{
        {"graphics", entry<kiv::GraphicClassResourceProvider>()},
        {"sounds", entry<kiv::SoundClassResourceProvider>()},
        // All the game's words stand in its artwork.
        {"text", entry<kiv::ObjectTextResourceProvider>({{"resources", ValueMap{}}})},
    };
    return ValueMap{{"providers", providers}};
}

Value style() {
    // Each name maps straight to a type, without the record that `entry` would wrap round it.
    const ValueMap conditions{
        {"hover", typeOf<kiv::HoverSelectorCondition>()},
        {"disabled", typeOf<kiv::DisabledSelectorCondition>()},
        {"focus", typeOf<kiv::FocusSelectorCondition>()},
    };
    return ValueMap{
        {"selectorConditions", conditions}, {"styleUpdaters", ValueMap{}}, {"globalStyles", ValueArray{}}};
}

Value view() {
    return ValueMap{
        {"transitions", Scenes::transitions()},
        {"defaultSceneID", Scenes::DEFAULT_SCENE_ID},
        {"scenes", Scenes::scenes()},
        {"views", Scenes::views()},
    };
}

Value graphics() {
    using namespace SpriteSheets;
    return ValueMap{{"spriteSheets", ValueArray{playerPlatformsAndProps(), largeScenery(), secretLevel()}}};
}

Value menuInputModel() {
    namespace MenuActions = kiv::MenuActions;
    // One action takes a list of keys here, while `controlSchemeModel` binds one key at a time and
    // so repeats an action for each of its keys.
    const auto bind = [](int action, const std::vector<int>& keys) {
        return ValueMap{{"action", action}, {"keys", keys}};
    };
    // Pausing comes before resuming, so that the screen which a key opens does not close on the same key.
    const ValueArray keyUpActions{
        bind(MenuActions::PAUSE, {Key::ESCAPE, Key::P}),
        bind(MenuActions::RESUME, {Key::ESCAPE, Key::P}),
        bind(MenuActions::SELECT_NEXT, {Key::DOWN}),
        bind(MenuActions::SELECT_PREVIOUS, {Key::UP}),
        bind(MenuActions::EXECUTE, {Key::ENTER, Key::SPACE}),
        bind(CustomMenuActions::FULL_SCREEN, {Key::F}),
        bind(CustomMenuActions::MUTE, {Key::M}),
    };
    return entry<kiv::MenuInputModel>({
        {"keyUpActions", keyUpActions},
        {"activateAction", MenuActions::ACTIVATE},
        {"deactivateAction", MenuActions::DEACTIVATE},
    });
}

Value controlSchemeModel() {
    using namespace GameInputActions;
    const auto bind = [](int key, int action) { return ValueMap{{"key", key}, {"action", action}}; };
    // These act when a key goes down, the menu's bindings when it comes up. UP and DOWN serve the
    // menu as well, so UP is a jump here and the previous item there.
    const ValueArray keyDownActions{
        bind(Key::A, MOVE_LEFT),      bind(Key::LEFT, MOVE_LEFT), bind(Key::D, MOVE_RIGHT),
        bind(Key::RIGHT, MOVE_RIGHT), bind(Key::W, JUMP),         bind(Key::UP, JUMP),
    };
    const Value scheme = ValueMap{{"id", 1}, {"name", "default"}, {"keyDownActions", keyDownActions}};
    return entry<kiv::ControlSchemeModel>({{"controlSchemes", ValueArray{scheme}}});
}

Value models() {
    return ValueArray{
        entry<kiv::LevelSetupModel>({
            {"stages", Levels::stages()},
            {"objects", GameObjects::objects()},
            {"effects", Effects::effects()},
        }),
        entry<kiv::LevelNavigationModel>(),
        entry<kiv::LevelModel>(),
        entry<GameModel>(),
        menuInputModel(),
        controlSchemeModel(),
        entry<kiv::LocalSettingsStorageModel>(
            {{"storeName", PROFILE_STORE}, {"settingsPropertyName", "settings"}}),
        entry<kiv::LocalGameStateStorageModel>(
            {{"storeName", PROFILE_STORE}, {"gamesPropertyName", "games"}}),
        secretsModelEntry(),
    };
}

} // namespace

const Value& sections() {
    // A local static is initialised once, even when threads race for it. If a builder throws, the
    // static stays unbuilt, the error reaches the caller and the next call starts again.
    static const Value table = ValueMap{
        // The build itself says its version and platform at start-up.
        {"build", ValueMap{{"version", ""}, {"name", ""}}},
        {"settings", settings()},
        {"resources", resources()},
        {"music", ValueMap{{"fadeOutTime", 3}}},
        {"style", style()},
        {"view", view()},
        {"graphics", graphics()},
        {"models", models()},
    };
    return table;
}

} // namespace tolva::Configuration
