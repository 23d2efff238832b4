/*
 * Builds the setups for trees, free pictures, level entrances, checkpoints and the closing scene
 * as plain data; nothing runs here. Each helper fills the same fields in the same order: id,
 * depth, tags, behaviours, graphics. The `scenery` function gathers the results into one family,
 * which is all that the rest of the program sees of this code.
 */
#include "kiv/game/graphics/SpriteGraphic.h"
#include "kiv/game/graphics/StreamingAnimationGraphic.h"
#include "tolva/data/Levels.h"
#include "tolva/data/objectTypes/Builders.h"
#include "tolva/game/objectBehaviors/level/CheckPointBehavior.h"
#include "tolva/game/objectBehaviors/level/EndingAnimationBehavior.h"
#include "tolva/game/objectBehaviors/level/LevelTriggerBehavior.h"
#include "tolva/game/objectBehaviors/level/StaticGraphicBehavior.h"

namespace tolva::objectTypes {

namespace {

constexpr unsigned DECORATION_TAGS = Tags::GRAPHIC | Tags::PERSISTENT;
// These signs are multiplied into an offset as well as handed on as a direction, so they have to
// stay at -1 and 1.
constexpr int LEFT = -1;
constexpr int RIGHT = 1;

kiv::GameObjectSetup tree(std::string id, const std::string& picture) {
    // The empty braces are the behaviours: a tree has a picture and no body, so nothing can
    // collide with it.
    return {std::move(id), Depths::TREES, DECORATION_TAGS, {}, {sprite("graphic", picture)}};
}

/// Shows whichever picture its placement names.
kiv::GameObjectSetup layoutPicture() {
    return {"graphic",
            Depths::GRAPHICS,
            DECORATION_TAGS,
            {{"graphic", typeOf<StaticGraphicBehavior>()}},
            {graphic<kiv::SpriteGraphic>("graphic")}};
}

Behaviors leadsTo(const std::string& levelID, Rectangle zone) {
    // The zone is a sensor for the player on a body that stays put, so it reports a touch without
    // blocking the way.
    return {physicsBehavior({rectangleShape(zone, playerSensor(Groups::PLATFORM))}, STATIC_BODY),
            {"levelTrigger", typeOf<LevelTriggerBehavior>(), ValueMap{{"level", levelID}}}};
}

/// She starts again a step to the side that `direction` gives, and faces that way.
kiv::GameObjectSetup checkPoint(std::string id, const std::string& clip, int direction) {
    // The sign is used twice, for the place and for the facing: RIGHT gives an offset of (40, 6)
    // and LEFT one of (-40, 6).
    const Value configuration = ValueMap{{"crossedSound", soundID("CheckPoint")},
                                         {"playerSpawnOffset", Point{40.0 * direction, 6}},
                                         {"playerSpawnDirection", direction}};
    // The sensor starts at -12 and is 24 wide, so it is centred on the object's origin sideways;
    // it runs from -66 to 54 in height.
    return {std::move(id),
            Depths::CHECKPOINTS,
            Tags::CHECKPOINT | Tags::PERSISTENT,
            {physicsBehavior({rectangleShape({-12, -66, 24, 120}, playerSensor(Groups::CHECKPOINT, 0, 0.7))},
                             STATIC_BODY),
             {"checkPoint", typeOf<CheckPointBehavior>(), configuration}},
            {animation("main", clip)}};
}

/// The scene on the moon. The names are those of the clip's children.
kiv::GameObjectSetup endAnimation() {
    // The value "main" has to equal the id of the graphic in the setup below.
    const Value configuration = ValueMap{{"animationGraphicID", "main"},
                                         {"playerObjectID", "player"},
                                         {"petObjectID", "pet"},
                                         {"petTextObjectID", "petTextBalloon"},
                                         {"petTextFieldObjectID", "textField"}};
    return {"endAnimation",
            Depths::GRAPHICS,
            Tags::PERSISTENT,
            {{"animation", typeOf<EndingAnimationBehavior>(), configuration}},
            {graphic<kiv::StreamingAnimationGraphic>("main",
                                                     ValueMap{{"resourceID", graphicID("EndAnimation")}})}};
}

} // namespace

Family scenery() {
    // The two entrances are written out here because they share only `leadsTo`: their depths
    // differ, and the exit has no tags where the cave has PERSISTENT.
    return {
        tree("treeSpring", "Tree_Spring"),
        tree("treeSummer", "Tree_Summer"),
        tree("treeFall", "Tree_Fall"),
        tree("treeWinter", "Tree_Winter"),
        tree("treeSpace", "Tree_Space"),
        layoutPicture(),
        {"startPlatformCave",
         Depths::FRONT_PROPS,
         Tags::PERSISTENT,
         leadsTo(Levels::SECRET, {0, 50, 150, 100}),
         {sprite("graphic", "StartPlatformCave")}},
        {"levelExit",
         Depths::CHECKPOINTS,
         0,
         leadsTo(Levels::MAIN, {0, 50, 50, 80}),
         {sprite("graphic", "LevelExit")}},
        checkPoint("checkPointLeft", "CheckPoint_Left", LEFT),
        checkPoint("checkPointRight", "CheckPoint_Right", RIGHT),
        endAnimation(),
    };
}

} // namespace tolva::objectTypes
