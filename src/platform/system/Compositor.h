#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace platform {

/// What the Wayland compositor that the environment leads to offers, as far as the video system needs it.
enum class Compositor {
    /// There is none to ask, or it can only be reached once (WAYLAND_SOCKET), by the video system.
    Unknown,
    Usable,
    /// Without a seat there is no input, and the video system cannot start on it.
    WithoutSeat,
    /// It did not answer within a few seconds.
    Silent,
};

/// Asks the compositor, on a connection of its own that it closes again.
Compositor askCompositor();

/// The name of the compositor's socket, as a player would give it.
std::string compositorName();

/// Whether the window is on a compositor whose connection has broken, or which has cut it off.
bool hasLostCompositor(SDL_Window* window);

} // namespace platform
