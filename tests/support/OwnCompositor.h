#pragma once

#include "harness/TemporaryFolder.h"
#include "support/OwnDisplay.h"

#include <optional>
#include <string>

namespace platform {

/// A Wayland compositor of its own (weston), in a window of a display of its own or without any output or
/// seat, as kiosks and remote sessions run it. Its clients find it through `variables`.
class WaylandCompositor {
public:
    enum class Kind { InAWindow, Headless };

    explicit WaylandCompositor(Kind kind);
    WaylandCompositor(const WaylandCompositor&) = delete;
    ~WaylandCompositor();

    /// Empty when it could not be started.
    const std::string& name() const { return _name; }
    /// WAYLAND_DISPLAY and XDG_RUNTIME_DIR, and no DISPLAY.
    std::map<std::string, std::string> variables() const;

    /// Ends it under its clients with the signal, as a crash or a logout does.
    void end(int signal);

private:
    const TemporaryFolder _folder;
    std::optional<VirtualDisplay> _display;
    std::optional<Process> _server;
    std::string _name;
};

} // namespace platform
