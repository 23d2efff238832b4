#pragma once

#include "kiv/Prelude.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Keeps which keys and whether the pointer are held, for listeners that have no display object.
class InputManager {
public:
    InputManager() = delete;

    /// Passes on the stage's key-down, key-up, pointer-down and pointer-up events: one key-down for each
    /// press, however the key repeats, and a key-up for each held key when the application is deactivated.
    /// Listeners may be added before `initialize`.
    static EventDispatcher& events();

    /// Hooks the stage that `target` is on.
    static void initialize(DisplayObject& target);
    static void shutdown();

    /// Always false for codes above 126, whose events are passed on as they come.
    static bool keyIsDown(int keyCode);
    static bool mouseIsDown();
};

} // namespace kiv
