/*
 * Checks what the player's body shows while she runs, turns, jumps and lands, and which effects
 * her feet raise. The field keeps her on a wide floor whose friction and material a test can
 * choose; keys drive her, and the drawn layers are then read back by id. One test sets an
 * animation by hand to see it take precedence over her movement. The last builds two plain dolls,
 * without a player, to compare a replaced body part with the normal one.
 */
#include "kiv/game/graphics/AnimationSetGraphic.h"
#include "tolva/game/graphics/SkinnedAnimationSetGraphic.h"
#include "tolva/game/objectBehaviors/player/PlayerGraphicBehavior.h"
#include "tolva/player/Field.h"

namespace tolva {
namespace {

kiv::AnimationSetGraphic& layerOf(const Field& game, std::string_view id = "bodyForeground") {
    return *game.player().getGraphicByID<kiv::AnimationSetGraphic>(id);
}

TEST(PlayerGraphic, BothLayersShowWhatSheDoes) {
    Field game;
    // Her body is drawn in two layers, which must always agree in animation and direction. A
    // horizontal scale of -1 means that she faces left.
    const auto expectShown = [&](std::string_view animationID, double facing) {
        for (const char* id : {"bodyBackground", "bodyForeground"}) {
            EXPECT_EQ(layerOf(game, id).currentAnimationID(), animationID);
            EXPECT_EQ(layerOf(game, id).scaleX(), facing) << animationID;
        }
    };
    expectShown("idle", 1);
    game.pressKey(Key::LEFT, 20);
    expectShown("running", -1);
    game.step(14);
    expectShown("idle", -1);
    game.pressKey(Key::UP, 55);
    expectShown("jumping", -1);

    // An animation set by hand outranks the one her movement asks for until it is cleared. Running
    // right still turns her, but her pose does not change.
    game.her<PlayerGraphicBehavior>().setAnimation("texting");
    expectShown("texting", -1);
    game.pressKey(Key::RIGHT, 30);
    expectShown("texting", 1);
    game.her<PlayerGraphicBehavior>().clearAnimation();
    game.step(30);
    expectShown("idle", 1);
}

TEST(PlayerGraphic, HerLegsReachFullSpeedEvenOnIceAndHerHeadBobsWithThem) {
    for (const int key : {Key::LEFT, Key::RIGHT}) {
        Field game({.friction = 0});
        game.keyDown(key);
        game.step(15);
        const int frame = layerOf(game).frameIndex();
        const Point head = game.her<PlayerGraphicBehavior>().bodyPosition();
        game.step(3);
        // 15 frames of animation in 3 of the game are 5 for each. Her legs follow the key and not
        // the ground covered, since without friction she has hardly any grip.
        EXPECT_EQ(layerOf(game).frameIndex() - frame, 15);
        EXPECT_NE(game.her<PlayerGraphicBehavior>().bodyPosition(), head);
    }
}

TEST(PlayerGraphic, TurningRaisesDustExceptOnIce) {
    for (const MaterialType material : {MaterialType::Stone, MaterialType::Ice}) {
        Field game({.material = material});
        game.pressKey(Key::RIGHT, 30);
        EXPECT_TRUE(game.effects("dustParticle").empty());
        game.pressKey(Key::LEFT, 10);
        const std::size_t puffs = game.effects("dustParticle").size();
        // Compares two truths: no dust must mean ice, and ice must mean no dust. Running straight
        // on before the turn has to raise none on either surface.
        EXPECT_EQ(puffs == 0, material == MaterialType::Ice);
        EXPECT_LE(puffs, 4u) << "they keep their distance";
    }
}

TEST(PlayerGraphic, OnlyAHardLandingStirsTheGround) {
    // The limit for a hard landing lies somewhere between these two speeds. The field holds her
    // speed until she touches the floor, so gravity cannot push the slower fall over it.
    for (const auto& [speed, effects] : {std::pair{320.0, 0u}, {420.0, 1u}}) {
        Field game;
        game.dropHer({0, speed});
        ASSERT_EQ(game.effects("groundImpact").size(), effects) << speed;
        for (const kiv::Effect* effect : game.effects("groundImpact"))
            EXPECT_NEAR(effect->y(), Field::START.y, 8);
    }
}

TEST(SkinnedAnimationSet, ShowsTheReplacedPartAlsoAfterAResize) {
    // Builds an object type with a single graphic, so that its bounds are those of the body alone.
    const auto doll = [](const char* id, Value replacedGraphics) {
        const Value configuration =
            ValueMap{{"resources", ValueMap{{"idle", graphicID("PlayerIdleForeground")}}},
                     {"replacedGraphics", std::move(replacedGraphics)}};
        return kiv::GameObjectSetup(
            id, 0, 0, {}, {objectTypes::graphic<SkinnedAnimationSetGraphic>("body", configuration)});
    };
    // The replacement is listed by animation and then by part. A platform's picture in place of
    // the head makes the body over 190 pixels wide instead of under 50, so the bounds tell whether
    // it is in use.
    const Value wideHead = ValueMap{{"idle", ValueMap{{"head", graphicID("LargePlatform")}}}};
    Playground game({.objects = {doll("plain", {}), doll("altered", wideHead)}});
    const auto altered = game.create("altered");
    const auto plain = game.create("plain");

    // The replacement has to survive each change of size, and the plain doll, created after the
    // altered one, must not pick it up.
    for (const int size : {700, 900}) {
        game.resize(size, size);
        game.step(2);
        EXPECT_GT(altered->getBounds().width, 190) << size;
        EXPECT_LT(plain->getBounds().width, 50) << size;
    }
}

} // namespace
} // namespace tolva
