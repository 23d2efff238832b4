/*
 * Builds the record of the secret room, which takes its camera, physics and input from the same
 * builders as the main level and adds one wallpaper.
 */
#include "kiv/game/backgrounds/ParallaxBackground.h"
#include "tolva/data/Levels.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/levels/LevelRecords.h"

namespace tolva::levels {

/// A closed room without rules: it is loaded whole, and no fall is fatal.
kiv::LevelSetup secretLevel() {
    // In Sky.cpp the farther layers have the higher parallax, so 0 makes the wallpaper scroll with
    // the room itself.
    const Value wallpaper = ValueMap{{"graphicResourceID", graphicID("SecretBackground")},
                                     {"parallax", Point{0, 0}},
                                     {"offset", Point{0, 0}},
                                     {"repeatX", true},
                                     {"repeatY", true}};
    return {
        .id = Levels::SECRET,
        .name = "Secret",
        .bounds = {0, 0, 2000, 2000},
        .camera = playerCamera(),
        .behaviors = {physics(), input()},
        .backgrounds = {{typeOf<kiv::ParallaxBackground>(), wallpaper}},
    };
}

} // namespace tolva::levels
