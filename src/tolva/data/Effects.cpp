/*
 * Lists the effects that objects can start, one row each: an ID, the class that runs it, its
 * drawing depth and its configuration. The helper functions build the configurations, and
 * `effects` turns the rows into a single table on its first call.
 */
#include "tolva/data/Effects.h"

#include "kiv/game/SetupTable.h"
#include "kiv/game/effects/AnimationEffect.h"
#include "kiv/game/effects/EffectSetup.h"
#include "kiv/game/effects/ExplosionEffect.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/SceneObjectDepths.h"
#include "tolva/game/effects/CrumbleParticleEffect.h"
#include "tolva/game/effects/DandelionSeedEffect.h"
#include "tolva/game/effects/GroundImpactEffect.h"

namespace tolva::Effects {

namespace {

using namespace SceneObjectDepths;

// Crumbs start at moments spread over the first 0.1, not all together, and each lasts 1.
Value crumbs() {
    return ValueMap{
        {"gravity", Point{0, 600}}, {"graphicResourceID", graphicID("CrumbleParticle")},
        {"particleDuration", 1},    {"minParticleDelay", 0},
        {"maxParticleDelay", 0.1},
    };
}

// Used twice: as the "dustParticle" effect itself and as the particle inside `landingDust`. A new
// picture here changes both.
Value dust() {
    return ValueMap{{"resourceID", graphicID("DustParticle")}};
}

Value landingDust() {
    // The largest angle, 0.1 * PI, is 18 degrees, which keeps the dust of a landing low.
    return ValueMap{
        {"minParticles", 2}, {"maxParticles", 8},    {"minSpeed", 20},
        {"maxSpeed", 120},   {"maxAngle", 0.1 * PI}, {"particle", dust()},
    };
}

Value seeds() {
    return ValueMap{
        {"resourceID", graphicID("DandelionSeed")}, {"speed", 30},           {"rotationSpeed", 0.5 * PI},
        {"directionChangeSpeed", 4 * PI},           {"viewPortMargin", 200},
    };
}

Value sparkles() {
    const ValueMap sparkle{
        {"resourceID", graphicID("BobbersCollectedParticle")},
        {"minSpeed", 50},
        {"maxSpeed", 200},
        {"rotateToDirection", true},
        {"maxStartingFrame", 15},
        {"minScale", 0.3},
        {"maxScale", 1},
    };
    // The count belongs to the group and not to the sparkle, so a second kind of particle can be
    // added as another group with its own count.
    const Value group = ValueMap{{"count", 20}, {"configuration", sparkle}};
    return ValueMap{{"particles", ValueArray{group}}};
}

} // namespace

const Value& effects() {
    // Crumbs alone take the background depth, 3, which puts them behind the platforms at 4. The
    // others are drawn at 11, in front of the player.
    static const Value table = kiv::setupTable<kiv::EffectSetup>({
        {"crumbleParticle", typeOf<CrumbleParticleEffect>(), BACKGROUND_EFFECTS, crumbs()},
        {"dustParticle", typeOf<kiv::AnimationEffect>(), EFFECTS, dust()},
        {"groundImpact", typeOf<GroundImpactEffect>(), EFFECTS, landingDust()},
        {"dandelionSeed", typeOf<DandelionSeedEffect>(), EFFECTS, seeds()},
        {"bobbersCollected", typeOf<kiv::ExplosionEffect>(), EFFECTS, sparkles()},
    });
    return table;
}

} // namespace tolva::Effects
