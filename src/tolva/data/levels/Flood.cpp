/*
 * Configures the flood mode, in which water rises after the player at a speed that depends on the
 * height it has reached. Heights are y coordinates that shrink on the way up, so the table of
 * speeds runs from 100 down to -22000 and must stay in that order. At -300, for example, the entry
 * at -250 is in force and the water rises at 20, until -350 raises that to 40. The breather at
 * -6600 ends at -6630: 30 units at a speed of 2, or 15 units of time.
 */
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/game/levelBehaviors/FloodModeBehavior.h"

namespace tolva::levels {

namespace {

/// Each speed holds from its height up to the next. The four stretches at 2 are breathers.
Value riseSpeeds() {
    // clang-format off
    return HeightTable::points("speed", {
        // Spring
        {100, 8}, {80, 25}, {-200, 25}, {-250, 20}, {-350, 40}, {-750, 35}, {-790, 35},
        {-1000, 70}, {-1400, 40}, {-1980, 40}, {-2000, 50}, {-2450, 10}, {-2520, 50}, {-2800, 70},
        {-3200, 10}, {-3350, 40}, {-3500, 60}, {-4000, 40}, {-4390, 55}, {-5250, 20}, {-5480, 10},
        {-5600, 50},
        // Summer
        {-6600, 2}, {-6630, 35}, {-7150, 70}, {-7330, 40}, {-8700, 20}, {-9050, 60}, {-9600, 18},
        {-9700, 45}, {-9900, 45}, {-10300, 15}, {-10950, 2}, {-11050, 40}, {-11500, 30}, {-12000, 20},
        {-12230, 50},
        // Fall
        {-13480, 18}, {-13740, 25}, {-13900, 50}, {-14200, 40}, {-14600, 70}, {-15000, 15}, {-15480, 2},
        {-15520, 20}, {-15610, 70}, {-16300, 40}, {-16630, 16}, {-16900, 50}, {-17240, 45},
        // Winter
        {-17800, 30}, {-18245, 7}, {-18380, 35}, {-19065, 30}, {-19755, 30}, {-20600, 2}, {-20655, 40},
        {-20670, 40}, {-21790, 60},
        // Space
        {-22000, 80},
    });
    // clang-format on
}

} // namespace

kiv::BehaviorSetup flood() {
    // One value for both the picture of the water and the plain fill, so that the two look equally
    // transparent where they meet.
    constexpr double WATER_ALPHA = 0.5;
    // The catch-up speed of 100 is above every speed in the table, whose highest is 80, so
    // catching up is faster than the ordinary rise at any height. The start at 150 lies below the
    // first height of the table, since larger y is lower.
    return {"flood", typeOf<FloodModeBehavior>(),
            ValueMap{{"startY", 150},
                     {"checkPointOffsetY", 200},
                     {"catchUpSpeed", 100},
                     {"speeds", riseSpeeds()},
                     {"graphic", graphicID("FloodWater")},
                     {"graphicClipRect", Rectangle{0, 0, 100, 50}},
                     {"graphicTransform", ColorTransform{.alphaMultiplier = WATER_ALPHA}},
                     {"fillColor", 0x6699FF},
                     {"fillAlpha", WATER_ALPHA},
                     {"playerObjectID", PLAYER},
                     {"playerSplashSound", soundID("PlayerSplash")},
                     {"playerSplashOffsetY", 30},
                     {"playerSplashMinSpeed", 150},
                     {"sounds", ValueArray{soundID("Water01"), soundID("Water02"), soundID("Water03")}},
                     {"minSoundInterval", 0.2},
                     {"maxSoundInterval", 2},
                     {"minSoundVolume", 0.05},
                     {"maxSoundVolume", 0.3},
                     {"minSoundVolumeDistance", 0},
                     {"maxSoundVolumeDistance", 400}}};
}

} // namespace tolva::levels
