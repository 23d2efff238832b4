/*
 * Follows effects from their creation in a scene, through their animation, to their removal and
 * reuse. Setups are either listed in the level's tables and created by ID, or handed to the scene
 * directly, as the explosions are. The shared four-frame artwork lasts four steps, which is why
 * the tests step that often before they expect an effect to be gone. Pixels, particle lists and
 * renderer counts show the results.
 */
#include "kiv/game/effects/AnimationEffect.h"
#include "kiv/game/effects/ExplosionEffect.h"
#include "kiv/game/effects/ExplosionParticle.h"
#include "kiv/game/events/EffectEvent.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/world/Probes.h"

#include <gmock/gmock.h>

namespace kiv::probes {
namespace {

// The offset moves the picture away from the effect's position, so that a rotation can be seen in
// the pixels.
const EffectSetup PUFF{"puff", typeOf<AnimationEffect>(), 0,
                       ValueMap{{"resourceID", FOUR_BLINKS}, {"offset", Point{20, 0}}}};

// Wraps one batch of particles in the setup of an explosion. The artwork is set last and replaces
// any that the caller passed.
EffectSetup explosion(ValueMap batch, ValueMap particle = {}) {
    particle.set("resourceID", FOUR_BLINKS);
    batch.set("configuration", std::move(particle));
    return {"burst", typeOf<ExplosionEffect>(), 0, ValueMap{{"particles", ValueArray{std::move(batch)}}}};
}

std::shared_ptr<ParticleEffect> explode(TestLevel& game, const EffectSetup& setup) {
    return as<ParticleEffect>(game.scene().createEffect(std::make_shared<EffectSetup>(setup), 300, 300));
}

TEST(AnimationEffect, ShowsEachFrameOnceAndIsThenReused) {
    TestLevel game({.effects = {PUFF}}, withArtwork(true));
    // A quarter turn takes the offset from (20, 0) to (0, 20), hence the pixel at (100, 120).
    const auto puff = game.createEffect("puff", {100, 100}, ValueMap{{"rotation", PI / 2}});
    const EffectRef firstUse = puff;

    for (const unsigned color : {0xFFFFFFU, 0x00FF00U, 0x00FF00U, 0U}) {
        game.step();
        EXPECT_EQ(game.pixel(100, 120), color) << "the offset turns with the effect";
    }
    EXPECT_FALSE(game.scene().effects().hasNext());

    EXPECT_EQ(game.createEffect("puff", {50, 50}), puff);
    // The pointer is the same but its use is a new one. The reference tells the two apart, which a
    // plain pointer could not.
    EXPECT_FALSE(firstUse);
    game.step();
    // The second use starts without the rotation of the first and from the first frame again.
    EXPECT_EQ(game.pixel(70, 50), 0xFFFFFFU);
}

TEST(Effect, StartsFromAStateThatListenersMayChange) {
    TestLevel game({.effects = {PUFF}}, withArtwork());
    const auto listener = game.scene().subscribe(
        EffectEvent::EFFECT_INITIALIZING, [](EffectEvent& event) { event.effectState.set("rotation", 2); });
    // The position passed to the call wins over the one in the state.
    const auto puff = game.createEffect("puff", {1, 2}, stateAt({8, 9}));
    EXPECT_EQ(puff->position(), (Point{1, 2}));
    EXPECT_EQ(puff->rotation(), 2);
}

TEST(Effect, GivesItsRendererBackExactlyOnceAcrossAResize) {
    TestLevel game({.effects = {PUFF}}, withArtwork());
    DrawContext3D& context = *game.scene().drawContext();
    const auto first = game.createEffect("puff");
    game.createEffect("puff");
    context.resize(350, 350, 0.5);
    // Counted with both effects alive and after the resize, when neither has given anything back
    // yet.
    const int whileInUse = game.gpuResourceCount();

    game.scene().removeEffect(*first);
    game.step();
    context.garbageCollect();
    // The second effect still needs the renderer. If the first gave it back twice, it would be
    // collected here.
    EXPECT_GE(game.gpuResourceCount(), whileInUse);

    game.step(3);
    context.garbageCollect();
    // The second effect has ended after four steps in all. A use that was not given back would
    // keep the renderer alive.
    EXPECT_EQ(context.getRenderer(FOUR_BLINKS), nullptr);
}

// An exact count wins over the limits, and both limits are included. A maximum alone starts from
// 0, and an empty batch makes one particle.
TEST(ExplosionEffect, MakesAsManyParticlesAsItsBatchSays) {
    TestLevel game({}, withArtwork());
    const struct {
        ValueMap batch;
        std::set<std::size_t> counts;
    } cases[] = {{{}, {1}},
                 {{{"count", 0}}, {0}},
                 {{{"count", 2}, {"maxCount", 9}}, {2}},
                 {{{"minCount", 3}, {"maxCount", 5}}, {3, 4, 5}},
                 {{{"maxCount", 1}}, {0, 1}}};
    for (const auto& [batch, counts] : cases) {
        EffectSetup setup = explosion(batch);
        // An effect can be created from a setup without an ID.
        setup.id.reset();
        std::set<std::size_t> seen;
        // The counts are random, so thirty attempts are made to let each allowed value turn up.
        // The sets must be equal, which also rules out any other count.
        for (int attempt = 0; attempt < 30; ++attempt)
            seen.insert(explode(game, setup)->particles().size());
        EXPECT_EQ(seen, counts);
        game.step(4);
        EXPECT_FALSE(game.scene().effects().hasNext());
    }
}

TEST(ExplosionEffect, SendsItsParticlesApartUntilTheirAnimationsEnd) {
    TestLevel game({}, withArtwork());
    // The speed loses its fraction and becomes 600. The highest starting frame lies beyond the
    // last of the four frames, yet the particles start within 0 to 3.
    const auto burst = explode(game, explosion({{"count", 60}}, {{"speed", 600.9},
                                                                 {"minScale", 2},
                                                                 {"maxScale", 3},
                                                                 {"rotateToDirection", true},
                                                                 {"maxStartingFrame", 15}}));
    std::set<int> startingFrames;
    for (const auto& each : burst->particles()) {
        const auto particle = as<ExplosionParticle>(each);
        startingFrames.insert(particle->frameIndex());
        EXPECT_NEAR(particle->velocity().x, 600 * std::cos(particle->rotation()), 1e-9);
        EXPECT_NEAR(particle->velocity().y, 600 * std::sin(particle->rotation()), 1e-9);
        EXPECT_THAT(particle->scaleX(), testing::AllOf(testing::Ge(2), testing::Lt(3)));
    }
    EXPECT_EQ(startingFrames, (std::set{0, 1, 2, 3}));

    game.step(3);
    // Particles that started on a later frame have ended by now, while those from frame 0 have one
    // step left.
    ASSERT_THAT(burst->particles().size(), testing::AllOf(testing::Gt(0U), testing::Lt(60U)));
    for (const auto& particle : burst->particles()) {
        // Three steps at 600 units a second make 600 * 3 / 60 = 30, measured from the middle of
        // the explosion.
        EXPECT_NEAR(particle->position().length(), 30, 1e-9);
        EXPECT_TRUE(burst->getBounds().contains(burst->position() + particle->position()));
    }
    game.step();
    // With its last particle gone, the explosion leaves the scene by itself.
    EXPECT_EQ(burst->sceneGraph(), nullptr);
}

} // namespace
} // namespace kiv::probes
