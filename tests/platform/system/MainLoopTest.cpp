/*
 * Runs the main loop in child processes and judges it from outside: by exit status, by what it
 * says on standard error and by the store files it leaves. The fixture hands its temporary folder
 * to the child through a variable, and `run` turns that into the data folder, makes an unsaved
 * change and calls the test's function on each frame. Back in the parent, the tests read the
 * stores under the same folder. FramePacer is tested directly, without a child.
 */
#include "platform/system/MainLoop.h"

#include "harness/TemporaryFolder.h"
#include "platform/assets/GraphicAssets.h"
#include "platform/audio/Sound.h"
#include "platform/display/Stage.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/Application.h"
#include "platform/system/FramePacer.h"

#include <csignal>
#include <gmock/gmock.h>

namespace platform {
namespace {

using testing::ExitedWithCode;

/// Runs the real main loop in a child process.
struct MainLoopTest : testing::Test {
    MainLoopTest() {
        // The child starts the test program anew, and must find the same folder as its parent.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The child inherits the variable, so its own `folder` stays empty. That is how the tests
        // tell the two apart: what stands under `if (folder)` runs in the parent alone.
        if (!std::getenv("MAIN_LOOP_TEST_FOLDER"))
            setenv("MAIN_LOOP_TEST_FOLDER", folder.emplace().path().c_str(), 1);
    }
    // Left set, the variable would keep `folder` empty in the next test too, and the parent would
    // skip its checks.
    ~MainLoopTest() override { unsetenv("MAIN_LOOP_TEST_FOLDER"); }

    /// Leaves a change in a store, and calls `onFrame` until the application ends.
    [[noreturn]] static void run(const std::function<void()>& onFrame, const char* videoDriver = "offscreen",
                                 const char* audioDriver = "dummy") {
        setenv("XDG_DATA_HOME", std::getenv("MAIN_LOOP_TEST_FOLDER"), 1);
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        setenv("SDL_AUDIODRIVER", audioDriver, 1);
        unsetenv("DISPLAY");
        setenv("WAYLAND_DISPLAY", "none", 1);
        // Declared outside `start`, since the subscription must outlive that call and last as long
        // as the loop runs.
        Subscription frames;
        const auto start = [&] {
            // Nothing here flushes the store, so a change found in the file afterwards was written
            // as the application ended.
            LocalStore::open("profile")->set("changed", true);
            frames = Application::current().stage().subscribe(Event::ENTER_FRAME, [&](Event&) { onFrame(); });
        };
        // Passes the loop's result on as the child's status, without running exit handlers or
        // destructors of static objects.
        std::_Exit(runApplication({.name = "game", .windowWidth = 32, .windowHeight = 32, .start = start}));
    }

    bool storeWasFlushed() const { return LocalStore(folder->path() / "game/profile.json").has("changed"); }

