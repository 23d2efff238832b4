/*
 * Defines the props and creatures, from logs and plants to bees, leaves, icicles and the windmill.
 * Each builder gathers settings, shapes and graphics into one record, and log(), plant() and
 * leaf() serve more than one type. Shapes that collide come from solid(), while zones that merely
 * notice the player come from playerSensor(), often through feeler(). Some types name others by
 * ID, such as the beehive its bees, so an ID must be changed wherever it is mentioned. props()
 * lists the finished types.
 */
#include "kiv/game/graphics/AnimationSetGraphic.h"
#include "tolva/data/objectTypes/Builders.h"
#include "tolva/game/objectBehaviors/props/BeeBehavior.h"
#include "tolva/game/objectBehaviors/props/BeehiveBehavior.h"
#include "tolva/game/objectBehaviors/props/BlownGrassGraphicsBehavior.h"
#include "tolva/game/objectBehaviors/props/BobbersPickupBehavior.h"
#include "tolva/game/objectBehaviors/props/ContactAnimationBehavior.h"
#include "tolva/game/objectBehaviors/props/IcicleBehavior.h"
#include "tolva/game/objectBehaviors/props/LeafBehavior.h"
#include "tolva/game/objectBehaviors/props/LooseIcicleBehavior.h"
#include "tolva/game/objectBehaviors/props/SeededDandelionBehavior.h"
#include "tolva/game/objectBehaviors/props/SnailBehavior.h"
#include "tolva/game/objectBehaviors/props/WindMillBehavior.h"

