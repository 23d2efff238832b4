/*
 * Checks that saved games survive restarts, damaged records, files swapped underneath a running
 * game and failed writes. A test prepares the store file, starts a `Launch` on its folder, which
 * loads the games at once, and then compares the games in memory, the file and the journal of
 * storage events. A restart is played by letting one `Launch` end before the next one opens the
 * same folder. Several cases also read the copy set aside next to the store.
 */
#include "kiv/events/DataErrorEvent.h"
#include "kiv/events/DataEvent.h"
#include "kiv/game/models/IGameStateModel.h"
#include "kiv/game/models/LocalGameStateStorageModel.h"
#include "kiv/game/models/entities/GameStateBase.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/world/Probes.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Environment.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace kiv::probes {
namespace {

/// Knows only the default type of game.
class GameModel final : public IGameStateModel {
public:
    // Null until a game has been started or loaded.
    std::shared_ptr<IGameState> currentGameState() const override { return _current; }
    std::shared_ptr<IGameState> startNewGame(const Value& type) override {
        return _current = createNewGameState(type);
    }
    void loadGameState(std::shared_ptr<IGameState> game) override { _current = std::move(game); }
    std::shared_ptr<IGameState> createNewGameState(const Value& type) override {
        // A saved record that names a type ends here too, which is how the test of damaged records
        // gets a game that cannot be rebuilt.
        if (!type.isNull())
            throw Error("Unknown game type");
        return std::make_shared<GameStateBase>();
    }

private:
    std::shared_ptr<IGameState> _current;
};

/// One run of an application on a store folder, which writes its storage events into the journal.
class Launch : public TestApplication {
public:
    // The models exist once the base class is built, so `storage` can be looked up after it.
    // Listening starts before `loadGames`, which makes the outcome of loading the first line in
    // the journal. The listeners end before the base class does, so what is stored while the
    // application closes is not recorded.
    explicit Launch(const std::filesystem::path& folder)
        : TestApplication(
              ValueMap{{"models", ValueArray{ValueMap{{"type", typeOf<GameModel>()}},
                                             ValueMap{{"type", typeOf<LocalGameStateStorageModel>()}}}}},
              {.storeFolder = folder}),
          storage(*ModelManager::getModel<IGameStateStorageModel>()) {
        _listeners = {record(storage, DataEvent::DATA_LOADED), record(storage, DataEvent::DATA_SAVED),
                      record(storage, DataEvent::DATA_DELETED),
                      record(storage, DataErrorEvent::DATA_LOAD_ERROR),
                      record(storage, DataErrorEvent::DATA_SAVE_ERROR)};
        takeJournal();
        storage.loadGames();
    }

    // Makes a new game object each time, so saving under a known id replaces the stored game and
    // does not change the one saved before.
    void save(const std::string& id, int playCount = 0) {
        const auto game = std::make_shared<GameStateBase>();
        game->setID(id);
        game->setPlayCount(playCount);
        storage.saveGame(game);
    }

    // Strings the ids together in storage order. Every game needs an id here, since the optional
    // is read without a check.
    std::string ids() const {
        std::string ids;
        for (const auto& game : storage.getGames())
            ids += *game->id();
        return ids;
    }

    IGameStateStorageModel& storage;

private:
    std::vector<Subscription> _listeners;
};

class SavedGames : public testing::Test {
protected:
    // Writes the file directly, as if an earlier run or another program had left it.
    void store(const Value& games) {
        LocalStore store(folder / "profile.json");
        store.set("games", games);
        ASSERT_TRUE(store.flush());
    }

