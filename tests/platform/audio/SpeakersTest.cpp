#include "harness/TemporaryFolder.h"
#include "platform/display/Stage.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Application.h"
#include "platform/system/MainLoop.h"
#include "support/GameCopy.h"
#include "support/OwnSoundServer.h"

#include <csignal>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Set in the copy of this program that runs the game.
constexpr const char* CHILD_VARIABLE = "SPEAKERS_TEST_CHILD";

[[noreturn]] void runGame() {
    playUntilEnded("Speakers test");
}

/// For a copy that plays on the server's sound and on a display that shows nothing.
std::map<std::string, std::string> onServer(const SoundServer& server) {
    return {{"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "pulseaudio"},
            {"PULSE_SERVER", server.address()},
            {"DISPLAY", ""},
            {"WAYLAND_DISPLAY", ""}};
}

TEST(Speakers, ASoundServerThatStopsAnsweringHoldsNeitherTheStartNorTheEnd) {
    if (std::getenv(CHILD_VARIABLE))
        runGame();
    for (const bool beforeTheStart : {true, false}) {
        SCOPED_TRACE(beforeTheStart ? "stopped before the start" : "stopped in play");
        SoundServer server;
        if (server.address().empty())
            GTEST_SKIP() << "pulseaudio did not start; ./test installs it";
        if (beforeTheStart)
            server.stop();
        GameCopy copy(CHILD_VARIABLE, onServer(server));
        ASSERT_GT(copy.game.id(), 0);
        if (!copy.plays()) {
            ADD_FAILURE() << "no first frame";
            continue;
        }
        server.stop();

        kill(copy.game.id(), SIGTERM);
        const auto status = copy.game.waitFor(std::chrono::seconds(3));
        server.carryOn();
        ASSERT_TRUE(status) << "still running three seconds after SIGTERM";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
        EXPECT_TRUE(copy.saved());
    }
}

/// Whether the text comes on the descriptor within the time.
bool comes(int descriptor, std::string_view text, std::chrono::seconds limit = std::chrono::seconds(10)) {
    std::string read;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (read.find(text) == read.npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd ready{.fd = descriptor, .events = POLLIN, .revents = 0};
        char bytes[256];
        const ssize_t count = left.count() > 0 && poll(&ready, 1, static_cast<int>(left.count())) == 1
                                  ? ::read(descriptor, bytes, sizeof bytes)
                                  : 0;
        if (count <= 0)
            return false;
        read.append(bytes, static_cast<std::size_t>(count));
    }
    return true;
}

TEST(Speakers, SoundComesBackWithTheDevice) {
    if (std::getenv(CHILD_VARIABLE))
        runGame();
    SoundServer server;
    if (server.address().empty())
        GTEST_SKIP() << "pulseaudio did not start; ./test installs it";
    GameCopy copy(CHILD_VARIABLE, onServer(server));
    ASSERT_TRUE(copy.plays()) << "no first frame";
    std::array<int, 2> events{-1, -1};
    ASSERT_EQ(pipe2(events.data(), O_CLOEXEC), 0);
    Process watch = server.startTool({"subscribe"}, {{events[1], 1}});
    close(events[1]);
    // Heard once the tool listens, which it says to nobody. A volume that stays the same is no change.
    bool listens = false;
    for (int attempt = 0; attempt < 10 && !listens; ++attempt)
        listens = server.control({"set-sink-volume", "nothing", std::to_string(50 + attempt) + "%"}) &&
                  comes(events[0], "'change' on sink #", std::chrono::seconds(1));
    ASSERT_TRUE(listens);

    // As a sound card or a headset goes and comes: the sink that the game plays on goes, and one comes.
    ASSERT_TRUE(server.control({"unload-module", "module-null-sink"}));
    ASSERT_TRUE(server.control({"load-module", "module-null-sink", "sink_name=again"}));
    EXPECT_TRUE(comes(events[0], "'new' on sink-input")) << "the game does not play on the new sink";
    close(events[0]);
}

} // namespace
} // namespace platform
