/*
 * Describes the platforms that do more than stand still: they move, crumble, swing, hang from a
 * pulley or bounce. Helpers turn a size, a friction and an optional material into a complete
 * setup, and `specialPlatforms` calls them once for each variant. Shape, body type and behaviour
 * settings are chosen together in a helper, while the numbers that set variants apart are passed
 * in. Several settings repeat a measure of the shape or the id of a graphic, and both places have
 * to change together.
 */
#include "kiv/game/graphics/PolygonGraphic.h"
#include "tolva/data/objectTypes/Builders.h"
#include "tolva/game/objectBehaviors/platforms/CrumblingPlatformBehavior.h"
#include "tolva/game/objectBehaviors/platforms/MovingPlatformBehavior.h"
#include "tolva/game/objectBehaviors/platforms/PulleyPlatformBehavior.h"
#include "tolva/game/objectBehaviors/platforms/SwingPlatformBehavior.h"

namespace tolva::objectTypes {

namespace {

using namespace GameObjects;
using enum MaterialType;

// All five variants made by `movingPlatform` take their shape from this size, so a change here
// alters each of them but none of their pictures.
constexpr Point MOVING{100, 20};

/// What the size of a crumbling platform decides.
struct Ledge {
    // Sets both the shape and the strip in which particles appear, which keeps the two equally
    // wide.
    double width;
    double crumbleDelay;
    double dissipateDelay;
    const char* sound;
};

// The small ledge below has a tenth of this crumble delay, 0.1 against 1, and half of the
// dissipate delay.
constexpr Ledge WIDE{.width = 105, .crumbleDelay = 1, .dissipateDelay = 1, .sound = "CrumblingPlatform"};
constexpr Ledge TINY{
    .width = 30, .crumbleDelay = 0.1, .dissipateDelay = 0.5, .sound = "TinyCrumblingPlatform"};

// Starts from the common platform surface and replaces only density and contact mask; the other
// settings stay as `platformSurface` made them. The mask is overwritten even when the caller
// passes none.
kiv::ShapeSettings weightedSurface(double density, double friction, unsigned mask = PLAYER_AND_PROPS) {
    kiv::ShapeSettings surface = platformSurface(friction);
    surface.density = density;
    surface.contactGroupMask = mask;
    return surface;
}

/// Each placement brings its own way points.
kiv::BehaviorSetup movement() {
    return {"movement", typeOf<MovingPlatformBehavior>()};
}

kiv::GameObjectSetup movingWall() {
    // A hexagon 20 wide and 100 tall, with upright sides from 20 to 80 and a point at either end.
    // The corners go round the outline in one direction; keep that order when you move one, or the
    // edges cross.
    const auto shape = polygonShape({{10, 0}, {20, 20}, {20, 80}, {10, 100}, {0, 80}, {0, 20}},
                                    platformSurface(NO_FRICTION));
    // A kinematic body follows the velocity it is given and is not pushed away by whatever touches
    // it.
    return {"movingWall",
            Depths::PLATFORMS,
            PLATFORM_TAGS,
            {physicsBehavior({shape}, KINEMATIC_BODY), material(Stone), movement()},
            {sprite("graphic", "MovingWall")}};
}

// The shapes come from the caller because the variants differ in profile and friction. A variant
// without a material leaves `madeOf` empty.
kiv::GameObjectSetup movingPlatform(std::string id, const std::string& picture,
                                    kiv::ShapeConfigurations shapes,
                                    std::optional<MaterialType> madeOf = {}) {
    return {std::move(id),
            Depths::PLATFORMS,
            PLATFORM_TAGS,
            withMaterial({physicsBehavior(std::move(shapes), KINEMATIC_BODY), movement()}, madeOf),
            {sprite("graphic", picture)}};
}

kiv::GameObjectSetup crumblingPlatform(std::string id, const std::string& clip, const Ledge& ledge,
                                       double friction, std::optional<MaterialType> madeOf = {}) {
    // The shape is a strip 5 high at the top of the object. The particle bounds below start at 7
    // and end at 13, so for the wide ledge they form an area of 105 by 6, just under the strip.
    const auto shape = rectangleShape({0, 0, ledge.width, 5}, weightedSurface(1, friction));
    const ValueMap crumble{
        {"crumbleDelay", ledge.crumbleDelay},
        {"dissipateDelay", ledge.dissipateDelay},
        {"particleEffect", "crumbleParticle"},
        {"particleSpawnBounds", Rectangle{0, 7, ledge.width, 6}},
        {"maxAngularVelocity", 0},
        {"crumbleContactGroup", Groups::PLAYER},
        {"crumbleSound", soundID(ledge.sound)},
    };
    // The body starts out static, so it hangs in place; the density of the shape counts only for a
    // body that can move.
    const Behaviors behaviors{
        physicsBehavior({shape}, STATIC_BODY),
        {"crumble", typeOf<CrumblingPlatformBehavior>(), crumble},
    };
    return {std::move(id),
            Depths::PLATFORMS,
            PLATFORM_TAGS,
            withMaterial(behaviors, madeOf),
            {animation("graphic", clip)}};
}

kiv::GameObjectSetup swingPlatform() {
    // The board reaches from -15 to 165, and the anchors below sit at 0 and 150, so it sticks out
    // by 15 at both ends. The axle is at 75, halfway between the anchors, which keeps the swing
    // balanced.
    const auto board = rectangleShape({-15, 0, 180, 20}, weightedSurface(0.5, LOG_PLATFORM_FRICTION));
    const ValueMap swing{
        {"axleOffset", Point{75, -150}},
        {"localAnchors", ValueArray{Point{0, 0}, Point{150, 0}}},
    };
    // No body type is passed here, unlike for the static and kinematic platforms, so the default
    // of `physicsBehavior` applies.
    return {"swingPlatform",
            Depths::PLATFORMS,
            PLATFORM_TAGS,
            {physicsBehavior({board}), {"swing", typeOf<SwingPlatformBehavior>(), swing}, material(Wood)},
            {sprite("graphic", "SwingPlatform")}};
}

kiv::GameObjectSetup pulleyPlatform() {
    const auto board =
        rectangleShape({0, 0, 100, 20}, weightedSurface(0.6, LOG_PLATFORM_FRICTION, ALL_SOLIDS));
    // The anchor's 50 is half the board's width of 100, so the board hangs from its middle. Change
    // both together. The name "pulleyLine" has to equal the id of the polygon graphic below.
    const ValueMap pulley{
        {"localAnchorOffset", Point{50, -80}},
        {"axleAnchorOffsetLeft", Point{2, 0}},
        {"axleAnchorOffsetRight", Point{18, 0}},
        {"lineGraphic", "pulleyLine"},
        {"lineCornerMargin", 10},
        {"minRecenterDistance", 20},
        {"recenterAcceleration", 500},
        {"sound", soundID("Pulley")},
        {"soundMinPlayerContactDuration", 0.2},
        {"playerContactGroup", Groups::PLAYER},
    };
    // With a fill alpha of 0 only the line is drawn, never the area that it encloses.
    const ValueMap rope{{"lineColor", 0x006600}, {"lineThickness", 2}, {"lineAlpha", 1}, {"fillAlpha", 0}};
    const Behaviors behaviors{
        physicsBehavior({board}, {.linearDamping = 0.1, .angularDamping = 0.7}),
        {"pulley", typeOf<PulleyPlatformBehavior>(), pulley},
        material(Wood),
    };
    return {"pulleyPlatform",
            Depths::PLATFORMS,
            PLATFORM_TAGS | Tags::GROUPED,
            behaviors,
            {graphic<kiv::PolygonGraphic>("pulleyLine", rope), sprite("graphic", "PulleyPlatform")}};
}

/// A cushion of the secret room, which throws back whatever hits it.
kiv::GameObjectSetup bouncy(std::string id, double width, kiv::BehaviorSetup reaction,
                            kiv::GraphicSetup look) {
    // With a restitution of 1 a body that hits at a speed of 8 leaves the surface at about 8, and
    // without friction it keeps its speed along the surface. The settings are spelled out because
    // none of this fits an ordinary platform.
    const auto shape = rectangleShape({0, 0, width, 50}, {.contactGroup = Groups::PLATFORM,
                                                          .contactGroupMask = ALL_SOLIDS,
                                                          .density = 0,
                                                          .friction = NO_FRICTION,
                                                          .restitution = 1});
    // The material is set to None explicitly, where other helpers leave it out when there is none
    // to name.
    return {std::move(id),
            Depths::PLATFORMS,
            Tags::PLATFORM,
            {physicsBehavior({shape}, STATIC_BODY), material(None), std::move(reaction)},
            {std::move(look)}};
}

kiv::BehaviorSetup thud() {
    // The interval keeps a body that touches the cushion again and again from setting off the
    // sound at each contact.
    return impactSound("MushroomBounce", {.minSoundInterval = 0.5});
}

} // namespace

Family specialPlatforms() {
    // Variants with Snow, Ice or Stone name their material; the others rely on the empty default.
    // Of the cushions, only the platform takes the trampoline reaction, and the walls just make a
    // sound.
    return {
        movingWall(),
        crumblingPlatform("crumblingPlatform", "CrumblingPlatform", WIDE, SUMMER_PLATFORM_FRICTION),
        crumblingPlatform("crumblingPlatformFall", "CrumblingPlatform_Fall", WIDE, FALL_PLATFORM_FRICTION),
        crumblingPlatform("crumblingPlatformWinter", "CrumblingPlatform_Winter", WIDE,
                          WINTER_PLATFORM_FRICTION, Snow),
        crumblingPlatform("tinyCrumblingPlatformWinter", "TinyCrumblingPlatform_Winter", TINY,
                          WINTER_PLATFORM_FRICTION, Snow),
        movingPlatform("movingPlatform", "MovingPlatform", slab(MOVING, SPRING_PLATFORM_FRICTION)),
        movingPlatform("movingPlatformFall", "MovingPlatform_Fall", fallProfile(MOVING)),
        movingPlatform("movingPlatformWinter", "MovingPlatform_Winter",
                       slab(MOVING, WINTER_PLATFORM_FRICTION), Snow),
        movingPlatform("movingPlatformIce", "MovingPlatform_Ice", slab(MOVING, NO_FRICTION), Ice),
        movingPlatform("movingPlatformSpace", "MovingPlatform_Space", slab(MOVING, SPACE_PLATFORM_FRICTION),
                       Stone),
        swingPlatform(),
        pulleyPlatform(),
        bouncy("bouncyWall", 400, thud(), sprite("main", "BouncyWall")),
        bouncy("bouncyWallCorner", 350, thud(), sprite("main", "BouncyWallCorner")),
        bouncy("bouncyPlatform", 250, trampoline(), animation("main", "BouncyPlatform")),
    };
}

} // namespace tolva::objectTypes