    std::optional<TemporaryFolder> folder;
};

TEST_F(MainLoopTest, ASignalEndsItCleanly) {
    for (const int number : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(run([&] { raise(number); }), ExitedWithCode(0), "");
        if (folder) {
            EXPECT_TRUE(storeWasFlushed());
            // Otherwise the file from this pass would satisfy the check of the next one, even if
            // nothing was flushed.
            std::filesystem::remove_all(folder->path() / "game");
        }
    }
}

TEST_F(MainLoopTest, AnUncaughtErrorIsNamedAndTheStoresAreFlushed) {
    const struct {
        void (*fail)();
        const char* message;
    } causes[] = {
        {[] { throw Error("Level not found: moon"); }, "Level not found: moon"},
        {[] { GraphicAssets::get("tolva.assets.graphics.Missing"); },
         "Graphic asset not found: tolva.assets.graphics.Missing"},
        {[] { Sound::decode("not a sound", "tolva.assets.sounds.Junk"); },
         "Malformed sound: tolva.assets.sounds.Junk"},
    };
    for (const auto& [fail, message] : causes) {
        EXPECT_EXIT(run(fail), ExitedWithCode(1), message);
        if (folder) {
            EXPECT_TRUE(storeWasFlushed()) << message;
            std::filesystem::remove_all(folder->path() / "game");
        }
    }
}

TEST_F(MainLoopTest, RefusesToRunBesideAnotherCopyOnTheSameStores) {
    // The child starts anew without the folder of its own, and so does not take the lock.
    for (const bool lockIsAFolder : {false, true}) {
        std::optional<StoreLock> otherCopy;
        if (folder) {
            // The name is cleared first, because create_directories fails where an ordinary file
            // has it.
            std::filesystem::remove(folder->path() / "game/running.lock");
            if (lockIsAFolder)
                std::filesystem::create_directories(folder->path() / "game/running.lock");
            otherCopy.emplace(folder->path() / "game");
        }
        EXPECT_EXIT(
            run([] { Application::current().exit(); }), ExitedWithCode(1),
            "Another copy is already running with the stores in .+/game. Go on playing in that one, or close "
            "it and start again\n");
        if (folder) {
            // `start` changes a store, so a missing file shows that the refused copy wrote
            // nothing.
            EXPECT_FALSE(std::filesystem::exists(folder->path() / "game/profile.json"));
        }
    }
}

TEST_F(MainLoopTest, ACopyThatCannotKnowWhetherItIsAloneSaysSoAndSavesNothing) {
    // The inner folder keeps running.lock from being empty, and a plain remove deletes a folder
    // only when it is empty.
    if (folder)
        std::filesystem::create_directories(folder->path() / "game/running.lock/someone's");
    EXPECT_EXIT(
        run([] { Application::current().exit(); }), ExitedWithCode(1),
        "/game/running.lock is a folder.+cannot be removed.+Nothing is saved. Remove.+"
        "Not saved as the game ends: .+/game/profile.json keeps what the last save that worked wrote.+"
        "Remove running.lock from the save folder");
    if (folder) {
        EXPECT_FALSE(std::filesystem::exists(folder->path() / "game/profile.json"));
    }
}

TEST_F(MainLoopTest, WhatCouldNotBeSavedIsSaidAgainAtTheEndAndTheStatusFails) {
    // Something other than a folder takes the folder's name, as where a drive was unmounted under a link.
    const auto replaceTheFolder = [] {
        // Runs in the child, where `run` has set this variable. The folder moves away with its
        // content and an ordinary file takes its name, so that no path below it can be written.
        const std::filesystem::path stores = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "game";
        std::filesystem::rename(stores, std::filesystem::path(stores).concat(".away"));
        writeFile(stores, "");
        Application::current().exit();
    };
    EXPECT_EXIT(
        run(replaceTheFolder), ExitedWithCode(1),
        "Not saved as the game ends: .+/game/profile.json keeps what the last save that worked wrote, and "
        "what changed since is lost. The save folder is gone: put it back. Then the game can save again. "
        "\\(Cannot write .+/game/profile.json: ");
    if (folder) {
        // Looks in the folder that was moved: the change must not have reached the old file
        // either.
        EXPECT_FALSE(LocalStore(folder->path() / "game.away/profile.json").has("changed"));
    }
}

TEST_F(MainLoopTest, RefusesToRunUnseenOrWithoutOpenGlEs) {
    const auto quit = [] { Application::current().exit(); };
    // The game's one line, also where the window system's own libraries would have a say.
    const char* const runtimeFolders[] = {nullptr, "/nonexistent"};
    for (const char* runtimeFolder : runtimeFolders) {
        // MatchesRegex has to match the whole of standard error, and the pattern allows one
        // newline at the very end, so a second line from any library fails the test.
        EXPECT_EXIT(
            {
                if (runtimeFolder)
                    setenv("XDG_RUNTIME_DIR", runtimeFolder, 1);
                else
                    unsetenv("XDG_RUNTIME_DIR");
                run(quit, "");
            },
            ExitedWithCode(1), testing::MatchesRegex("[a-z_]+: No display: [^\n]*\n"))
            << "runtime folder " << (runtimeFolder ? runtimeFolder : "unset");
    }
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so.1", 1);
            run(quit);
        },
        ExitedWithCode(1), "Cannot open a window with OpenGL ES 2: .+");
}

TEST_F(MainLoopTest, SoundsCompleteWithAndWithoutADevice) {
    Subscription completion;
    // Called on each frame. The subscription doubles as the mark that the sound has started;
    // without that check each frame would start another one.
    const auto exitAfterASound = [&] {
        if (completion)
            return;
        const auto sound =
            Sound::decode(readFile(TOLVA_SOURCE_DIR "/tests/platform/audio/assets/sounds/QuietThenLoud.ogg"));
        completion = sound->play(350)->subscribe(SoundChannel::SOUND_COMPLETE,
                                                 [](Event&) { Application::current().exit(); });
    };
    // The child exits only from the completion handler, so status 0 means that the sound's end was
    // reported, here with a dummy device and below with none.
    EXPECT_EXIT(run(exitAfterASound), ExitedWithCode(0), testing::Not(testing::HasSubstr("No sound device")));
    EXPECT_EXIT(run(exitAfterASound, "offscreen", "none"), ExitedWithCode(0), "No sound device");
}

TEST_F(MainLoopTest, ASoundServerNamedWhereThereIsNoneIsWhatTheLineBlames) {
    // Nor is the complaint of the driver itself, nor that of the last driver tried where each is.
    EXPECT_EXIT(
        {
            setenv("PULSE_SERVER", "unix:/nonexistent/pulse/native", 1);
            run([] { Application::current().exit(); }, "offscreen", "pulseaudio");
        },
        ExitedWithCode(0),
        "No sound device, so playing silently: PULSE_SERVER names a sound server at "
        "/nonexistent/pulse/native, and there is none\n");
}

TEST(FramePacer, MakesGoodALateFrameButDoesNotRaceAfterAStall) {
    // With frames of 10 the waits follow from deadlines. 1004 waits 6, until 1010. 1023 is 3 past
    // the deadline of 1020, and the next one stays at 1030, so 1025 waits just 5. 1500 is far too
    // late: the deadlines start again from there, and 1502 waits 8, until 1510.
    const struct {
        double frameEnd, wait;
    } frames[] = {{1000, 0}, {1004, 6}, {1023, 0}, {1025, 5}, {1500, 0}, {1502, 8}};
    FramePacer pacer;
    for (const auto& [frameEnd, wait] : frames)
        EXPECT_EQ(pacer.waitAfterFrame(frameEnd, 10), wait) << "frame ending at " << frameEnd;
}

} // namespace
} // namespace platform
