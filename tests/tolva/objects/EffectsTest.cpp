/*
 * Creates effects by type and checks their look, their particles and their end. Starting states
 * are built by seedsAt(), and particlesOf() opens an effect to reach velocities, rotations and
 * positions, which are relative to the place of the effect. Random effects are sampled many times
 * and judged by their extremes, others are checked after an exact number of frames.
 */
#include "tolva/data/Effects.h"
#include "tolva/game/effects/DandelionSeedEffect.h"
#include "tolva/support/Playground.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

constexpr Point PLACE{350, 350};

Value seedsAt(std::initializer_list<Point> positions, double rotation = 0) {
    ValueArray seeds;
    for (const auto& [x, y] : positions)
        seeds.push_back(ValueMap{{"x", x}, {"y", y}, {"rotation", rotation}});
    return ValueMap{{"particles", seeds}};
}

const std::vector<std::shared_ptr<kiv::Particle>>& particlesOf(const kiv::Effect& effect) {
    // The cast to a reference throws if the effect has no particles to offer, so a wrong type
    // fails the test at once.
    return dynamic_cast<const kiv::ParticleEffect&>(effect).particles();
}

TEST(Effects, EachIsSeenAlsoAfterAResizeEndsAndIsTakenFromThePoolAgain) {
    const auto types = Effects::effects().as<std::vector<std::shared_ptr<kiv::EffectSetup>>>();
    ASSERT_EQ(types.size(), 5u);

    Playground game({.draw = true});
    game.step();
    const auto showsAnything = [&] {
        const auto picture = game.screenshot();
        // Two neighbouring pixels that differ are enough; a picture of one colour counts as empty.
        return std::ranges::adjacent_find(picture->pixels(), std::not_equal_to()) != picture->pixels().end();
    };
    for (const auto& type : types) {
        SCOPED_TRACE(*type->id);
        // Holding the pointers keeps the first instance alive, so a new effect cannot get its
        // address by chance. A size of 1 at the end thus proves that the pool was used.
        std::set<std::shared_ptr<kiv::Effect>> instances;
        for (const int size : {600, 700}) {
            game.camera().setViewPortPosition({});
            ASSERT_FALSE(showsAnything());
            instances.insert(game.createEffect(*type->id, PLACE, seedsAt({{0, 0}})));
            game.resize(size, size);
            game.fastForward(4);
            EXPECT_TRUE(showsAnything());

            // Looks away, because dandelion seeds end only when they are well out of sight.
            game.camera().setViewPortPosition({2000, 0});
            game.fastForward(150);
            EXPECT_TRUE(game.effects(*type->id).empty());
        }
        EXPECT_EQ(instances.size(), 1u);
    }
}

TEST(GroundImpactEffect, HasMoreAndFasterPuffsForAHarderLandingSplitBetweenTheSides) {
    const struct {
        Value impact;
        std::size_t mostPuffs;
        double topSpeed;
    } cases[] = {{0, 2, 20}, {0.25, 4, 45}, {{}, 8, 120}, {2, 14, 220}};

    Playground game;
    for (const auto& [impact, mostPuffs, topSpeed] : cases) {
        SCOPED_TRACE(impact.toString());
        std::set<std::size_t> counts;
        std::set<double> speeds;
        // Enough landings for the random counts and speeds to come close to both ends of their
        // ranges.
        for (int landing = 0; landing < 80; ++landing) {
            const auto effect = game.createEffect("groundImpact", PLACE, ValueMap{{"impact", impact}});
            counts.insert(particlesOf(*effect).size());
            int balance = 0;
            for (const auto& puff : particlesOf(*effect)) {
                const Point velocity = puff->velocity();
                speeds.insert(velocity.length());
                // Counts right minus left. Seven puffs may be split 4 to 3, but not 5 to 2.
                balance += velocity.x < 0 ? -1 : 1;
                // At most 18 degrees from the horizontal.
                ASSERT_LE(std::abs(velocity.y / velocity.x), std::tan(0.1 * PI));
            }
            ASSERT_LE(std::abs(balance), 1);
        }
        EXPECT_EQ(*counts.begin(), 2u);
        EXPECT_EQ(*counts.rbegin(), mostPuffs);
        EXPECT_NEAR(*speeds.begin(), 20, 3);
        EXPECT_NEAR(*speeds.rbegin(), topSpeed, 3);
    }
}

TEST(DandelionSeeds, DriftAtASteadySpeedAndTurnUprightTheShortWay) {
    constexpr double step = 0.5 * PI / 60;
    const struct {
        // -1.5 * PI is the same as a quarter turn the other way, so the short way leads on to -2 *
        // PI. 0.01 is less than one step of about 0.026, so it has to stop at 0 and not swing
        // past.
        double rotation, next;
    } cases[] = {{1, 1 - step}, {-1, -1 + step}, {PI, PI - step}, {-1.5 * PI, -1.5 * PI - step}, {0.01, 0}};

    Playground game;
    for (const auto& [rotation, next] : cases) {
        SCOPED_TRACE(rotation);
        const auto effect = game.createEffect("dandelionSeed", PLACE, seedsAt({{0, 0}}, rotation));
        const auto seed = as<DandelionSeedParticle>(particlesOf(*effect).at(0));
        game.step();
        EXPECT_NEAR(seed->rotation(), next, 1e-9);
        EXPECT_NEAR(seed->position().length(), 30.0 / 60, 1e-9);
        // The longest way, half a turn at a quarter turn per second, takes 2 seconds.
        game.stepSeconds(2.1);
        EXPECT_EQ(seed->rotation(), 0);
    }
}

TEST(DandelionSeeds, EndOnlyWellOutOfSight) {
    Playground game;
    // Relative to PLACE: the seeds at x = -230 and y = 930 in the level are gone after one step,
    // the one at x = -180 stays.
    const auto effect = game.createEffect("dandelionSeed", PLACE, seedsAt({{-580, 0}, {-530, 0}, {0, 580}}));
    game.step();
    ASSERT_EQ(particlesOf(*effect).size(), 1u);
    EXPECT_NEAR(particlesOf(*effect)[0]->x(), -530, 1);
}

} // namespace
} // namespace tolva
