/*
 * Starts weston for a test and tells by its name whether it is ready. The constructor puts
 * together the command line and environment, binds a notification socket, starts the server and
 * waits for its message; `variables` then leads clients to the same folder and socket name. A step
 * that fails leaves the name empty.
 */
#include "support/OwnCompositor.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

WaylandCompositor::WaylandCompositor(Kind kind) {
    std::filesystem::permissions(_folder.path(), std::filesystem::perms::owner_all);
    std::map<std::string, std::string> variables{{"XDG_RUNTIME_DIR", _folder.path().string()}};
    std::vector<std::string> words{"weston", "--socket=wayland-test", "--modules=systemd-notify.so"};
    if (kind == Kind::InAWindow) {
        _display.emplace();
        if (_display->name().empty())
            return;
        variables["DISPLAY"] = _display->name();
        words.insert(words.end(), {"--backend=x11-backend.so", "--width=640", "--height=480"});
    } else {
        words.emplace_back("--backend=headless-backend.so");
    }
    // It says on a socket of the tests' own when its clients may come, as it tells a service manager.
    const auto notices = _folder.path() / "notices";
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // One byte is held back, so the zeroed array still ends in a null.
    notices.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int listener = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Bound before the server starts, so that its message has somewhere to arrive.
    if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(listener);
        return;
    }
    variables["NOTIFY_SOCKET"] = notices.string();
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    _server.emplace(words, variables, true, std::vector<std::pair<int, int>>{{nothing, 1}, {nothing, 2}});
    close(nothing);
    pollfd ready{.fd = listener, .events = POLLIN, .revents = 0};
    char notice[64] = {};
    // Id 0 means that no process was started. Ten seconds of silence, or a first message that does
    // not begin with READY=1, also leave the name empty.
    if (_server->id() > 0 && poll(&ready, 1, 10000) == 1 &&
        recv(listener, notice, sizeof notice - 1, 0) > 0 && std::string_view(notice).starts_with("READY=1"))
        _name = "wayland-test";
    close(listener);
}

WaylandCompositor::~WaylandCompositor() = default;

std::map<std::string, std::string> WaylandCompositor::variables() const {
    return {{"WAYLAND_DISPLAY", _name}, {"XDG_RUNTIME_DIR", _folder.path().string()}, {"DISPLAY", ""}};
}

void WaylandCompositor::end(int signal) {
    if (!_server)
        return;
    kill(_server->id(), signal);
    _server->waitFor(std::chrono::seconds(10));
}

} // namespace platform
