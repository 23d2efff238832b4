#include "support/OwnSoundServer.h"

#include "platform/storage/Files.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

/// What its programs are given, so that nothing of the user's own server or settings is used.
std::map<std::string, std::string> variablesFor(const std::filesystem::path& folder) {
    return {{"HOME", folder.string()},
            {"XDG_RUNTIME_DIR", folder.string()},
            {"XDG_CONFIG_HOME", (folder / "config").string()},
            {"PULSE_SERVER", "unix:" + (folder / "socket").string()},
            {"DISPLAY", ""}};
}

} // namespace

SoundServer::SoundServer() {
    std::filesystem::permissions(_folder.path(), std::filesystem::perms::owner_all);
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // As a daemon, its first process ends once the server answers. An idle server left by a test that did not
    // end ends by itself.
    Process starter(
        {"pulseaudio", "--daemonize=yes", "-n", "--use-pid-file=yes", "--exit-idle-time=60",
         "--disable-shm=yes", "-L", "module-null-sink sink_name=nothing", "-L",
         "module-native-protocol-unix auth-anonymous=1 socket=" + (_folder.path() / "socket").string()},
        variablesFor(_folder.path()), false, {{nothing, 1}, {nothing, 2}});
    close(nothing);
    const auto status = starter.waitFor(std::chrono::seconds(10));
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return;
    try {
        _id = std::stoi(readFile(_folder.path() / "pulse/pid"));
    } catch (const std::exception&) {
        return;
    }
    _address = "unix:" + (_folder.path() / "socket").string();
}

SoundServer::~SoundServer() {
    if (_id > 0)
        kill(_id, SIGKILL);
}

// Without a server, a signal to the id 0 would go to the whole group of the tests.
void SoundServer::stop() {
    if (_id > 0)
        kill(_id, SIGSTOP);
}

void SoundServer::carryOn() {
    if (_id > 0)
        kill(_id, SIGCONT);
}

Process SoundServer::startTool(const std::vector<std::string>& words,
                               const std::vector<std::pair<int, int>>& files) const {
    std::vector<std::string> command{"pactl"};
    command.insert(command.end(), words.begin(), words.end());
    return Process(command, variablesFor(_folder.path()), false, files);
}

bool SoundServer::control(const std::vector<std::string>& words) {
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Process tool = startTool(words, {{nothing, 1}, {nothing, 2}});
    close(nothing);
    const auto status = tool.waitFor(std::chrono::seconds(10));
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

} // namespace platform
