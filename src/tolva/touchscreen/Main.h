#pragma once

#include "tolva/Prelude.h"

namespace tolva::touchscreen {

/// The game's entry: it shows the splash picture for a second and then hands over to `tolva::Main`.
class Main {
public:
    Main() = delete;

    /// Call it before the application's first frame.
    static void main();
    /// Ends the game, however far it has come. Call it while the platform is still up.
    static void shutdown();
};

} // namespace tolva::touchscreen
