#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

/// Takes over from the window system's library what it does when the game's window is destroyed by another
/// program, another request is refused, or the connection to the display breaks. Left to itself, the library
/// says so and calls `exit` in the middle of a frame, which destroys the program's statics under the threads
/// that still use them.
///
/// Each ends the game as a quit does, though nobody asked: what is in memory is saved, a line says what
/// happened, and the process ends with a failure. It ends at once, from within the library's call, leaving
/// every thread and static alone: the driver's threads may still draw into a window that is gone, and the
/// library ends the process anyway once its handler for a broken connection returns.
///
/// There is one at a time; it is made before the video system starts, so that SDL's own handler, which passes
/// refusals on to the one it found, passes them here, and it must outlive the video system.
class DisplayWatch {
public:
    DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    /// Gives the library back its former handlers.
    ~DisplayWatch();

    /// Ends the game, as above, if the window system refused anything on another thread meanwhile. For the
    /// thread that made this, between frames.
    void endForRefusal() const;

    /// Ends the game, as above, for a display whose connection broke where the window system's library does
    /// not end the game itself. For the thread that made this.
    [[noreturn]] void endForLostDisplay(const std::string& name) const;

    /// What the end calls when it happens on the thread that made this: it writes what is in memory and says
    /// whether all of it was written. Called in the middle of a frame, from within a call to the window
    /// system, it must not use the display, and must not tear anything down. Whatever it uses must outlive
    /// it, or be unset before it goes.
    void setSave(std::function<bool()> save);
};

/// While one exists, what the window system refuses the thread that made the watch is kept rather than ending
/// the game: for a first try that may fail, such as a kind of OpenGL that the display may not offer.
class DisplayTrial {
public:
    DisplayTrial();
    DisplayTrial(const DisplayTrial&) = delete;
    ~DisplayTrial();

    /// The first refusal meanwhile.
    std::optional<std::string> refusal() const;
};

} // namespace platform
