/*
 * Builds the fixed table of object types that the compiler looks pieces up in, pairing each type
 * with its picture, its mobility and its box around the origin. Three small helpers set the two
 * flags, so a row shows by its helper how the type behaves; the two rows without bounds are
 * written out in full. LevelCompiler's recordOf takes bounds and isStatic from here, and grouping
 * then works on the records that hold them. The table is built on first use and is not changed
 * afterwards.
 */
#include "compiler/LevelCompileData.h"

namespace levels {
namespace {

// Callers pass the bare picture name: "Log" becomes "tolva.assets.graphics.Log". The prefix is a
// string_view, which has no + with a C string, hence the std::string made first.
std::string graphic(const char* name) {
    return std::string(GRAPHICS_PREFIX) + name;
}

// A type that stays where it is placed and has a body. The body comes from hasBody, which is left
// out here and so keeps its default of true.
ObjectCompileData fixed(const char* typeID, const char* graphicName, platform::Rectangle bounds) {
    return {typeID, graphic(graphicName), true, bounds};
}

/// A type that the game only draws.
ObjectCompileData picture(const char* typeID, const char* graphicName, platform::Rectangle bounds) {
    // The values go in by position: the first flag is isStatic, the last hasBody. A new field put
    // between them in ObjectCompileData would shift these rows.
    return {typeID, graphic(graphicName), true, bounds, false};
}

// A type that moves under physics and has a body. The false is isStatic, so using this helper or
// fixed decides whether the type must stream in with its support.
ObjectCompileData loose(const char* typeID, const char* graphicName, platform::Rectangle bounds) {
    return {typeID, graphic(graphicName), false, bounds};
}

} // namespace

// The local static is constructed once, on the first call, and lives until the program ends, so
// references and pointers to its entries stay valid.
const std::vector<ObjectCompileData>& LevelCompileData::objectsCompileData() {
    // Boxes are x, y, width and height: the player's {-8, 7, 16, 45} runs from -8 to 8 across and
    // from 7 to 52 down. The "graphic" row must stay, since recordOf dereferences its lookup for
    // every piece without a type. LevelCompiler also matches "player", "endAnimation" and the
    // beginning "checkPoint" as text, so renaming those types here means changing it there too. A
    // picture may stand in two rows, as DeadLeaf does, so it does not settle the type by itself.
    static const std::vector<ObjectCompileData> table = {
        picture("treeSpring", "Tree_Spring", {9.75, -7.95, 189.9, 225.2}),
        picture("treeSummer", "Tree_Summer", {0, 0, 222, 235.25}),
        picture("treeFall", "Tree_Fall", {0, 0, 222, 235.25}),
        picture("treeWinter", "Tree_Winter", {-8.25, -30.25, 178.25, 235}),
        picture("treeSpace", "Tree_Space", {9.75, 0, 174, 217.25}),
        {"graphic", "null", true, std::nullopt, false},
        fixed("startPlatform", "StartPlatform", {-20, -200, 220, 1400}),
        fixed("startPlatformCave", "StartPlatformCave", {0, 50, 150, 100}),
        // No picture has this name, so the cliff's foot, StartPlatform_Bottom, is placed as decoration.
        picture("startPlatformBottom", "StartPlatformBottom", {0, 454, 213, 902}),
        fixed("transitionPlatformSummer", "TransitionPlatform", {0, 0, 800, 60}),
        fixed("transitionPlatformFall", "TransitionPlatform_Fall", {0, 0, 800, 60}),
        fixed("transitionPlatformWinter", "TransitionPlatform_Winter", {0, 0, 800, 60}),
        fixed("transitionPlatformSpace", "TransitionPlatform_Space", {0, 0, 800, 60}),
        fixed("pegPlatform", "PegPlatform", {0, 0, 20, 20}),
        fixed("blockPlatform", "BlockPlatform", {0, 0, 20, 20}),
        fixed("tinyPlatform", "TinyPlatform", {0, 0, 40, 20}),
        fixed("tinyPlatformFall", "TinyPlatform_Fall", {0, 0, 30, 20}),
        fixed("tinyPlatformWinter", "TinyPlatform_Winter", {0, 0, 20, 20}),
        fixed("smallPlatform", "SmallPlatform", {0, 0, 100, 20}),
        fixed("smallPlatformFall", "SmallPlatform_Fall", {0, 0, 100, 20}),
        fixed("smallPlatformWinter", "SmallPlatform_Winter", {0, 0, 100, 20}),
        fixed("smallPlatformIce", "SmallPlatform_Ice", {0, 0, 100, 20}),
        fixed("smallPlatformSpace", "SmallPlatform_Space", {0, 0, 100, 20}),
        fixed("smallPlatformSecret", "SmallPlatform_Secret", {0, 0, 100, 20}),
        fixed("largePlatform", "LargePlatform", {0, 0, 200, 30}),
        fixed("largePlatformFall", "LargePlatform_Fall", {0, 0, 200, 30}),
        fixed("largePlatformWinter", "LargePlatform_Winter", {0, 0, 200, 30}),
        fixed("largePlatformIce", "LargePlatform_Ice", {0, 0, 200, 30}),
        fixed("smallWall", "SmallWall", {0, 0, 20, 100}),
        fixed("tinyWall", "TinyWall", {0, 0, 20, 40}),
        fixed("movingWall", "MovingWall", {0, 0, 20, 100}),
        loose("log", "Log", {0, 0, 150, 20}),
        loose("tinyLog", "TinyLog", {0, 0, 50, 20}),
        fixed("crumblingPlatform", "CrumblingPlatform", {0, 0, 105, 5}),
        fixed("crumblingPlatformFall", "CrumblingPlatform_Fall", {0, 0, 105, 5}),
        fixed("crumblingPlatformWinter", "CrumblingPlatform_Winter", {0, 0, 105, 5}),
        fixed("tinyCrumblingPlatformWinter", "TinyCrumblingPlatform_Winter", {0, 0, 30, 5}),
        fixed("movingPlatform", "MovingPlatform", {0, 0, 100, 20}),
        fixed("movingPlatformFall", "MovingPlatform_Fall", {0, 0, 100, 20}),
        fixed("movingPlatformWinter", "MovingPlatform_Winter", {0, 0, 100, 20}),
        fixed("movingPlatformIce", "MovingPlatform_Ice", {0, 0, 100, 20}),
        fixed("movingPlatformSpace", "MovingPlatform_Space", {0, 0, 100, 20}),
        loose("swingPlatform", "SwingPlatform", {-15, 0, 180, 20}),
        loose("pulleyPlatform", "PulleyPlatform", {0, 0, 100, 20}),
        loose("player", "Player", {-8, 7, 16, 45}),
        fixed("checkPointLeft", "CheckPoint_Left", {-12, -66, 24, 120}),
        fixed("checkPointRight", "CheckPoint_Right", {-12, -66, 24, 120}),
        fixed("mushroom", "Mushroom", {-40, -50, 80, 20}),
        loose("snail", "SnailIdle", {-15, 0, 34, 18}),
        fixed("seededDandelion", "SeededDandelion", {-15, -25, 30, 25}),
        fixed("dandelion", "Dandelion", {-15, -25, 30, 25}),
        fixed("smallBush", "SmallBush", {-15, -12, 30, 12}),
        fixed("smallBushFall", "SmallBush_Fall", {-15, -12, 30, 12}),
        fixed("beehive", "Beehive", {-12, 3, 24, 24}),
        picture("bee", "Bee", {-7.1, -2.9, 14.3, 8.35}),
        loose("deadLeaf", "DeadLeaf", {-6, -4, 12, 8}),
        loose("spawnedDeadLeaf", "DeadLeaf", {-6, -4, 12, 8}),
        {"blownGrass", graphic("BlownGrass"), true, std::nullopt, false},
        loose("windMill", "WindMill", {-130, -130, 260, 260}),
        fixed("icicle", "Icicle", {-3, 0, 6, 20}),
        loose("icicleLoose", "Icicle_Loose", {-2.5, 0, 5, 17.5}),
        fixed("moon", "Moon", {-1000, 0, 2400, 400}),
        picture("endAnimation", "EndAnimation", {-19.35, 0, 325.70000000000005, 53.25}),
        fixed("bouncyWall", "BouncyWall", {0, 0, 400, 50}),
        fixed("bouncyWallCorner", "BouncyWallCorner", {0, 0, 350, 50}),
        fixed("bouncyPlatform", "BouncyPlatform", {0, 0, 250, 50}),
        fixed("levelExit", "LevelExit", {0, 50, 50, 80}),
        fixed("bobbersPickUp", "BobbersPickUp", {0, 0, 30, 30}),
    };
    return table;
}

} // namespace levels
