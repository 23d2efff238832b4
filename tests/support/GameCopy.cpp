/*
 * Runs a game in a second copy of the test program and lets the test watch it. GameCopy hands the
 * child a pipe and an error file; in the child, playUntilEnded changes a store on its first frame
 * and then writes one byte to the pipe. The test waits for that byte in `plays`, and reads the
 * outcome with `saved` and `said`.
 */
#include "support/GameCopy.h"

#include "platform/display/Stage.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Application.h"
#include "platform/system/MainLoop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {

namespace {

std::array<int, 2> openChannel() {
    std::array<int, 2> ends{-1, -1};
    EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
    return ends;
}

} // namespace

void playUntilEnded(const char* title) {
    Subscription frames;
    bool said = false;
    const auto start = [&] {
        frames = Application::current().stage().subscribe(Event::ENTER_FRAME, [&](Event&) {
            // exchange returns the former value, false on the first frame and true from then on,
            // so the rest runs once.
            if (std::exchange(said, true))
                return;
            LocalStore::open("profile")->set("deaths", 3);
            const char playing = 1;
            if (write(PLAYING, &playing, 1) == 1)
                close(PLAYING);
        });
    };
    std::_Exit(runApplication(
        {.name = "game", .title = title, .windowWidth = 64, .windowHeight = 64, .start = start}));
}

GameCopy::GameCopy(const char* role, std::map<std::string, std::string> variables)
    : _channel(openChannel()), _errorFile(open(_errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)),
      game(copyOfThisTest(role, withDefaults(std::move(variables)), false,
                          {{_errorFile, 2}, {_channel[1], PLAYING}})) {
    close(_errorFile);
    // The child has its own writing end. With this one closed, a child that dies early closes the
    // pipe, and `plays` returns false without waiting ten seconds.
    close(_channel[1]);
}

GameCopy::~GameCopy() {
    close(_channel[0]);
}

bool GameCopy::plays() const {
    return arrives(_channel[0], std::chrono::seconds(10));
}

bool GameCopy::saved() const {
    return LocalStore(folder.path() / "game/profile.json").get("deaths").toShortString() == "3";
}

std::string GameCopy::said() const {
    return readFile(_errors);
}

std::map<std::string, std::string>
GameCopy::withDefaults(std::map<std::string, std::string> variables) const {
    variables.try_emplace("XDG_DATA_HOME", folder.path().string());
    variables.try_emplace("SDL_AUDIODRIVER", "dummy");
    return variables;
}

} // namespace platform
