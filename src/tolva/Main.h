#pragma once

#include "platform/display/Sprite.h"
#include "tolva/Prelude.h"

namespace tolva {

/// The start-up sequence: configuration, models, managers, resources, saved games and the first scene.
class Main {
public:
    Main() = delete;

    /// Holds all that the game shows. It is put on the running application's stage on first use.
    static Sprite& root();

    /// Each step may answer at once or later, so the sequence may still be under way when this returns.
    static void main();
    /// Ends whatever has been started. Call it while the platform is still up.
    static void shutdown();
};

} // namespace tolva
