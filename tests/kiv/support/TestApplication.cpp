/*
 * Builds the configuration for a test and starts the managers from it in a fixed order.
 * `withDefaults` joins the sections a test gives with the default ones, and the constructor sets
 * up the sprites under the stage before any manager runs. Sound, music and views are started only
 * if the configuration asks for them.
 */
#include "kiv/support/TestApplication.h"

#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/configuration/ObjectConfigurationProvider.h"
#include "kiv/game/input/MenuActions.h"
#include "kiv/game/input/MenuInputModel.h"
#include "kiv/input/InputManager.h"
#include "kiv/media/MusicManager.h"
#include "kiv/media/SoundManager.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/resources/GraphicClassResourceProvider.h"
#include "kiv/resources/ObjectTextResourceProvider.h"
#include "kiv/resources/ResourceManager.h"
#include "kiv/resources/SoundClassResourceProvider.h"
#include "kiv/settings/LocalSettingsStorageModel.h"
#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/settings/SoundSettings.h"
#include "kiv/ui/FocusManager.h"
#include "kiv/util/ObjectUtility.h"

namespace kiv {
namespace {

// The position of these entries in the list of types is also the position of their records in the
// stored settings.
Value audioSettings(const Type* type, double volume) {
    return ValueMap{{"type", type}, {"defaults", ValueMap{{"muted", false}, {"volume", volume}}}};
}

Value menuInputModel() {
    // Bindings act when a key is released. Escape and P are bound to both pausing and resuming, so
    // one key serves both ways.
    const auto bind = [](int action, const std::vector<int>& keys) {
        return ValueMap{{"action", action}, {"keys", keys}};
    };
    return ValueMap{
        {"type", typeOf<MenuInputModel>()},
        {"keyUpActions",
         ValueArray{
             bind(MenuActions::PAUSE, {Key::ESCAPE, Key::P}),
             bind(MenuActions::RESUME, {Key::ESCAPE, Key::P}),
             bind(MenuActions::SELECT_NEXT, {Key::DOWN}),
             bind(MenuActions::SELECT_PREVIOUS, {Key::UP}),
             bind(MenuActions::EXECUTE, {Key::ENTER, Key::SPACE}),
         }},
        {"activateAction", MenuActions::ACTIVATE},
        {"deactivateAction", MenuActions::DEACTIVATE},
    };
}

// `sections` may be null, which leaves the defaults alone.
Value withDefaults(const Value& sections) {
    const Value defaults = TestApplication::defaultConfiguration();
    auto models = sections.get<ValueArray>("models", {});
    for (const Value& model : defaults["models"].array())
        models.push_back(model);

    Value configuration = ObjectUtility::mergeObjects(defaults, sections);
    // The merge takes a section from one side or the other, so the joined list of models has to be
    // set after it or one of the two lists would be lost.
    configuration.set("models", models);
    return configuration;
}

} // namespace

Value TestApplication::defaultConfiguration() {
    const ValueArray settingsTypes{audioSettings(typeOf<SoundSettings>(), 0.9),
                                   audioSettings(typeOf<MusicSettings>(), 0.2)};
    const ValueMap providers{
        {"graphics", typeOf<GraphicClassResourceProvider>()},
        {"sounds", typeOf<SoundClassResourceProvider>()},
        {"text", typeOf<ObjectTextResourceProvider>()},
    };
    return ValueMap{
        {"settings", ValueMap{{"types", settingsTypes}}},
        {"resources", ValueMap{{"providers", providers}}},
        {"music", ValueMap{{"fadeOutTime", 3}}},
        {"models", ValueArray{menuInputModel(), ValueMap{{"type", typeOf<LocalSettingsStorageModel>()}}}},
    };
}

// The order matters. The configuration comes first because the managers take their sections from
// it, and models come before settings because the settings storage is itself a model. Views come
// after all other managers, since starting them opens the default scene, whose views may already
// use models, settings and resources.
TestApplication::TestApplication(const Value& sections, const HarnessOptions& options) : Harness(options) {
    const auto components = std::make_shared<Sprite>();
    components->setVisible(false);
    stage().addChild(_root);
    _root->addChild(_sceneContainer);
    _root->addChild(components);

    ConfigurationManager::initialize(std::make_shared<ObjectConfigurationProvider>(withDefaults(sections)));
    ModelManager::initialize(components);
    InputManager::initialize(*components);
    FocusManager::initialize(*_root);
    SettingsManager::initialize();
    ResourceManager::initialize();
    // A test whose `settings` section leaves out a type gets null here and runs without that
    // manager.
    if (SettingsManager::getSettings<SoundSettings>())
        SoundManager::initialize();
    if (SettingsManager::getSettings<MusicSettings>())
        MusicManager::initialize();
    if (sections.has("view"))
        ViewManager::initialize(_sceneContainer);
    // The result is used without a check. The default models are always appended, so the menu
    // input model is there to be found if a test gives none of its own.
    ModelManager::getModel<IInputModel>()->startMonitoring(*_root);
}

} // namespace kiv
