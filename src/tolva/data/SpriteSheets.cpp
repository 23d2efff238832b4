/*
 * Sorts the game's pictures into three groups for packing: the small pieces of the climb, its
 * large scenery, and the pieces of the secret level. Each function returns a fresh list of full
 * resource IDs, which the configuration puts into its "spriteSheets" array. No name stands in two
 * of the groups, so a picture is listed for one group only.
 */
#include "tolva/data/SpriteSheets.h"

#include "tolva/data/ResourceIDs.h"

namespace tolva::SpriteSheets {

namespace {

// Keeps the order of the names and adds the common prefix, so "Bee" becomes
// "tolva.assets.graphics.Bee". Names are not checked against the artwork here.
ValueArray graphicIDs(std::initializer_list<const char*> names) {
    ValueArray ids;
    for (const char* name : names)
        ids.emplace_back(graphicID(name));
    return ids;
}

} // namespace

// clang-format off
ValueArray playerPlatformsAndProps() {
    // The player's idle, running and jumping clips are listed in both ordinary layers. Her falling
    // and texting clips, and the whole "Secret" layer, are in none of the three groups.
    return graphicIDs({
        "PlayerIdleForeground", "PlayerIdleBackground", "PlayerRunningForeground",
        "PlayerRunningBackground", "PlayerJumpingForeground", "PlayerJumpingBackground",
        "PlayerDressPattern", "Bobber", "BobberWire", "PlayerHair_LowQuality", "DustParticle", "Log",
        "TinyLog", "BlockPlatform", "PegPlatform", "CrumbleParticle", "SmallWall", "Mushroom",
        "MovingWall", "PulleyPlatform", "SnailIdle", "SnailHide", "SnailUnhide", "CheckPoint_Left",
        "CheckPoint_Right", "SmallPlatform", "LargePlatform", "CrumblingPlatform", "MovingPlatform",
        "TinyPlatform", "SmallBush", "Dandelion", "SeededDandelion", "DandelionSeed", "EmptyDandelion",
        "Beehive", "Bee", "SwingPlatform", "DeadLeaf", "SmallPlatform_Fall", "CrumblingPlatform_Fall",
        "BlownGrassBlade", "WindMill", "LargePlatform_Fall", "TinyPlatform_Fall", "MovingPlatform_Fall",
        "SmallBush_Fall", "Icicle", "Icicle_Base", "Icicle_Loose", "LargePlatform_Winter",
        "SmallPlatform_Winter", "TinyPlatform_Winter", "LargePlatform_Ice", "SmallPlatform_Ice",
        "MovingPlatform_Ice", "SnowDrift", "CrumblingPlatform_Winter", "TinyCrumblingPlatform_Winter",
        "MovingPlatform_Winter", "TinyWall", "SnowParticle", "Rock_1", "Rock_2", "Rock_3", "Rock_4",
        "Rock_5", "SmallPlatform_Space", "MovingPlatform_Space"});
}

ValueArray largeScenery() {
    // Trees and transition platforms of each season stand together here, while the ordinary
    // platforms of the same seasons are in the list above.
    return graphicIDs({
        "Tree_Spring", "StartPlatform", "StartPlatform_Bottom", "StartPlatformCave", "TransitionPlatform",
        "Tree_Summer", "Tree_Fall", "TransitionPlatform_Fall", "Tree_Winter", "TransitionPlatform_Winter",
        "Tree_Space", "TransitionPlatform_Space"});
}

ValueArray secretLevel() {
    return graphicIDs({
        "BobbersPickUp", "BouncyPlatform", "BouncyWall", "BouncyWallCorner", "LevelEntrance", "LevelExit",
        "SmallPlatform_Secret"});
}
// clang-format on

} // namespace tolva::SpriteSheets
