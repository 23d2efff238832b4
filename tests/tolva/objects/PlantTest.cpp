/*
 * Checks how plants answer the player's touch and the wind, and what they remember when stored. A
 * meadow sets her 100 pixels left of the plant; tests walk or move her into it and then count
 * frames of its animation or look for seed effects. The grass tests use a bare playground and read
 * the blades' geometry directly. Pooled plants are reused on purpose, to show that a stored state
 * comes back whole and that a new plant inherits nothing.
 */
#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/graphics/AnimationSetGraphic.h"
#include "tolva/game/effects/DandelionSeedEffect.h"
#include "tolva/game/objectBehaviors/props/BlownGrassGraphicsBehavior.h"
#include "tolva/support/Playground.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

constexpr Point ROOT{350, 400};
constexpr Point ASIDE{250, 400};
constexpr const char* SEEDS = "dandelionSeed";

/// Level ground, with the player standing a little to the left of where things grow.
struct Meadow : Playground {
    Meadow() {
        create("moon", {0, ROOT.y});
        addPlayer(ASIDE);
    }

    // Makes a new touch: three frames outside let the old contact end, and two inside let the next
    // one begin. Tests count on these five frames.
    void stepOutAndBackIn() {
        movePlayer(ASIDE);
        step(3);
        movePlayer(ROOT);
        step(2);
    }
};

TEST(Plants, RustleOnceEachTimeSheStepsIntoThem) {
    for (const char* type : {"dandelion", "smallBush", "smallBushFall"}) {
        SCOPED_TRACE(type);
        Meadow game;
        const auto rustle = game.create(type, ROOT)->getGraphicByID<kiv::AnimationGraphic>("main");
        game.step(10);
        EXPECT_EQ(rustle->currentFrame(), 0);

        game.keyDown(Key::RIGHT);
        ASSERT_TRUE(game.stepUntil([&] { return rustle->playing(); }, 60));
        game.keyUp(Key::RIGHT);
        game.stepOutAndBackIn();
        // Play had reached frame 1 when it was noticed, and the five frames of stepping out and in
        // bring it to 6. A restart would show 2 at most, as in the last check of this test.
        EXPECT_EQ(rustle->currentFrame(), 6) << "a second touch does not start it again";

        // Waits longer than the whole animation while she stays inside, so a lasting contact would
        // have had time to set it off again.
        game.step(rustle->totalFrames() + 5);
        EXPECT_TRUE(rustle->completed()) << "nor does standing in it";

        game.stepOutAndBackIn();
        EXPECT_TRUE(rustle->playing());
        EXPECT_LE(rustle->currentFrame(), 2);
    }
}

TEST(SeededDandelion, LosesItsSeedsInTheFirstShakeAndStaysBare) {
    Meadow game;
    auto flower = game.create("seededDandelion", ROOT);
    const auto shake = flower->getGraphicByID<kiv::AnimationSetGraphic>("main");
    game.keyDown(Key::RIGHT);
    ASSERT_TRUE(game.stepUntil([&] { return shake->playing(); }, 60));
    game.keyUp(Key::RIGHT);
    game.step(4);
    // The seeds come loose at a fixed point of the animation: none for four frames after the shake
    // is noticed, then one effect on the fifth.
    EXPECT_TRUE(game.effects(SEEDS).empty());
    game.step();
    ASSERT_EQ(game.effects(SEEDS).size(), 1u);

    const auto& seeds = dynamic_cast<kiv::ParticleEffect&>(*game.effects(SEEDS)[0]);
    EXPECT_EQ(seeds.position(), ROOT);
    EXPECT_GE(seeds.particles().size(), 10u);
    // Particle positions are relative to the effect, which sits at the root, so the head is 20
    // pixels above it.
    for (const auto& seed : seeds.particles())
        EXPECT_LT((seed->position() - Point{0, -20}).length(), 5) << "they start from the flower's head";

    ASSERT_TRUE(game.stepUntil([&] { return shake->completed(); }));
    game.stepOutAndBackIn();
    EXPECT_EQ(shake->currentAnimationID(), "emptyShake");
    EXPECT_TRUE(shake->playing());

    flower = game.streamOutAndIn(*flower);
    // The graphic was looked up before the flower was streamed out, so this check relies on the
    // pool returning the same object.
    EXPECT_EQ(shake->currentAnimationID(), "emptyShake");
    game.stepOutAndBackIn();
    game.step(10);
    // The count stays at one: touching the bare flower again has released no second burst.
    EXPECT_EQ(game.effects(SEEDS).size(), 1u);

    game.store(*flower);
    ASSERT_EQ(game.create("seededDandelion", ROOT), flower);
    EXPECT_EQ(shake->currentAnimationID(), "shake") << "another flower from the pool has its seeds";
}

