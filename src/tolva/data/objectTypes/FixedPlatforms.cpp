/*
 * Makes the object types of the things that stand still: platforms, walls, the ledges between
 * sections, the cliff at the start and the moon. An outline, either from Builders or from peg(),
 * block() and post(), carries the shape and its friction. fixedPlatform() joins it with a static
 * body, an optional material and a picture. Types that need more than that have builders of their
 * own, and fixedPlatforms() gathers them all into one family.
 */
#include "tolva/data/LevelSection.h"
#include "tolva/data/objectTypes/Builders.h"
#include "tolva/game/graphics/RepeatingSpriteGraphic.h"
#include "tolva/game/objectBehaviors/level/TransitionPlatformBehavior.h"

namespace tolva::objectTypes {

namespace {

using namespace GameObjects;
using enum MaterialType;

// Width and height, shared by the variants of a platform, so that a change here resizes them in
// all sections at once.
constexpr Point SMALL{100, 20};
constexpr Point LARGE{200, 30};

/// Too smooth to rest on for long.
constexpr double PEG_FRICTION = 0.05;

// Without a material the object has no "material" behaviour at all, which differs from giving it
// MaterialType::None.
kiv::GameObjectSetup fixedPlatform(std::string id, const std::string& picture,
                                   kiv::ShapeConfigurations shapes, std::optional<MaterialType> madeOf = {}) {
    return {std::move(id),
            Depths::PLATFORMS,
            PLATFORM_TAGS,
            withMaterial({physicsBehavior(std::move(shapes), STATIC_BODY)}, madeOf),
            {sprite("graphic", picture)}};
}

// The circle's centre is at {10, 10}, so that its box starts at the origin like that of a slab.
kiv::ShapeConfigurations peg() {
    return {circleShape({10, 10}, 10, platformSurface(PEG_FRICTION))};
}

// The top is 10 wide and the base 20, so the sides slope outwards and, with so little friction,
// shed what lands on them.
kiv::ShapeConfigurations block() {
    return {polygonShape({{5, 0}, {15, 0}, {20, 20}, {0, 20}}, platformSurface(PEG_FRICTION))};
}

/// A wall with a pointed top.
kiv::ShapeConfigurations post(double height) {
    // The shoulders are at y 20, so the height must be more than 20. A height of 40 leaves sides
    // of 20 below a point of 20.
    return {
        polygonShape({{10, 0}, {20, 20}, {20, height}, {0, height}, {0, 20}}, platformSurface(NO_FRICTION))};
}

/// The cliff on which the climb begins. The gap between its two blocks is the cave.
kiv::GameObjectSetup startPlatform() {
    // The upper block ends at y 350 and the lower one starts at 450, which makes the cave 100
    // high. The lower block is 2 narrower. The third shape is a wall above the left end, from y
    // -200 to 0. It stops her from walking off that side, and without friction it gives her no
    // hold.
    const kiv::ShapeSettings ground = platformSurface(SPRING_PLATFORM_FRICTION);
    const kiv::ShapeConfigurations shapes{
        rectangleShape({0, 0, 200, 350}, ground),
        rectangleShape({0, 450, 198, 750}, ground),
        rectangleShape({-20, -200, 20, 200}, platformSurface(NO_FRICTION)),
    };
    return {"startPlatform",
            Depths::TRANSITION_PLATFORMS,
            PLATFORM_TAGS,
            {physicsBehavior(shapes, STATIC_BODY)},
            {sprite("graphic", "StartPlatform")}};
}

// It has no behaviours and so no body: it is a picture that nothing collides with.
kiv::GameObjectSetup startPlatformBottom() {
    return {"startPlatformBottom",
            Depths::TRANSITION_PLATFORMS,
            PLATFORM_TAGS,
            {},
            {sprite("graphic", "StartPlatform_Bottom")}};
}

/// The long ledge on which a new section begins.
kiv::GameObjectSetup transitionPlatform(std::string id, const std::string& picture, LevelSection section,
                                        double friction, std::optional<MaterialType> madeOf = {}) {
    // The ledge stands for the section that begins on it, not the one it ends. The contact group
    // limits the transition to the player.
    const Behaviors behaviors{
        physicsBehavior(slab({800, 60}, friction), STATIC_BODY),
        {"transitionPlatform", typeOf<TransitionPlatformBehavior>(),
         ValueMap{{"levelSection", section}, {"transitionContactGroup", Groups::PLAYER}}},
    };
    return {std::move(id),
            Depths::TRANSITION_PLATFORMS,
            PLATFORM_TAGS,
            withMaterial(behaviors, madeOf),
            {sprite("graphic", picture)}};
}

kiv::GameObjectSetup moon() {
    // Other platforms have a mask with PROP but without PLATFORM, so they would pass through a
    // moon in the platform group. As a prop that also meets platforms, it stops them as well as
    // her.
    kiv::ShapeSettings surface = platformSurface(SPACE_PLATFORM_FRICTION);
    surface.contactGroup = Groups::PROP;
    surface.contactGroupMask = ALL_SOLIDS;
    // The surface reaches from 1000 left of the origin to 1400 right of it.
    const Behaviors behaviors{
        physicsBehavior({rectangleShape({-1000, 0, 2400, 400}, surface)}, STATIC_BODY),
        material(Stone),
    };
    // The picture goes on to the top of the level, so that no screen is tall enough to see past the moon.
    const auto strip = graphic<RepeatingSpriteGraphic>(
        "main", ValueMap{{"resourceID", graphicID("Moon")}, {"offset", Point{0, -600}}});
    return {"moon", Depths::PLATFORMS, PLATFORM_TAGS, behaviors, {strip}};
}

} // namespace

// Friction and material are chosen separately. The secret platform has the friction of spring but
// is made of stone, and ice combines NO_FRICTION with its own material. The types with
// fallProfile() pass no friction, since that outline brings its own. A builder above takes effect
// only when it is listed here.
Family fixedPlatforms() {
    return {
        startPlatform(),
        startPlatformBottom(),
        transitionPlatform("transitionPlatformSummer", "TransitionPlatform", LevelSection::Summer,
                           SUMMER_PLATFORM_FRICTION),
        transitionPlatform("transitionPlatformFall", "TransitionPlatform_Fall", LevelSection::Fall,
                           FALL_PLATFORM_FRICTION),
        transitionPlatform("transitionPlatformWinter", "TransitionPlatform_Winter", LevelSection::Winter,
                           WINTER_PLATFORM_FRICTION, Snow),
        transitionPlatform("transitionPlatformSpace", "TransitionPlatform_Space", LevelSection::Space,
                           SPACE_PLATFORM_FRICTION, Stone),
        fixedPlatform("pegPlatform", "PegPlatform", peg(), Stone),
        fixedPlatform("blockPlatform", "BlockPlatform", block(), Stone),
        fixedPlatform("tinyPlatform", "TinyPlatform", slab({40, 20}, SPRING_PLATFORM_FRICTION)),
        fixedPlatform("tinyPlatformFall", "TinyPlatform_Fall", fallProfile({30, 20}), Grass),
        fixedPlatform("tinyPlatformWinter", "TinyPlatform_Winter", slab({20, 20}, WINTER_PLATFORM_FRICTION),
                      Snow),
        fixedPlatform("smallPlatform", "SmallPlatform", slab(SMALL, SPRING_PLATFORM_FRICTION)),
        fixedPlatform("smallPlatformFall", "SmallPlatform_Fall", fallProfile(SMALL)),
        fixedPlatform("smallPlatformWinter", "SmallPlatform_Winter", slab(SMALL, WINTER_PLATFORM_FRICTION),
                      Snow),
        fixedPlatform("smallPlatformIce", "SmallPlatform_Ice", slab(SMALL, NO_FRICTION), Ice),
        fixedPlatform("smallPlatformSpace", "SmallPlatform_Space", slab(SMALL, SPACE_PLATFORM_FRICTION),
                      Stone),
        fixedPlatform("smallPlatformSecret", "SmallPlatform_Secret", slab(SMALL, SPRING_PLATFORM_FRICTION),
                      Stone),
        fixedPlatform("largePlatform", "LargePlatform", slab(LARGE, SPRING_PLATFORM_FRICTION)),
        fixedPlatform("largePlatformFall", "LargePlatform_Fall", fallProfile(LARGE)),
        fixedPlatform("largePlatformWinter", "LargePlatform_Winter", slab(LARGE, WINTER_PLATFORM_FRICTION),
                      Snow),
        fixedPlatform("largePlatformIce", "LargePlatform_Ice", slab(LARGE, NO_FRICTION), Ice),
        fixedPlatform("smallWall", "SmallWall", post(100), Stone),
        fixedPlatform("tinyWall", "TinyWall", post(40), Stone),
        moon(),
    };
}

} // namespace tolva::objectTypes
