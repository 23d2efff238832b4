/*
 * Describes what is drawn behind and in front of the main level, and which pictures are prepared
 * before play. skyAndHills() returns the layers, snow() a foreground whose density depends on
 * height, and preload() the lists of resources by kind. The picture names are constants shared by
 * these functions, so that the scenery and the preload list cannot drift apart in spelling.
 */
#include "kiv/game/backgrounds/ParallaxBackground.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/SpriteSheets.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/game/backgrounds/BottomFillBackground.h"
#include "tolva/game/backgrounds/FadingBackground.h"
#include "tolva/game/backgrounds/GradientColorBackground.h"
#include "tolva/game/foregrounds/ParticleForeground.h"
#include "tolva/game/levelBehaviors/PreloadBehavior.h"

namespace tolva::levels {

namespace {

constexpr auto STARS = "Background05";
constexpr auto CLOUDS = "Background04";
constexpr auto MOUNTAINS = "Background03";
constexpr auto FAR_HILLS = "Background02";
constexpr auto NEAR_HILLS = "Background01";
constexpr auto SNOWFLAKE = "SnowParticle";

/// The picture's top edge is at the top of the screen when the view's is at `y`.
kiv::BackgroundSetup layer(const std::string& picture, double parallax, double y) {
    // A higher parallax makes a layer look farther away. Without repeatY a picture is a single
    // band, seen around its own height.
    return {typeOf<kiv::ParallaxBackground>(), ValueMap{{"graphicResourceID", graphicID(picture)},
                                                        {"parallax", Point{parallax, parallax}},
                                                        {"offset", Point{0, y}},
                                                        {"repeatX", true}}};
}

} // namespace

std::vector<kiv::BackgroundSetup> skyAndHills() {
    // The stars are at full strength by -21000, before gravity begins to weaken at -22200.
    const Value starAlphas = HeightTable::points("alpha", {{-18000, 0}, {-21000, 1}});
    // The colours in which the three pictures after the fill end.
    const Value fillColors = ValueArray{0x99CCCC, 0x99CC66, 0x88BB55};
    // The fill stands between the clouds and the mountains, and its three colours belong to the
    // three layers after it. A layer added or removed there needs the same change in fillColors.
    return {
        {typeOf<GradientColorBackground>(), ValueMap{{"resourceID", graphicID("BackgroundColorGradient")}}},
        {typeOf<FadingBackground>(),
         ValueMap{{"graphicResourceID", graphicID(STARS)}, {"alphaValues", starAlphas}}},
        layer(CLOUDS, 0.95, -10000),
        {typeOf<BottomFillBackground>(), ValueMap{{"fillColors", fillColors}}},
        layer(MOUNTAINS, 0.94, -3000),
        layer(FAR_HILLS, 0.9, 600),
        layer(NEAR_HILLS, 0.8, 1700),
    };
}

kiv::BackgroundSetup snow() {
    // Snow sets in within 20 pixels, just above the last spawned leaves at -17600, and thins out
    // from -22100 to -22230.
    const Value rates =
        HeightTable::points("rate", {{0, 0}, {-17680, 0}, {-17700, 1}, {-22100, 1}, {-22230, 0}});
    // The parallax runs from 0.2 down to -0.5, so the "max" is the smaller number. A negative
    // value puts a flake nearer than the level's objects, which are at 0.
    return {typeOf<ParticleForeground>(), ValueMap{{"particleGraphic", graphicID(SNOWFLAKE)},
                                                   {"particleSpawnInterval", 0.4},
                                                   {"minParticleVelocityY", 30},
                                                   {"maxParticleVelocityY", 100},
                                                   {"minParticleScale", 0.3},
                                                   {"maxParticleScale", 1},
                                                   {"particleMargin", 100},
                                                   {"minParticleParallax", 0.2},
                                                   {"maxParticleParallax", -0.5},
                                                   {"particleRates", rates}}};
}

kiv::BehaviorSetup preload() {
    ValueArray pictures;
    // The list has one element type, const char*, to which the literal decays too. Turning one of
    // the names into a std::string would stop it from compiling.
    for (const auto picture : {STARS, CLOUDS, MOUNTAINS, FAR_HILLS, NEAR_HILLS, "Moon"})
        pictures.push_back(graphicID(picture));
    ValueArray sheetGraphics = SpriteSheets::playerPlatformsAndProps();
    std::ranges::move(SpriteSheets::largeScenery(), std::back_inserter(sheetGraphics));
    // "Moon" is among the repeating pictures because the moon's graphic in FixedPlatforms.cpp
    // repeats it.
    return {"preload", typeOf<PreloadBehavior>(),
            ValueMap{{"sheetGraphics", sheetGraphics},
                     {"sprites", ValueArray{graphicID(SNOWFLAKE)}},
                     {"repeatingSprites", pictures},
                     {"streamingClips", ValueArray{graphicID("EndAnimation")}}}};
}

} // namespace tolva::levels
