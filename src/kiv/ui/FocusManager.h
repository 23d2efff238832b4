#pragma once

#include "kiv/Prelude.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Moves the keyboard focus through the display tree by tab order. Every tab-enabled control with a tab
/// index of 0 or more takes part, visible or not.
class FocusManager {
public:
    FocusManager() = delete;

    /// The focus moves within the whole tree that holds `object`.
    static void initialize(DisplayObject& object);
    static void shutdown();

    /// False while the application is deactivated.
    static bool stageHasFocus();

    /// Forward for a direction above 0, else backward; wraps around at either end.
    static void moveFocus(int direction);
};

} // namespace kiv
