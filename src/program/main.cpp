/*
 * Settles the command line before the platform is started: help, version and a refused argument
 * end the process with a status chosen here. Without arguments, the game's callbacks go to the
 * platform's main loop, whose result becomes the exit status.
 */
#include "platform/system/Environment.h"
#include "platform/system/MainLoop.h"
#include "tolva/data/Content.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The keys as the README gives them, in the same words.
constexpr std::string_view HELP = R"(Usage: tolva [--help | --version]

A physics platform game: a small girl climbs through four seasons to the moon.

  -h, --help     show this and end
  -v, --version  show the version of this build and the system it is for, and end

Keys:
  playing        ← → or A D run, ↑ or W jumps, Esc or P pauses
  first screen   ↓ chooses, Enter or Space presses; running or jumping starts the game
  its question   ↓ chooses, Enter or Space presses, Esc goes back
  pause          ↓ ↑ choose, Enter or Space presses, Esc or P resumes
  credits        Enter, Space or Esc goes back
  everywhere     F full screen, M mute
)";

// Kept apart from the 1 of a failed write, so that a script can tell the two.
constexpr int REFUSED = 2;

/// What the command line asks for: the status to end with at once, or nothing when the game is to start.
std::optional<int> answerFlags(int argc, char** argv) {
    if (argc < 2)
        return std::nullopt;
    const std::string_view flag = argv[1];
    const bool help = flag == "--help" || flag == "-h";
    const bool version = flag == "--version" || flag == "-v";
    if (!(help || version) || argc > 2) {
        // A known flag gets here only with something after it, so argv[2] exists: both 'tolva
        // --help x' and 'tolva x' name x.
        const std::string_view refused = help || version ? argv[2] : flag;
        platform::report("does not take '" + std::string(refused) + "'; 'tolva --help' lists what it takes");
        return REFUSED;
    }
    if (help)
        std::fputs(HELP.data(), stdout);
    else
        std::printf("tolva %s %s\n", platform::applicationVersion().value_or("").c_str(),
                    platform::applicationPlatform().c_str());
    // Output may be buffered, so a full disk can show only at the flush; ferror tells of a write
    // that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        platform::report("cannot write to standard output");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Tests whether there is a status, not its value, so the 0 of a successful --help ends here
    // too.
    if (const auto status = answerFlags(argc, argv))
        return *status;
    return platform::runApplication({.name = "tolva",
                                     .title = "Tolva",
                                     .start = tolva::Content::start,
                                     .stop = tolva::Content::stop,
                                     .save = tolva::Content::save});
}
