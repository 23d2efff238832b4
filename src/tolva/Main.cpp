/*
 * Brings the game up as a chain of steps, each entered through an event of the one before, and
 * takes it down again. Main::main enters the chain once the application has loaded; configuration,
 * managers and resources, saved games and views then follow in that order. The steps share one
 * StartUp object, which holds the display objects they make and is the listener for their events.
 * Each step first removes the listeners that led to it.
 */
#include "tolva/Main.h"

#include "kiv/Managers.h"
#include "kiv/Service.h"
#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/configuration/ObjectConfigurationProvider.h"
#include "kiv/events/DataErrorEvent.h"
#include "kiv/events/DataEvent.h"
#include "kiv/game/input/IInputModel.h"
#include "kiv/game/models/IGameStateStorageModel.h"
#include "kiv/input/InputManager.h"
#include "kiv/media/MusicManager.h"
#include "kiv/media/SoundManager.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/resources/ResourceManager.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/ui/FocusManager.h"
#include "platform/display/Stage.h"
#include "platform/system/Application.h"
#include "tolva/controllers/EndCreditsController.h"
#include "tolva/data/Configuration.h"
#include "tolva/ui/SaveNotice.h"

namespace tolva {

namespace {

struct StartUp final : Object {
    std::shared_ptr<Sprite> root;
    std::shared_ptr<Sprite> sceneContainer;
    std::shared_ptr<SaveNotice> saveNotice;

    void loadConfiguration() {
        Application::current().removeEventListeners(this);
        // Listens before initializing, since the answer may come within the call; the later steps
        // keep the same order.
        kiv::ConfigurationManager::events().addEventListener(Event::INIT, this, &StartUp::startManagers);
        kiv::ConfigurationManager::initialize(
            std::make_shared<kiv::ObjectConfigurationProvider>(Configuration::sections()));
    }

    void startManagers() {
        kiv::ConfigurationManager::events().removeEventListeners(this);

        const auto components = std::make_shared<Sprite>();
        components->setVisible(false);
        // Main::root() makes the root if nothing has asked for it yet, so the steps from here on
        // can use the member directly.
        Main::root().addChild(components);

        kiv::ModelManager::initialize(components);
        kiv::InputManager::initialize(*components);
        kiv::FocusManager::initialize(*root);
        kiv::SettingsManager::initialize();
        kiv::ResourceManager::events().addEventListener(Event::INIT, this, &StartUp::loadSavedGames);
        kiv::ResourceManager::initialize();
    }

    void loadSavedGames() {
        kiv::ResourceManager::events().removeEventListeners(this);
        kiv::SoundManager::initialize();
        kiv::MusicManager::initialize();

        sceneContainer = std::make_shared<Sprite>();
        // Index 0 puts the scenes beneath whatever the root already holds.
        root->addChildAt(sceneContainer, 0);
        // Over every scene and view, so that it is seen wherever the player is.
        saveNotice = std::make_shared<SaveNotice>();
        root->addChild(saveNotice);
        saveNotice->follow(Application::current());

        // After a failure there are no games, and the main menu starts a new one.
        const auto storage = kiv::ModelManager::getModel<kiv::IGameStateStorageModel>();
        storage->addEventListener(kiv::DataEvent::DATA_LOADED, this, &StartUp::openViews);
        storage->addEventListener(kiv::DataErrorEvent::DATA_LOAD_ERROR, this, &StartUp::openViews);
        storage->loadGames();
    }

    void openViews() {
        // Drops the listeners for both outcomes, so a later load or load error does not open the
        // views again.
        kiv::ModelManager::getModel<kiv::IGameStateStorageModel>()->removeEventListeners(this);
        kiv::ViewManager::initialize(sceneContainer);
        kiv::ModelManager::getModel<kiv::IInputModel>()->startMonitoring(*root);
    }
};

kiv::Service<StartUp> startUp;

} // namespace

Sprite& Main::root() {
    // Made and put on the stage once; later calls give the same sprite until shutdown lets go of
    // it.
    if (!startUp->root) {
        startUp->root = std::make_shared<Sprite>();
        Application::current().stage().addChild(startUp->root);
    }
    return *startUp->root;
}

void Main::main() {
    // An application that has already loaded is not waited for, so the first step runs within this
    // call.
    if (Application::current().isLoaded())
        startUp->loadConfiguration();
    else
        Application::current().addEventListener(Event::COMPLETE, startUp.get(), &StartUp::loadConfiguration);
}

void Main::shutdown() {
    // Its thread and its view were made under the managers that go now.
    EndCreditsController::forgetFirstPage();
    kiv::shutdownManagers();
    // The root is missing if start-up never got as far as asking for it, and has no parent if it
    // was taken off the stage.
    if (const auto& root = startUp->root; root && root->parent())
        root->parent()->removeChild(root);
    // Comes last, as the lines above still read the root from it.
    startUp.reset();
}

} // namespace tolva
