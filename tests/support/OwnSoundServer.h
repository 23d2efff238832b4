#pragma once

#include "harness/TemporaryFolder.h"
#include "support/OwnDisplay.h"

#include <optional>
#include <string>

namespace platform {

/// A PulseAudio server of its own, with one sink that plays into nothing, which the tests treat as a
/// desktop's sound server may be treated: stopped as a hung daemon, or its sink taken away and brought back.
class SoundServer {
public:
    SoundServer();
    SoundServer(const SoundServer&) = delete;
    ~SoundServer();

    /// For PULSE_SERVER. Empty when the server could not be started.
    const std::string& address() const { return _address; }

    /// Stops it answering, as SIGSTOP does, and lets it go on.
    void stop();
    void carryOn();

    /// Runs pactl on it with the words, as a sound setting tool would. Whether that succeeded.
    bool control(const std::vector<std::string>& words);
    /// Starts pactl on it with the words and the files, as for `Process`.
    Process startTool(const std::vector<std::string>& words,
                      const std::vector<std::pair<int, int>>& files) const;

private:
    const TemporaryFolder _folder;
    std::string _address;
    pid_t _id = 0;
};

} // namespace platform
