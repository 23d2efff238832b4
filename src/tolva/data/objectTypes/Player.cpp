/*
 * Defines the player's object type: a body of two shapes, nine behaviours and four graphics. The
 * helpers return the settings of one behaviour each, and player() puts them in their order of
 * update. Behaviours reach shapes and graphics through string IDs, for example "body" and "hair",
 * so these must be the same in the settings and in the lists. Many positions are offsets from her
 * origin and depend on the measures in body().
 */
#include "kiv/game/graphics/GraphicPolygonGraphic.h"
#include "kiv/game/graphics/SpriteSeriesGraphic.h"
#include "tolva/data/PlayerClips.h"
#include "tolva/data/objectTypes/Builders.h"
#include "tolva/game/graphics/SkinnedAnimationSetGraphic.h"
#include "tolva/game/objectBehaviors/player/BobbersGraphicBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerCapeGraphicBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerDressGraphicBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerGraphicBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerHairGraphicBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerParachuteBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerSoundsBehavior.h"

namespace tolva::objectTypes {
namespace {

// The fourth value of a behaviour. The cape and the parachute belong to her from the start but are
// not yet active.
constexpr bool INACTIVE = false;

// Her mask takes in all groups, so it is the other shape's mask that excludes her, as with a
// leaf's blade.
kiv::ShapeSettings bodyPart(const char* id, double friction) {
    return {.contactGroup = Groups::PLAYER,
            .contactGroupMask = Groups::ALL,
            .density = 0.5,
            .friction = friction,
            .restitution = 0,
            .id = id};
}

/// Her origin is 7 pixels above her head, and her feet are at y 52.
kiv::BehaviorSetup body() {
    // The head's top is at 15 - 8 = 7, and the trunk runs from 15 to 15 + 37 = 52. Both are 16
    // wide, so the head does not stick out at the sides. Fixed rotation keeps her upright, and
    // without sleep she goes on being simulated while she stands still.
    return physicsBehavior({circleShape({0, 15}, 8, bodyPart("head", 0)),
                            rectangleShape({-8, 15, 16, 37}, bodyPart("body", 0.7))},
                           {.allowSleep = false, .fixedRotation = true});
}

// "mainShape" names the trunk by the ID given in body(). Renaming that shape means changing it
// here too.
Value movement() {
    return ValueMap{
        {"maxSpeed", 250},
        {"acceleration", 1100},
        {"jumpSpeed", 350},
        {"mainShape", "body"},
        {"addedGravity", Point{0, 5}},
        {"maxGroundSurfaceFrames", 1},
        {"maxGroundSnapDistance", 7},
        {"windAccelerationMultiplier", 0.5},
        {"maxSurfaceFriction", 3},
        {"minSurfaceFrictionAccelerationMultiplier", 0.2},
    };
}

// The names are const char* so that the sets in sounds() can be constexpr.
struct Landings {
    const char* light;
    const char* medium;
    const char* heavy;
};

// The step name is a prefix: "GrassStep" gives "GrassStep01" and "GrassStep02", and both sounds
// must exist.
Value soundSet(MaterialType material, const std::string& step, Landings landings, const char* jump) {
    return ValueMap{
        {"material", material},
        {"stepSounds", ValueArray{soundID(step + "01"), soundID(step + "02")}},
        {"skidSound", soundID("Skid")},
        {"lightLandingSound", soundID(landings.light)},
        {"mediumLandingSound", soundID(landings.medium)},
        {"heavyLandingSound", soundID(landings.heavy)},
        {"jumpSound", soundID(jump)},
    };
}

Value sounds() {
    using enum MaterialType;
    constexpr Landings onGrass{"LightLanding", "MediumLanding", "HeavyLanding"};
    // Wood uses its medium landing for heavy ones as well.
    constexpr Landings onWood{"WoodLightLanding", "WoodMediumLanding", "WoodMediumLanding"};
    constexpr Landings onSnow{"SnowLightLanding", "SnowMediumLanding", "SnowHeavyLanding"};
    constexpr Landings onStone{"StoneLightLanding", "StoneMediumLanding", "StoneHeavyLanding"};
    // The landing speeds lie on either side of the jump speed of 350: 300 is below it and 450
    // above. Ice borrows the sounds of wood, and snow and stone use one of their steps for the
    // jump. The entry for None holds no sounds, so objects of that material are silent underfoot,
    // unlike those of Other, which sound like grass.
    return ValueMap{
        {"normalSpeed", 100},
        {"normalStepSoundInterval", 0.5},
        {"minSkidSpeed", 120},
        {"mediumLandingSpeed", 300},
        {"heavyLandingSpeed", 450},
        {"sounds",
         ValueArray{
             soundSet(Other, "GrassStep", onGrass, "GrassJump"),
             soundSet(Wood, "WoodStep", onWood, "WoodJump"),
             soundSet(Ice, "WoodStep", onWood, "WoodJump"),
             soundSet(Snow, "SnowStep", onSnow, "SnowStep02"),
             soundSet(Stone, "StoneStep", onStone, "StoneStep01"),
             ValueMap{{"material", None}},
         }},
    };
}

// Both halves of the body are listed, so that one choice of animation drives them together. The
// dust appears at y 50, just above her soles at 52.
Value animationChoice() {
    return ValueMap{
        {"graphics", ValueArray{"bodyBackground", "bodyForeground"}},
        {"normalSpeed", 50},
        {"bodyGraphicResources", PlayerClips::resources("Foreground")},
        {"dustParticleType", "dustParticle"},
        {"dustParticlePosition", Point{0, 50}},
        {"minDustParticleDelay", 0.05},
        {"maxDustParticleDelay", 0.1},
        {"groundContactEffectType", "groundImpact"},
        {"groundContactEffectMinSpeed", 350},
        {"groundContactEffectMaxSpeed", 500},
    };
}

// The origin is 2 below the top of her head. The hair's gravity is its own setting, as are those
// of the cape, the dress and the bobbers.
Value hair() {
    return ValueMap{
        {"graphicID", "hair"},         {"origin", Point{0, 9}}, {"originDirectionOffset", -2},
        {"directionOffset", -5},       {"length", 30},          {"gravity", Point{0, 150}},
        {"windVelocityMultiplier", 2}, {"width", 16},
    };
}

// Nine vertices 4 apart make a strip of 8 x 4 = 32.
Value cape() {
    return ValueMap{
        {"graphicID", "cape"},      {"vertexCount", 9},
        {"vertexDistance", 4},      {"vertexDirectionOffset", -0.2},
        {"vertexOffset", 0.3},      {"width", 18},
        {"origin", Point{0, 16}},   {"originDirectionOffset", -2},
        {"gravity", Point{0, 150}}, {"windVelocityMultiplier", 2},
    };
}

Value dress() {
    return ValueMap{
        {"graphicID", "dress"},        {"vertexCount", 5},
        {"vertexDistance", 5.2},       {"vertexOffsetX", 1.04},
        {"leftOrigin", Point{-5, 14}}, {"rightOrigin", Point{5, 14}},
        {"gravity", Point{0, 600}},    {"windVelocityMultiplier", 2},
    };
}

// With y pointing down, -0.5 PI is straight up. The wires lean 0.1 PI, or 18 degrees, to the left
// and right of it, so their positions and directions must stay mirrored.
Value bobbers() {
    return ValueMap{
        {"wires",
         ValueArray{
             ValueMap{{"position", Point{-3, 5}}, {"direction", -0.6 * PI}},
             ValueMap{{"position", Point{3, 5}}, {"direction", -0.4 * PI}},
         }},
        {"wireSegmentLength", 3},
        {"wireStrength", 0.75},
        {"wireGraphic", ValueMap{{"depth", 2}, {"resourceID", graphicID("BobberWire")}}},
        {"gravity", Point{0, 100}},
        {"bobberGraphic", ValueMap{{"resourceID", graphicID("Bobber")}}},
    };
}

// The greatest angle is 45 degrees. The fall is held to 300, where medium landings begin, which
// keeps her under the heavy landing speed of 450 and the ground effect's 350.
Value parachute() {
    return ValueMap{
        {"parachuteMaxAngle", 0.25 * PI},
        {"parachuteFreeSwingSpeed", 0.05},
        {"parachuteMovementSwingSpeed", 0.01},
        {"maxVelocityY", 300},
        {"velocityDampingX", 2},
        {"parachuteGraphic", ValueMap{{"resourceID", graphicID("PlayerParachute")}}},
        {"openSound", soundID("ParachuteOpen")},
    };
}

} // namespace

Family player() {
    // Each behaviour reads what those before it have done in the same update.
    const Behaviors behaviors{
        body(),
        {"movement", typeOf<PlayerMovementBehavior>(), movement()},
        {"sounds", typeOf<PlayerSoundsBehavior>(), sounds()},
        {"graphic", typeOf<PlayerGraphicBehavior>(), animationChoice()},
        {"hairGraphic", typeOf<PlayerHairGraphicBehavior>(), hair()},
        {"capeGraphic", typeOf<PlayerCapeGraphicBehavior>(), cape(), INACTIVE},
        {"dressGraphic", typeOf<PlayerDressGraphicBehavior>(), dress()},
        {"bobbers", typeOf<BobbersGraphicBehavior>(), bobbers()},
        {"parachute", typeOf<PlayerParachuteBehavior>(), parachute(), INACTIVE},
    };
    // The dress stands between the two halves of the body, so that it covers the one and is
    // covered by the other. Changing the order changes what hides what.
    const std::vector graphics{
        graphic<kiv::SpriteSeriesGraphic>("hair",
                                          ValueMap{{"resourceID", graphicID("PlayerHair_LowQuality")}}),
        graphic<kiv::AnimationSetGraphic>("bodyBackground", PlayerClips::animationSet("Background")),
        graphic<kiv::GraphicPolygonGraphic>("dress",
                                            ValueMap{{"fillGraphic", graphicID("PlayerDressPattern")}}),
        graphic<SkinnedAnimationSetGraphic>("bodyForeground", PlayerClips::animationSet("Foreground")),
    };
    // The outer braces are the family and the inner ones its single record. The ID must equal
    // PLAYER in LevelRecords.h, which the level behaviours use to find her.
    return {{"player", Depths::PLAYER, Tags::PLAYER | Tags::PERSISTENT, behaviors, graphics}};
}

} // namespace tolva::objectTypes
