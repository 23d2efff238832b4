/*
 * Wears the game down in three ways: killing it in the middle of saving, making a write fail, and
 * dying again and again. The first forks a process that saves without pause, kills it, and starts
 * a new game on the store it left. The second caps the size of files the process may write. The
 * third compares peaks of memory, graphics resources and sound channels between early and later
 * deaths. Environment variables read by amount() lengthen the first and third.
 */
#include "kiv/game/models/IGameStateStorageModel.h"
#include "kiv/mvc/ModelManager.h"
#include "platform/storage/Files.h"
#include "support/WithoutExchange.h"
#include "tolva/screens/Screens.h"
#include "tolva/stress/Amount.h"

#include <csignal>
#include <iostream>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// NOLINTNEXTLINE(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

namespace tolva {
namespace {

namespace fs = std::filesystem;

kiv::IGameStateStorageModel& storage() {
    return *kiv::ModelManager::getModel<kiv::IGameStateStorageModel>();
}

/// A copy of this process saves one death after another until it is killed. Gives the number of saves that it
/// was known to have completed.
int savesBeforeAKill(const std::shared_ptr<GameState>& record, std::chrono::microseconds delay,
                     bool withoutExchange) {
    int channel[2];
    const pid_t saver = pipe(channel) == 0 ? fork() : -1;
    if (saver < 0)
        throw Error("Cannot start a process");
    char signal = 0;
    if (saver == 0) {
        // With no reader of its own left, the child cannot go on saving for long if the parent
        // dies: its next write to the pipe finds nobody reading.
        close(channel[0]);
        std::optional<WithoutExchange> drive;
        if (withoutExchange)
            drive.emplace();
        while (write(channel[1], &signal, 1) == 1) {
            ++record->deaths;
            storage().saveGame(record);
        }
        // Leaves without running destructors or exit handlers, which belong to the parent's game
        // and test run.
        std::_Exit(1);
    }

    // If the parent kept this end open, read() would never report the end of the pipe and the loop
    // below would hang after the kill.
    close(channel[1]);
    // It signals before each save. Waiting for the second makes the kill find it at full speed.
    int signals = 0;
    // Runs on after the kill to take the signals still in the pipe, and ends when the dead child's
    // end closes.
    while (read(channel[0], &signal, 1) == 1) {
        if (++signals == 2) {
            std::this_thread::sleep_for(delay);
            kill(saver, SIGKILL);
        }
    }
    close(channel[0]);
    int status = 0;
    waitpid(saver, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Each signal comes before its save, so the last one read proves only that the save before it
    // was done. Five signals mean four completed saves and a fifth that may or may not have
    // reached the store.
    return signals - 1;
}

TEST(Endurance, AKillWhileSavingLeavesTheOldRecordOrTheNew) {
    for (const bool withoutExchange : {false, true}) {
        const char* drive = withoutExchange ? "without the exchange" : "with the exchange";
        const TemporaryFolder stores;
        const HarnessOptions options{.storeFolder = stores.path()};
        std::optional<GameHarness> game(std::in_place, SavedGame{.checkPoint = "checkPoint28"}, options);
        const auto loadedRecord = [&] {
            game->stepUntil([&] { return !game->sceneID().empty(); });
            return as<GameState>(storage().getLastSavedGame());
        };
        auto record = loadedRecord();
        const Value checkPoints = record->objectStates;

        // The fixed seed repeats the same delays, from 0 to 4999 microseconds, on every run,
        // though where the kill lands still depends on the machine.
        std::mt19937 random(1);
        const int kills = amount("STRESS_KILLS", 20);
        int leftBeside = 0;
        int newRecords = 0;
        for (int kill = 0; kill < kills; ++kill) {
            // The child counts deaths in its own copy of the record, so the parent's is still at
            // the number last loaded. With 10 loaded and 4 saves completed, old is 14, and the
            // store may hold 14 or 15.
            const int old =
                record->deaths +
                savesBeforeAKill(record, std::chrono::microseconds(random() % 5000), withoutExchange);
            // Looked at before the next game starts on the folder. The number is only reported,
            // since a kill may leave such a file.
            leftBeside += fs::exists(stores.path() / "profile.json.tmp") ||
                          fs::exists(stores.path() / "profile.json.old.tmp");

            // Ends the previous game and then starts one that has nothing but the store to go by.
            game.emplace(options);
            record = loadedRecord();
            ASSERT_TRUE(record) << drive << ", kill " << kill;
            ASSERT_THAT(record->deaths, testing::AnyOf(old, old + 1)) << drive << ", kill " << kill;
            ASSERT_EQ(record->objectStates, checkPoints);
            newRecords += record->deaths > old;
        }
        std::cout << drive << ", " << kills << " kills: " << leftBeside << " left a file beside the store, "
                  << newRecords << " the new record, " << kills - newRecords << " the old\n";
    }
}

TEST(Endurance, AWriteThatFailsIsNamedAndTheSaveIsMadeUpWhenItCan) {
    GameHarness game(SavedGame{.checkPoint = "checkPoint1"});
    game.play();
    const Value before = game.stored("profile");

    // Room for the line that says so, but not for the store.
    const auto limitFileSize = [](rlim_t size) {
        // Lowers only the soft limit. The hard one stays unlimited, so that the process may raise
        // the soft limit again.
        const rlimit limit{size, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    // By default this signal ends the process when a file would outgrow the limit. Ignored, it
    // lets the write fail with an error that the game can report.
    std::signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStderr();
    // The captured error output goes to a file as well, so the limit covers it too and has to
    // leave room for the message.
    limitFileSize(300);
    fallToDeath(game);
    game.settle();
    limitFileSize(RLIM_INFINITY);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        testing::MatchesRegex("[^\n]*Not saved[^\n]*profile.json.tmp: File too large. Play goes on[^\n]*\n"));
    EXPECT_EQ(game.stored("profile"), before);

    fallToDeath(game);
    // Two deaths, though only the second could be written: the first was kept in memory and
    // reaches the store with it.
    EXPECT_EQ(storedGames(game).at(0)["deaths"], Value(2));
}

struct Holdings {
    double heap = 0;
    int gpuResources = 0;
    std::size_t soundChannels = 0;
};

/// The most that the game holds on starting again after any of so many deaths.
Holdings peakOverDeaths(GameHarness& game, int deaths) {
    // Each field keeps its own maximum, so the three may stem from different deaths.
    Holdings peak;
    for (; deaths > 0; --deaths) {
        fallToDeath(game);
        game.settle();
        peak.heap = std::max(peak.heap, static_cast<double>(__sanitizer_get_current_allocated_bytes()));
        peak.gpuResources = std::max(peak.gpuResources, game.gpuResourceCount());
        peak.soundChannels = std::max(peak.soundChannels, game.playingSounds().size());
    }
    return peak;
}

TEST(Endurance, DeathAfterDeathNothingGrows) {
    // Enough to fill the caches and pools, and for the first sounds to run out.
    constexpr int SAMPLE = 8;
    constexpr double HEAP_NOISE = 4096;
    // By default 24 deaths, of which 8 set the early peak and 16 are held against it. A value set
    // from outside has to exceed SAMPLE for the second part to measure anything.
    const int deaths = amount("STRESS_DEATHS", 3 * SAMPLE);
    for (const SavedGame& save : {SavedGame{.checkPoint = "checkPoint9"},
                                  SavedGame{.checkPoint = "checkPoint23", .type = GameTypes::FLOOD}}) {
        GameHarness game(save);
        game.play();
        const Holdings early = peakOverDeaths(game, SAMPLE);
        const Holdings late = peakOverDeaths(game, deaths - SAMPLE);
        // Confirms that every fall counted as exactly one death, so that both peaks rest on the
        // intended number of restarts.
        ASSERT_EQ(game.currentGame().deaths, deaths);
        // A count stuck at zero would pass the comparison below without measuring anything.
        ASSERT_GT(early.gpuResources, 0);
        EXPECT_LE(late.heap, early.heap + HEAP_NOISE);
        EXPECT_LE(late.gpuResources, early.gpuResources);
        EXPECT_LE(late.soundChannels, early.soundChannels);
        std::cout << deaths << " deaths at " << save.checkPoint << ": heap grew by " << late.heap - early.heap
                  << " bytes, textures and buffers " << early.gpuResources << " to " << late.gpuResources
                  << ", sound channels " << early.soundChannels << " to " << late.soundChannels << "\n";
    }
}

} // namespace
} // namespace tolva