TEST(SeededDandelion, KeepsStillWhenItAppearsAroundHer) {
    Meadow game;
    // She already stands at this spot, so the contact exists from the first frame. Only stepping
    // in may shake the flower.
    game.create("seededDandelion", ASIDE);
    game.step(30);
    EXPECT_TRUE(game.effects(SEEDS).empty());
}

const std::vector<GrassBlade>& bladesOf(const kiv::GameObject& tuft) {
    return behaviorOf<BlownGrassGraphicsBehavior>(tuft).blades();
}

// How far the tip is to the right of the root; negative when the blade leans left.
double leanOf(const GrassBlade& blade) {
    return blade.vertices.back().x - blade.vertices.front().x;
}

TEST(BlownGrass, BendsItsOwnWayInStillAirAndWithAnyWind) {
    for (const double wind : {0, 1, -1, 150, -200}) {
        SCOPED_TRACE(wind);
        Playground game;
        const auto tuft = game.create("blownGrass", ROOT);
        behaviorOf<IBlownObjectBehavior>(*tuft).blow(0, wind);
        game.step(60);

        for (const GrassBlade& blade : bladesOf(*tuft)) {
            // In still air the lean must have the sign of the blade's own curve, otherwise that of
            // the wind. With a wind of -200 the lean has to be negative for the product to be
            // positive.
            EXPECT_GT(leanOf(blade) * (wind == 0 ? blade.curve : wind), 0);
            if (std::abs(wind) > 100) {
                // A strong wind must bend the blade beyond a limit that grows with it: 2.5 for 150
                // and about 3.3 for -200.
                EXPECT_GT(std::abs(blade.prevCurve), std::abs(wind) / 60);
            } else if (std::abs(blade.curve) > 0.05) {
                // In a weak wind a blade keeps the size of its own curve and at most changes
                // sides. Nearly straight blades, up to 0.05, are left out.
                EXPECT_NEAR(std::abs(blade.prevCurve), std::abs(blade.curve), 1e-6);
            }
            EXPECT_EQ(blade.vertices.front().y, 0);
            // Bending may turn the segments but not stretch them, and the root stays on the
            // ground.
            EXPECT_NEAR((blade.vertices[4] - blade.vertices[3]).length(), blade.segmentLength, 1e-9);
        }
    }
}

TEST(BlownGrass, ComesBackAsItWasWhateverThePooledTuftLookedLike) {
    Playground game;
    const auto first = game.create("blownGrass", ROOT);
    const Rectangle bounds = first->getBounds();
    const auto tint = first->graphics().front()->colorTransform();
    const Value state = game.store(*first);

    std::set<int> bladeCounts;
    for (int life = 0; life < 20; ++life) {
        const auto other = game.create("blownGrass", ASIDE);
        // One graphic for each blade: a tuft that had more blades in its last life must not keep
        // the surplus.
        EXPECT_EQ(other->graphics().size(), bladesOf(*other).size());
        bladeCounts.insert(other->graphicCount());
        behaviorOf<IBlownObjectBehavior>(*other).blow(0, 150);
        game.store(*other);

        const auto tuft = game.createFromState("blownGrass", state);
        EXPECT_EQ(tuft->getBounds(), bounds);
        EXPECT_EQ(tuft->graphics().front()->colorTransform(), tint);
        game.step();
        // The tuft before it was stored while blown at 150, and that bend must not show in the
        // restored one.
        EXPECT_EQ(bladesOf(*tuft).front().prevCurve, bladesOf(*tuft).front().curve);
        game.store(*tuft);
    }
    // Proves that the tufts in between really differed; had they all had the same number of
    // blades, the comparisons above would say little.
    EXPECT_EQ(bladeCounts, (std::set{3, 4, 5}));
}

} // namespace
} // namespace tolva