namespace tolva::objectTypes {

namespace {

using enum MaterialType;

// The loose icicle and the spawned leaf, which come into being during play, take Tags::PROP
// without PERSISTENT.
constexpr unsigned PROP_TAGS = Tags::PROP | Tags::PERSISTENT;

/// Where she brushes a plant, whose root is at the origin.
constexpr Rectangle FLOWER{-15, -25, 30, 25};
// As wide as a flower's zone but about half as high. Both end at y 0, the ground line.
constexpr Rectangle BUSH{-15, -12, 30, 12};

// The default restitution lets a substance that does not bounce leave it out.
struct Substance {
    double density;
    double friction;
    double restitution = 0;
};

// Shared by the logs and the windmill, so a change of density alters how both of them move.
constexpr Substance TIMBER{.density = 0.2, .friction = GameObjects::LOG_PLATFORM_FRICTION};

// The defaults suit a prop that meets everything solid. The mask comes before the group, the other
// way round from the fields below, and both are unsigned, so swapped arguments would still
// compile.
kiv::ShapeSettings solid(Substance substance, unsigned mask = ALL_SOLIDS, unsigned group = Groups::PROP) {
    return {.contactGroup = group,
            .contactGroupMask = mask,
            .density = substance.density,
            .friction = substance.friction,
            .restitution = substance.restitution};
}

/// The zone in which a living thing feels her.
kiv::ShapeSettings feeler(double density = 1) {
    // The density matters only for a body that moves. Plants and the beehive are static and keep
    // the default, while the snail passes 0 so that the zone adds no weight.
    return playerSensor(Groups::PROP, density, 0.7, 1);
}

// The body settings are left at their defaults, so a log is not static and can be pushed and
// rolled. Contacts with the player make no knock, since her own landing and step sounds for wood
// cover them.
kiv::GameObjectSetup log(std::string id, const std::string& picture, double length) {
    const Behaviors behaviors{
        physicsBehavior({rectangleShape({0, 0, length, 20}, solid(TIMBER))}),
        impactSound("WoodImpact", {.ignoreContactGroup = Groups::PLAYER}),
        material(Wood),
    };
    return {std::move(id), Depths::PROPS, PROP_TAGS, behaviors, {sprite("graphic", picture)}};
}

// The origin is at the foot. The cap covers y -50 to -30, and the stem below has no shape, so she
// can walk through it. A restitution of 1 gives back the full speed of the landing. The material
// None keeps her landing sounds out of the way of the trampoline's own.
kiv::GameObjectSetup mushroom() {
    const auto cap = rectangleShape(
        {-40, -50, 80, 20}, solid({.density = 1, .friction = 0.7, .restitution = 1}, PLAYER_AND_PROPS));
    const Behaviors behaviors{physicsBehavior({cap}, STATIC_BODY), trampoline(), material(None)};
    return {"mushroom", Depths::PROPS, PROP_TAGS, behaviors, {animation("main", "Mushroom")}};
}

kiv::GameObjectSetup snail() {
    const kiv::ShapeSettings flesh = solid({.density = 1, .friction = 0.7, .restitution = 0.5});
    // The zone reaches 15 beyond the foot on the left and 7 on the right, so the snail feels her
    // before she touches its solid parts.
    const auto reach = rectangleShape({-15, 0, 34, 16}, feeler(0));
    const auto shell = circleShape({6, 10}, 8, flesh);
    const auto foot = rectangleShape({0, 10, 12, 8}, flesh);
    // The animation names must be keys of the clips below. PI * 5 / 180 is 5 degrees in radians: a
    // snail tilted further than that stays hidden.
    const ValueMap shyness{
        {"graphic", "main"}, {"hideAnimation", "hide"},           {"unhideAnimation", "unhide"},
        {"unhideDelay", 3},  {"unhideMaxRotation", PI * 5 / 180},
    };
    const ValueMap clips{
        {"idle", graphicID("SnailIdle")},
        {"hide", graphicID("SnailHide")},
        {"unhide", graphicID("SnailUnhide")},
    };
    const Behaviors behaviors{
        physicsBehavior({reach, shell, foot}),
        {"snail", typeOf<SnailBehavior>(), shyness},
        impactSound("SnailImpact"),
        material(None),
    };
    // "idle" is what plays until the behaviour picks another clip.
    const ValueMap look{{"defaultAnimationID", "idle"}, {"resources", clips}, {"loop", true}};
    return {"snail", Depths::PROPS, PROP_TAGS, behaviors, {graphic<kiv::AnimationSetGraphic>("main", look)}};
}

kiv::GameObjectSetup seededDandelion() {
    // The clip with the seeds is named here and again as "shake" below, so a new picture has to be
    // entered in both places.
    const ValueMap seeds{
        {"graphic", "main"},
        {"graphicResource", graphicID("SeededDandelion")},
        {"seedsFrame", 5},
        {"seedGraphicResource", graphicID("DandelionSeed")},
        {"seedEffectType", "dandelionSeed"},
    };
    const Behaviors behaviors{
        physicsBehavior({rectangleShape(FLOWER, feeler())}, STATIC_BODY),
        {"seededDandelion", typeOf<SeededDandelionBehavior>(), seeds},
    };
    // Two clips in one graphic let the plant change from seeded to empty without a second object.
    const ValueMap clips{{"shake", graphicID("SeededDandelion")},
                         {"emptyShake", graphicID("EmptyDandelion")}};
    const ValueMap look{{"defaultAnimationID", "shake"}, {"resources", clips}};
    return {"seededDandelion",
            Depths::PROPS,
            PROP_TAGS,
            behaviors,
            {graphic<kiv::AnimationSetGraphic>("main", look)}};
}

// The sensor lets her pass through, and the static body keeps the plant rooted. The clip does not
// loop, so a touch gives one shake.
kiv::GameObjectSetup plant(std::string id, const std::string& clip, const Rectangle& zone) {
    const Behaviors behaviors{
        physicsBehavior({rectangleShape(zone, feeler())}, STATIC_BODY),
        {"contactAnimation", typeOf<ContactAnimationBehavior>(), ValueMap{{"graphic", "main"}}},
    };
    return {std::move(id), Depths::PROPS, PROP_TAGS, behaviors, {animation("main", clip)}};
}

kiv::GameObjectSetup beehive() {
    // Used for both the shape and the spawn position, so that the bees come out of the hive if it
    // is moved. They may appear up to 20 from here, which is 8 beyond the hive's radius of 12.
    constexpr Point centre{0, 15};
    const ValueMap swarm{
        {"beeType", "bee"},
        {"minBees", 3},
        {"maxBees", 6},
        {"maxBeeSpawnDistance", 20},
        {"beeSpawnPosition", centre},
        {"impactSound", soundID("BeehiveImpact")},
    };
    const Behaviors behaviors{
        physicsBehavior({circleShape(centre, 12, feeler())}, STATIC_BODY),
        {"beehive", typeOf<BeehiveBehavior>(), swarm},
    };
    return {"beehive", Depths::PROPS, PROP_TAGS, behaviors, {animation("main", "Beehive")}};
}

kiv::GameObjectSetup bee() {
    // Speed divided by turn speed gives the tightest circle: 200 / (8 PI) and 300 / (12 PI) are
    // both about 8 pixels. An attacking bee is faster but turns just as tightly, and changing one
    // number of a pair alters that.
    const ValueMap flight{
        {"speed", 200},
        {"turnSpeed", 8 * PI},
        {"attackSpeed", 300},
        {"attackTurnSpeed", 12 * PI},
        {"minAttackDuration", 3},
        {"maxAttackDuration", 6},
        {"sound", soundID("Bee")},
        {"soundTargetObject", "player"},
        {"minSoundDistance", 50},
        {"maxSoundDistance", 400},
        {"maxSoundVolume", 0.1},
        {"maxAttackingSoundVolume", 0.5},
        {"maxSoundVolumeChangeRate", 0.25},
    };
    // There is no physics behaviour, so a bee has no body and flies through platforms.
    const Behaviors behaviors{{"bee", typeOf<BeeBehavior>(), flight}};
    return {"bee", Depths::FRONT_PROPS, PROP_TAGS, behaviors, {animation("main", "Bee", Playback::Looping)}};
}

/// It rests on platforms and props, and she passes through it.
kiv::GameObjectSetup leaf(std::string id, unsigned tags, bool allowSleep, const ValueMap& ownKeys) {
    // Two shapes divide the work: this sensor notices the player, and the blade collides with
    // platforms and props. The blade's mask leaves her out, so a leaf can lie on a ledge without
    // getting in her way.
    const auto touch = circleShape({0, 0}, 4, playerSensor(Groups::PROP, 0, 0.9));
    const auto blade =
        polygonShape({{-6, 0}, {-3, -3}, {3, -3}, {6, 0}, {3, 3}, {-3, 3}},
                     solid({.density = 0.1, .friction = 0.9}, Groups::PLATFORM | Groups::PROP));
    ValueMap flutter{
        {"maxSpeed", 100},
        {"jerk", 800},
        {"maxAcceleration", 500},
        {"angularAcceleration", 50},
        {"maxAngularVelocity", PI},
        {"playerContactGroup", Groups::PLAYER},
        {"playerVelocityMultiplier", 2},
        {"colorTransform1", ColorTransform{.redOffset = 50, .greenOffset = 50}},
        {"colorTransform2", ColorTransform{.greenMultiplier = 0.8, .blueMultiplier = 0.8}},
    };
    // Adds the settings in which the two kinds of leaf differ. None of their keys occurs in the
    // map above.
    for (const auto& [key, value] : ownKeys)
        flutter.set(key, value);

    const Behaviors behaviors{
        physicsBehavior({touch, blade}, {.allowSleep = allowSleep, .angularDamping = 0.99}),
        {"leaf", typeOf<LeafBehavior>(), flutter},
    };
    return {std::move(id), Depths::FRONT_PROPS, tags | Tags::BLOWN, behaviors, {sprite("main", "DeadLeaf")}};
}

// The placed kind may sleep when it lies still, which saves work, and makes a sound when it lands.
kiv::GameObjectSetup deadLeaf() {
    return leaf("deadLeaf", PROP_TAGS, true, {{"impactSound", soundID("LeafImpact")}});
}

// The kind that the level's spawnLeaves() asks for by this ID. Its limited duration keeps the
// steady supply of leaves from piling up, and it fades so as not to vanish at once.
kiv::GameObjectSetup spawnedDeadLeaf() {
    return leaf("spawnedDeadLeaf", Tags::PROP, false, {{"maxDuration", 10}, {"fadeDuration", 2}});
}

// It has neither a body nor a list of graphics: the behaviour draws the blades from the settings
// here.
kiv::GameObjectSetup blownGrass() {
    // Five vertices make four segments, and 4 x 12.5 = 50 is the greatest length, so these three
    // numbers must change together.
    const ValueMap tuft{
        {"graphic", ValueMap{{"resourceID", graphicID("BlownGrassBlade")}}},
        {"minBlades", 3},
        {"maxBlades", 5},
        {"minWidth", 2},
        {"maxWidth", 8},
        {"minLength", 30},
        {"maxLength", 50},
        {"vertexCount", 5},
        {"segmentLength", 12.5},
        {"baseSegmentWidth", 8},
        {"stiffness", 1.5},
        {"maxCurve", 2},
        {"windEasing", 20},
        {"gravity", Point{0, 200}},
        {"color1", 0xCC9900},
        {"color2", 0xAA7700},
    };
    const Behaviors behaviors{{"graphics", typeOf<BlownGrassGraphicsBehavior>(), tuft}};
    return {"blownGrass", Depths::BLOWN_GRASS, PROP_TAGS | Tags::BLOWN, behaviors};
}

kiv::GameObjectSetup windMill() {
    // In the platform group, but with a mask that also includes platforms, unlike
    // platformSurface().
    const kiv::ShapeSettings wood = solid(TIMBER, ALL_SOLIDS, Groups::PLATFORM);
    // Each arm is the one before it turned about the origin and set off its centre line by 20. The
    // four centres, {60, -20}, {-60, 20}, {-20, -60} and {20, 60}, add up to zero, so the wheel
    // balances on its joint and does not turn by its own weight. Changing a single arm would upset
    // that.
    const kiv::ShapeConfigurations blades{
        rectangleShape({-10, -30, 140, 20}, wood),
        rectangleShape({-130, 10, 140, 20}, wood),
        rectangleShape({-30, -130, 20, 140}, wood),
        rectangleShape({10, -10, 20, 140}, wood),
    };
    const ValueMap wheel{
        {"jointPosition", Point{0, 0}},
        {"windSpinMultiplier", 0.1},
        {"spinSound", soundID("WindMill")},
        {"spinSoundMinSpeed", 0.3 * PI},
    };
    // Sleep is off so that a wheel at rest still answers to the wind, and the damping slows it
    // once the wind has dropped.
    const Behaviors behaviors{
        physicsBehavior(blades, {.allowSleep = false, .angularDamping = 0.3}),
        {"windMill", typeOf<WindMillBehavior>(), wheel},
        material(Wood),
    };
    return {
        "windMill", Depths::PLATFORMS, PLATFORM_TAGS | Tags::BLOWN, behaviors, {sprite("main", "WindMill")}};
}

// The part that hangs: a sensor pointing down, with its base at y 0 and its tip at y 20. Its
// static body does not fall. The falling piece is a separate type, named by "icicleType", while
// the second picture shows the stump that stays.
kiv::GameObjectSetup icicle() {
    const ValueMap breaking{
        {"icicleType", "icicleLoose"},
        {"mainGraphic", "main"},
        {"brokenGraphic", "broken"},
        {"breakSound", soundID("IcicleBreak")},
    };
    const Behaviors behaviors{
        physicsBehavior({polygonShape({{-3, 0}, {3, 0}, {0, 20}}, playerSensor(Groups::PROP))}, STATIC_BODY),
        {"icicle", typeOf<IcicleBehavior>(), breaking},
    };
    return {"icicle",
            Depths::PROPS,
            PROP_TAGS,
            behaviors,
            {sprite("main", "Icicle"), sprite("broken", "Icicle_Base")}};
}

kiv::GameObjectSetup looseIcicle() {
    // The shard is 17.5 long against the whole icicle's 20, as the stump stays behind. Its density
    // is 20 times that of timber.
    const auto shard = polygonShape({{-2.5, 0}, {2.5, 0}, {0, 17.5}},
                                    solid({.density = 4, .friction = 0.1, .restitution = 0.3}));
    // The group names the player as the one whose contact matters for removal.
    const ValueMap tumble{{"removedContactGroup", Groups::PLAYER}, {"minAngularVelocity", 0.1 * PI}};
    const Behaviors behaviors{
        physicsBehavior({shard}, {.allowSleep = false}),
        {"icicle", typeOf<LooseIcicleBehavior>(), tumble},
        material(None),
    };
    return {"icicleLoose", Depths::PROPS, Tags::PROP, behaviors, {sprite("main", "Icicle_Loose")}};
}

// Its origin is the top-left corner, not the root as with plants, and the effect's position {14,
// 25} lies inside the 30 by 30 zone. The zone is in the group PICKUP, and the type does not carry
// Tags::PROP, so code that looks for props by tag passes over it.
kiv::GameObjectSetup bobbersPickUp() {
    const ValueMap prize{
        {"pickUpSound", soundID("BobbersPickUp")},
        {"pickUpEffect", "bobbersCollected"},
        {"pickUpEffectPosition", Point{14, 25}},
    };
    const Behaviors behaviors{
        physicsBehavior({rectangleShape({0, 0, 30, 30}, playerSensor(Groups::PICKUP))}, STATIC_BODY),
        {"pickUp", typeOf<BobbersPickupBehavior>(), prize},
    };
    const kiv::GraphicSetup look = animation("graphic", "BobbersPickUp", Playback::Looping);
    return {"bobbersPickUp", Depths::PROPS, Tags::PERSISTENT, behaviors, {look}};
}

} // namespace

// A new prop needs a builder above and an entry here. The variants of a plant or log differ in ID,
// picture and size alone, so one more of them needs no new builder.
Family props() {
    return {
        log("log", "Log", 150),
        log("tinyLog", "TinyLog", 50),
        mushroom(),
        snail(),
        seededDandelion(),
        plant("dandelion", "Dandelion", FLOWER),
        plant("smallBush", "SmallBush", BUSH),
        plant("smallBushFall", "SmallBush_Fall", BUSH),
        beehive(),
        bee(),
        deadLeaf(),
        spawnedDeadLeaf(),
        blownGrass(),
        windMill(),
        icicle(),
        looseIcicle(),
        bobbersPickUp(),
    };
}

} // namespace tolva::objectTypes