    // Has to stay before `folder`, which is initialised from it.
    const TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
};

TEST_F(SavedGames, OutliveTheApplicationInTheOrderOfTheirFirstSaves) {
    {
        Launch run(folder);
        for (const char* id : {"a", "b", "c"})
            run.save(id);
        EXPECT_EQ(run.storage.getLastSavedGame()->id(), "c") << "of equal times, the later";
        // Lets time pass, so the second save of `a` is later than that of `c`.
        run.step();
        run.save("a", 5);
        run.storage.deleteGame("b");
        // Deleting a game that is already gone announces nothing, hence the single `dataDeleted`
        // below.
        run.storage.deleteGame("b");
        EXPECT_EQ(takeJournal(),
                  (Lines{"dataLoaded", "dataSaved", "dataSaved", "dataSaved", "dataSaved", "dataDeleted"}));
    }
    Launch run(folder);
    // `a` keeps the place of its first save although it was saved last.
    EXPECT_EQ(run.ids(), "ac");
    EXPECT_EQ(run.storage.getLastSavedGame(), run.storage.getGame("a"));
    EXPECT_EQ(run.storage.getGame("a")->playCount(), 5);

    run.storage.clearGames();
    run.storage.loadGames();
    EXPECT_EQ(run.storage.getLastSavedGame(), nullptr);
}

// The second record has a creation time of 9, above the other's 5, but only `lastSaved` counts, so
// `a` is the latest. The missing id is replaced by one of 32 characters.
TEST_F(SavedGames, WithoutAnIdGetOneAndWithoutATimeCountAsOldest) {
    store(ValueArray{ValueMap{{"id", "a"}, {"lastSaved", 5}}, ValueMap{{"created", 9}}});
    Launch run(folder);
    EXPECT_EQ(run.storage.getLastSavedGame()->id(), "a");
    EXPECT_EQ(run.storage.getGames().at(1)->id().value_or("").size(), 32U);
}

// A bad record costs only itself, while a value that is no list costs the whole load. Either way
// the untouched value is copied aside and saving goes on working, so `b` joins at the end. The
// long text is cut after 60 characters: 8 for `one`, the line break and `line`, then 52 of the 100
// x.
TEST_F(SavedGames, ThatCannotBeRebuiltAreNamedAndCopiedAsideWhileTheOthersLoad) {
    const Value a = ValueMap{{"id", "a"}};
    const Value c = ValueMap{{"id", "c"}};
    const struct {
        Value games;
        const char* event;
        const char* ids;
        std::string message;
    } cases[] = {
        {"text", "dataLoadError", "b", R"(No saved game can be loaded: Key "games": expected a list)"},
        {ValueArray{a, 7}, "dataLoaded", "ab",
         "Saved game 2 of 2 cannot be loaded: expected a record, found 7"},
        {ValueArray{a, "one\nline" + std::string(100, 'x')}, "dataLoaded", "ab",
         "Saved game 2 of 2 cannot be loaded: expected a record, found one\\nline" + std::string(52, 'x') +
             "…\n"},
        {ValueArray{a, ValueMap{{"type", "chess"}}, c}, "dataLoaded", "acb",
         R"(Saved game 2 of 3 cannot be loaded: Key "type": Unknown game type)"},
        {ValueArray{ValueMap{{"id", "x"}, {"lastSaved", "noon"}}, c}, "dataLoaded", "cb",
         R"(Saved game 1 of 2 cannot be loaded: Key "lastSaved": expected)"},
        {ValueArray{a, ValueMap{{"id", "x"}, {"playCount", 3'000'000'000U}}}, "dataLoaded", "ab",
         R"(Saved game 2 of 2 cannot be loaded: Key "playCount": 3000000000 is beyond what the game can count)"},
        {ValueArray{ValueMap{{"id", "x"}, {"playCount", -1e10}}, c}, "dataLoaded", "cb",
         R"(Saved game 1 of 2 cannot be loaded: Key "playCount": -1)"},
    };
    for (const auto& [games, event, ids, message] : cases) {
        // Otherwise a case could find the copy that the one before it left.
        std::filesystem::remove(folder / "profile.json.corrupt");
        store(games);
        testing::internal::CaptureStderr();
        Launch run(folder);
        run.save("b");
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(message));
        EXPECT_EQ(takeJournal(), (Lines{event, "dataSaved"}));
        EXPECT_EQ(run.ids(), ids);
        EXPECT_EQ(LocalStore(folder / "profile.json.corrupt").get("games"), games);
    }
}

// The first record keeps the id, so saving `a` again changes 5 to 6 and leaves the 40 alone.
TEST_F(SavedGames, UnderOneIdAreBothKeptTheSecondUnderAnIdOfItsOwn) {
    store(ValueArray{ValueMap{{"id", "a"}, {"playCount", 5}}, ValueMap{{"id", "a"}, {"playCount", 40}}});
    testing::internal::CaptureStderr();
    Launch run(folder);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr(
                    "Saved game 2 of 2 has the id of one before it, so it is kept under an id of its own"));
    run.save("a", 6);
    // Read while the application still runs, so a save must reach the file at once.
    const Value games = LocalStore(folder / "profile.json").get("games");
    ASSERT_EQ(games.array().size(), 2U);
    EXPECT_EQ(games.array()[0]["id"], "a");
    EXPECT_EQ(games.array()[0]["playCount"], 6);
    EXPECT_EQ(games.array()[1]["playCount"], 40);
    EXPECT_EQ(games.array()[1]["id"].text().size(), 32U);
}

TEST_F(SavedGames, AFileRestoredWhileTheyRunKeepsTheGamesOfBoth) {
    Launch run(folder);
    run.save("a", 5);
    // A backup of other games, one of them an older copy of the game in play.
    std::filesystem::remove_all(folder);
    store(ValueArray{ValueMap{{"id", "r"}, {"playCount", 99}}, ValueMap{{"id", "a"}, {"playCount", 1}}});
    run.save("a", 6);
    // The games in memory come first and those from the file follow. The file's `a` gives way to
    // the one in play and gets a generated id, so only two ids can be foretold.
    EXPECT_EQ(run.ids().substr(0, 2), "ar");
    const Value games = LocalStore(folder / "profile.json").get("games");
    ASSERT_EQ(games.array().size(), 3U);
    EXPECT_EQ(games.array()[0]["playCount"], 6);
    EXPECT_EQ(games.array()[1]["playCount"], 99);
    EXPECT_EQ(games.array()[2]["playCount"], 1);
    EXPECT_NE(games.array()[2]["id"], "a");
    // Nothing more is taken in while the file is the one written.
    run.save("r", 100);
    EXPECT_EQ(run.storage.getGames().size(), 3U);
}

// No save follows the change, so it is the end of the application that must notice it and write
// both sets of games. What it reports meanwhile is captured and dropped.
TEST_F(SavedGames, AFileRestoredOrRemovedAfterTheLastSaveKeepsTheGamesOfBothWhenTheGameEnds) {
    const struct {
        std::function<void()> change;
        std::size_t games;
    } cases[] = {
        {[&] {
             store(ValueArray{ValueMap{{"id", "r"}, {"playCount", 99}}});
         },
         2},
        {[&] { std::filesystem::remove_all(folder); }, 1},
    };
    for (const auto& [change, games] : cases) {
        std::filesystem::remove_all(folder);
        {
            Launch run(folder);
            run.save("a", 5);
            change();
            testing::internal::CaptureStderr();
        }
        testing::internal::GetCapturedStderr();
        Launch run(folder);
        ASSERT_NE(run.storage.getGame("a"), nullptr) << games;
        EXPECT_EQ(run.storage.getGame("a")->playCount(), 5);
        EXPECT_EQ(run.storage.getGames().size(), games);
    }
}

// The first start takes `g` in and later ones must not add it again, although its play count has
// gone from 1 to 10 and on. The set-aside copy still holds the 1.
TEST_F(SavedGames, ThatAnotherCopyKeptBesideTheStoreAreTakenInOnceThoughTheyArePlayedOn) {
    {
        // As a copy whose lock another took leaves them.
        LocalStore kept(folder / "profile.json.from-another-copy");
        kept.set("games", ValueArray{ValueMap{{"id", "g"}, {"playCount", 1}}});
        ASSERT_TRUE(kept.flush());
    }
    for (int start = 0; start < 3; ++start) {
        testing::internal::CaptureStderr();
        Launch run(folder);
        EXPECT_EQ(run.ids(), "g") << start;
        run.save("g", 10 + start);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(LocalStore(folder / "profile.json.corrupt").get("games").array()[0]["playCount"], 1);
}

TEST_F(SavedGames, TheOneSavedLastIsContinuedWhateverTheClockSaidWhenAnotherWasSaved) {
    constexpr double tenYears = 10 * 365.25 * 24 * 3600 * 1000;
    // The second is so large that adding a millisecond to it changes nothing.
    for (const double ahead : {currentTime() + tenYears, 1e16}) {
        // From 2^53, about 9e15, neighbouring doubles lie 2 apart, so 1e16 + 1 rounds back to
        // 1e16. A time one millisecond later cannot settle which game is last.
        store(ValueArray{ValueMap{{"id", "ahead"}, {"lastSaved", ahead}}});
        {
            Launch run(folder);
            run.save("new");
            EXPECT_EQ(run.storage.getLastSavedGame()->id(), "new") << ahead;
        }
        Launch run(folder);
        EXPECT_EQ(run.storage.getLastSavedGame()->id(), "new") << ahead;
        run.storage.saveGame(run.storage.getGame("ahead"));
        EXPECT_EQ(run.storage.getLastSavedGame()->id(), "ahead") << ahead;
    }
}

// The error of the listener reaches the caller of `loadGames`, but the games must already be in
// place by then.
TEST_F(SavedGames, StayLoadedWhenAListenerFails) {
    store(ValueArray{ValueMap{{"id", "a"}}});
    Launch run(folder);
    const auto listener =
        run.storage.subscribe(DataEvent::DATA_LOADED, [](DataEvent&) { throw Error("Listener"); });
    EXPECT_EQ(errorOf([&] { run.storage.loadGames(); }), "Listener");
    EXPECT_EQ(run.ids(), "a");
}

TEST_F(SavedGames, StayInMemoryWhenTheyCannotBeWritten) {
    Launch run(folder);
    std::filesystem::remove(folder / "profile.json");
    // A folder that is not empty takes the name of the file, so the store can neither write nor
    // replace it.
    std::filesystem::create_directories(folder / "profile.json" / "obstacle");
    run.save("a");
    run.save("b");
    run.storage.deleteGame("a");
    // Each change is tried and fails on its own, yet all of them hold in memory.
    EXPECT_EQ(takeJournal(), (Lines{"dataLoaded", "dataSaveError", "dataSaveError", "dataSaveError"}));
    EXPECT_EQ(run.ids(), "b");
}

} // namespace
} // namespace kiv::probes
