#pragma once

#include "tolva/Prelude.h"
#include "tolva/data/ResourceIDs.h"

/// The girl has the same five animations in each layer: "Background", "Foreground" and "Secret".
namespace tolva::PlayerClips {

/// The resource ID of each animation.
inline Value resources(const std::string& layer) {
    return ValueMap{
        {"idle", graphicID("PlayerIdle" + layer)},       {"running", graphicID("PlayerRunning" + layer)},
        {"jumping", graphicID("PlayerJumping" + layer)}, {"falling", graphicID("PlayerFalling" + layer)},
        {"texting", graphicID("PlayerTexting" + layer)},
    };
}

/// The configuration of an animation set that shows the layer.
inline Value animationSet(const std::string& layer) {
    return ValueMap{{"defaultAnimationID", "idle"}, {"resources", resources(layer)}};
}

} // namespace tolva::PlayerClips
