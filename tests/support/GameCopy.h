#pragma once

#include "harness/TemporaryFolder.h"
#include "support/OwnDisplay.h"

#include <array>
#include <map>
#include <string>

namespace platform {

/// Where a copy that runs `playUntilEnded` says that it plays.
constexpr int PLAYING = 3;

/// Runs a game with a window of that title until something ends it. On its first frame it makes a change in
/// memory that no flush writes, "deaths" 3 in the store "profile", and sends a byte to the descriptor
/// PLAYING.
[[noreturn]] void playUntilEnded(const char* title);

/// A copy of this test with the variable `role` and the variables given, which is to run `playUntilEnded`.
/// Its stores are in a folder of its own unless the variables name one, its sound is silent unless they name
/// a driver, and what it says on standard error goes to a file.
class GameCopy {
public:
    GameCopy(const char* role, std::map<std::string, std::string> variables);
    GameCopy(const GameCopy&) = delete;
    ~GameCopy();

    /// Whether its first frame came within ten seconds.
    bool plays() const;
    /// Whether the change of its first frame is in its store.
    bool saved() const;
    std::string said() const;

    const TemporaryFolder folder;

private:
    std::map<std::string, std::string> withDefaults(std::map<std::string, std::string> variables) const;

    const std::filesystem::path _errors = folder.path() / "errors.txt";
    const std::array<int, 2> _channel;
    const int _errorFile;

public:
    Process game;
};

} // namespace platform
