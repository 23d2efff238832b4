/*
 * Puts given bytes, which may be nonsense, into the store files and sees whether the game copes
 * without losing what they held. loadAndSave() drives only the models through loading, progress,
 * saving and loading again, while startAndDie() plays a death in the whole game. Both work in a
 * temporary folder of their own and throw when a rule is broken. The managers are reached through
 * static calls, so they must be set up before storage() is used.
 */
#include "tolva/stress/StoreTrial.h"

#include "game-harness/GameHarness.h"
#include "kiv/Managers.h"
#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/configuration/ObjectConfigurationProvider.h"
#include "kiv/game/models/IGameStateStorageModel.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/IPhysicsBody.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/settings/SoundSettings.h"
#include "platform/display/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "tolva/data/Configuration.h"
#include "tolva/models/IGameModel.h"
#include "tolva/models/entities/GameState.h"

#include <fstream>

namespace tolva {
namespace {

namespace fs = std::filesystem;

void require(bool condition, const char* complaint) {
    if (!condition)
        throw Error(complaint);
}

kiv::IGameStateStorageModel& storage() {
    return *kiv::ModelManager::getModel<kiv::IGameStateStorageModel>();
}

/// Whether the file holds games or a sound volume that the game has not taken.
bool dropsAnything(const LocalStore& profile) {
    const Value& games = profile.get("games");
    // Only the number is compared: three games in the file and two loaded is a loss, as is
    // anything here that is not an array.
    if (!games.isNull() && (!games.isArray() || games.array().size() != storage().getGames().size()))
        return true;

    const Value& settings = profile.get("settings");
    // Absent or empty settings lose nothing, but a value of another kind counts as dropped.
    if (!settings.isArray() || settings.array().empty())
        return !settings.isNull() && !settings.isArray();
    // Only the first entry is compared: in SOUND_STORE the 0.5, not the 0.25 after it.
    const Value& volume = settings.array().front()["volume"];
    return !volume.isNull() &&
           volume != Value(kiv::SettingsManager::getSettings<kiv::SoundSettings>()->volume());
}

void saveProgress(IGameModel& model) {
    // Goes on with what was loaded where possible, so that values from the bytes pass through the
    // saving as well.
    if (const auto saved = storage().getLastSavedGame())
        model.loadGameState(saved);
    else
        model.startNewGame();
    model.saveDeath(1);
    model.saveCheckPoint("checkPoint1", ValueMap{}, 1);
    model.saveWin();
    storage().saveGame(model.currentGame());
    kiv::SettingsManager::saveSettings();
}

/// A folder in which both stores hold the bytes.
struct Stores {
    explicit Stores(std::string_view bytes) {
        for (const fs::path& file : {profile, folder.path() / "stats.json"})
            std::ofstream(file) << bytes;
    }

    // Declared first, because both paths are made from it, before the constructor's body writes
    // the files.
    TemporaryFolder folder;
    fs::path profile = folder.path() / "profile.json";
    // The constructor does not write this one, so finding it later means that loading has set the
    // bytes aside.
    fs::path aside = folder.path() / "profile.json.corrupt";
};

/// The game's own models, without its screens.
struct Models {
    Models() {
        kiv::ConfigurationManager::initialize(
            std::make_shared<kiv::ObjectConfigurationProvider>(Configuration::sections()));
        kiv::ModelManager::initialize(std::make_shared<Sprite>());
    }
    ~Models() { kiv::shutdownManagers(); }
};

} // namespace

LoadOutcome loadAndSave(std::string_view bytes) {
    // The order matters: on leaving, the models are shut down first, then the harness goes, and
    // the folder last.
    const Stores stores(bytes);
    const Harness harness({.storeFolder = stores.folder.path()});
    const Models models;
    kiv::SettingsManager::initialize();
    storage().loadGames();

    // Taken before saveProgress(), which saves a game of its own.
    const LoadOutcome outcome{.foundGames = !storage().getGames().empty(),
                              .keptAside = fs::exists(stores.aside)};
    const auto store = LocalStore::open("profile");
    require(outcome.keptAside || (fs::exists(stores.profile) && !dropsAnything(*store)),
            "What was not read is lost");

    saveProgress(*kiv::ModelManager::getModel<IGameModel>());
    // The saves since then must not have touched the copy.
    require(!outcome.keptAside || readFile(stores.aside) == bytes, "What was kept aside has changed");

    const std::size_t games = storage().getGames().size();
    // A new LocalStore reads the file, so the games loaded next are those that reached the disk.
    store->set("games", LocalStore(stores.profile).get("games"));
    storage().loadGames();
    require(storage().getGames().size() == games, "What was saved cannot be loaded");
    return outcome;
}

void startAndDie(std::string_view bytes) {
    const Stores stores(bytes);
    GameHarness game({.storeFolder = stores.folder.path()});
    game.play();
    const int deaths = game.currentGame().deaths;
    // Lifts her by 70 and hurls her down, so that she dies of the fall.
    game.movePlayerTo(game.playerPosition() + Point{0, -70});
    game.player().getBehaviorByType<kiv::IPhysicsBehavior>()->body()->setVelocity({0, 1200});
    require(game.stepUntil([&] { return !game.hasLevel(); }, 5), "She cannot die");
    game.settle();
    // An equal count passes: from 3 deaths, 3 or 4 will do and 2 is an error.
    require(game.currentGame().deaths >= deaths, "A death has lowered the count");
}

} // namespace tolva
