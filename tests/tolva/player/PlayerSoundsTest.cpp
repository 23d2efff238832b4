/*
 * Counts by name the sounds that landings, steps, jumps and skids set off on grounds of different
 * material.
 */
#include "tolva/player/Field.h"

namespace tolva {
namespace {

using enum MaterialType;

TEST(PlayerSounds, LandingsFollowTheMaterialAndTheSpeed) {
    const struct {
        std::optional<MaterialType> material;
        double speed;
        const char* sound;
    } cases[] = {{{}, 100, "LightLanding"},
                 {Grass, 350, "MediumLanding"},
                 {Snow, 500, "SnowHeavyLanding"},
                 {Stone, 270, "StoneLightLanding"},
                 {Ice, 500, "WoodMediumLanding"}};
    // Without a material, and on grass, the name has no prefix, and ice borrows that of wood. The
    // speed bands differ too: 500 is heavy on snow but medium on ice.
    for (const auto& [material, speed, sound] : cases) {
        Field game({.material = material});
        // A new Field may already have played this sound, so only the difference counts.
        const int before = game.timesHeard(sound);
        game.dropHer({0, speed});
        EXPECT_EQ(game.timesHeard(sound), before + 1) << sound;
    }
}

TEST(PlayerSounds, StepsAlternateAtThePaceOfHerLegs) {
    Field game({.material = Wood});
    bodyOf(*game.floor).setVelocity({100, 0});
    game.step(60);
    EXPECT_EQ(game.timesHeard("WoodStep01"), 0) << "while she only rides";

    game.pressKey(Key::RIGHT, 130);
    EXPECT_EQ(game.timesHeard("WoodStep01"), 5);
    EXPECT_EQ(game.timesHeard("WoodStep02"), 5);

    game.pressKey(Key::UP);
    EXPECT_EQ(game.timesHeard("WoodJump"), 1);
}

TEST(PlayerSounds, SkidsOnceAndOnlyFromSpeed) {
    // Five frames of run-up are too slow for a skid. After 30 the turn gives one, and the 40
    // frames of the other key must not add another.
    for (const auto& [runUp, skids] : {std::pair{5, 0}, {30, 1}}) {
        Field game;
        game.pressKey(Key::RIGHT, runUp);
        game.pressKey(Key::LEFT, 40);
        EXPECT_EQ(game.timesHeard("Skid"), skids) << "after " << runUp << " frames";
    }
}

TEST(PlayerSounds, SomeGroundIsSilent) {
    Field game({.material = None});
    const auto staysSilent = [&](int key, int frames) {
        game.keyDown(key);
        const bool heard = game.stepUntil([&] { return !game.playingSounds().empty(); }, frames);
        game.keyUp(key);
        return !heard;
    };
    EXPECT_TRUE(staysSilent(Key::RIGHT, 40));
    EXPECT_TRUE(staysSilent(Key::LEFT, 40));
    EXPECT_TRUE(staysSilent(Key::UP, 90));
}

} // namespace
} // namespace tolva
