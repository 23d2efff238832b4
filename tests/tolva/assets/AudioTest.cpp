/*
 * Decodes the recordings that the content names and measures each side as amplitudes, then plays
 * some of them through the game. Sounds and music share the limits for peak and offset, and
 * whatever loops must also join end to start. The later tests compare music streamed from its file
 * with music decoded whole, and measure the peak of the full mix over whole routes. Limits named
 * in capitals are in decibels relative to an amplitude of 1, except for the one that counts
 * samples.
 */
#include "harness/Harness.h"
#include "platform/audio/Decoder.h"
#include "platform/audio/Sound.h"
#include "platform/storage/Files.h"
#include "platform/system/DataFiles.h"
#include "routes/Trip.h"
#include "tolva/assets/NamedResources.h"
#include "tolva/data/ResourceIDs.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

// As amplitudes, -1 is about 0.89, -24 about 0.063 and -60 is 0.001.
constexpr double HEADROOM = -1;
constexpr double FAINTEST_PEAK = -24;
constexpr double SILENCE = -60;
constexpr int FIVE_MILLISECONDS = SAMPLE_RATE / 200;

// An amplitude of 0 gives minus infinity, which passes a check for silence and fails one for
// sound, as it should.
double decibels(double amplitude) {
    return 20 * std::log10(amplitude);
}

/// What one side of a recording measures, in amplitudes.
struct Levels {
    // Needs at least one sample. The first is compared with itself, so its step is 0. For 0, 0.5,
    // 0, -0.5 the peak is 0.5, the mean 0, the rms about 0.35 and the usual step about 0.43.
    explicit Levels(std::span<const float> samples) {
        float previous = samples.front();
        for (const float sample : samples) {
            peak = std::max<double>(peak, std::abs(sample));
            mean += sample;
            rms += sample * sample;
            usualStep += (sample - previous) * (sample - previous);
            previous = sample;
        }
        const auto count = static_cast<double>(samples.size());
        mean /= count;
        rms = std::sqrt(rms / count);
        usualStep = std::sqrt(usualStep / count);
    }

    double peak = 0;
    double mean = 0;
    double rms = 0;
    /// From one sample to the next, as a root mean square.
    double usualStep = 0;
};

std::array<std::vector<float>, 2> decodeSides(const std::string& id) {
    const auto file = findAsset(id, ".ogg");
    // A missing file is read as no bytes, so that it ends in the same error below as one that
    // cannot be decoded.
    const std::string bytes = file ? readFile(*file) : "";
    Decoder decoder(bytes);
    if (decoder.sampleCount() == 0 || decoder.sampleRate() != SAMPLE_RATE)
        throw Error("Missing, malformed or at another rate: " + id);

    std::array<std::vector<float>, 2> sides;
    for (auto left = decoder.sampleCount(); left > 0; --left) {
        const StereoSample sample = decoder.next();
        sides[0].push_back(sample.left);
        sides[1].push_back(sample.right);
    }
    return sides;
}

void expectClean(const Levels& levels) {
    EXPECT_GT(decibels(levels.peak), FAINTEST_PEAK);
    EXPECT_LT(decibels(levels.peak), HEADROOM);
    // A mean away from 0 is a constant offset, which takes up headroom and can click when the
    // sound starts or stops.
    EXPECT_NEAR(levels.mean, 0, 0.001);
}

/// Neither a click nor a gap where the end meets the start.
void expectSeamless(std::span<const float> samples, const Levels& levels) {
    // The jump from the last sample back to the first is treated as one more step and must be
    // smaller than the usual one.
    EXPECT_LT(std::abs(samples.back() - samples.front()), levels.usualStep);
    EXPECT_GT(decibels(Levels(samples.last(FIVE_MILLISECONDS)).peak), SILENCE);
    EXPECT_GT(decibels(Levels(samples.first(FIVE_MILLISECONDS)).peak), SILENCE);
}

TEST(Sounds, AreCleanAndEitherLoopOrStartAtOnceAndDieAway) {
    const std::set loops{soundID("Bee"), soundID("WindLoop")};
    const auto ids = namedResources(soundID(""));
    EXPECT_EQ(ids.size(), 45u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        for (const std::span<const float> samples : decodeSides(id)) {
            const Levels levels(samples);
            expectClean(levels);
            if (loops.contains(id)) {
                expectSeamless(samples, levels);
            } else {
                // The start is judged against the sound's own peak, so that quiet sounds are not
                // held to the level of loud ones: with a peak of 0.5 it must pass 0.015.
                EXPECT_GT(Levels(samples.first(FIVE_MILLISECONDS)).peak, 0.03 * levels.peak);
                EXPECT_LT(decibels(Levels(samples.last(FIVE_MILLISECONDS)).peak), SILENCE);
            }
        }
    }
}

TEST(Music, IsCleanLongAndEvenInLevelAndLoops) {
    const auto ids = namedResources(musicID(""));
    // Ends the test if the count differs, since the largest and smallest of no levels could not be
    // taken below.
    ASSERT_EQ(ids.size(), 5u);
    std::vector<double> trackLevels;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        double power = 0;
        for (const std::span<const float> samples : decodeSides(id)) {
            const Levels levels(samples);
            EXPECT_GE(samples.size(), 75u * SAMPLE_RATE);
            expectClean(levels);
            expectSeamless(samples, levels);
            // The power of both sides is added before the root is taken: 0.1 rms on each gives
            // 0.02, about -17 decibels.
            power += levels.rms * levels.rms;
        }
        trackLevels.push_back(decibels(std::sqrt(power)));
    }
    EXPECT_LT(std::ranges::max(trackLevels) - std::ranges::min(trackLevels), 2);
}

TEST(Music, SoundsTheSameReadFromItsFileAsWhenHeldWhole) {
    const std::string id = musicID("Menu");
    // Indexed by `fromFile`: 0 holds the music decoded whole, 1 the music read from its file.
    std::vector<StereoSample> heard[2];
    for (const bool fromFile : {false, true}) {
        platform::Harness harness({.captureAudio = true});
        const auto sound = fromFile ? Sound::load(id) : Sound::decode(readFile(*findAsset(id, ".ogg")), id);
        // Far into the file, so that the start is found by seeking through it.
        sound->play(40000);
        harness.step(30);
        heard[fromFile] = harness.takeAudio();
    }
    // Must hold before the loop, which reads both recordings by one index.
    ASSERT_EQ(heard[true].size(), heard[false].size());
    for (std::size_t index = 0; index < heard[true].size(); ++index)
        ASSERT_EQ(heard[true][index].right, heard[false][index].right) << "sample " << index;
    const auto loudest =
        std::ranges::max(heard[true], {}, [](const StereoSample& sample) { return std::abs(sample.right); });
    // Without this, two silent recordings would count as the same.
    EXPECT_GT(std::abs(loudest.right), 0.01) << "the music is heard";
}

TEST(Mix, OfBusyPlayAtTheDefaultVolumesDoesNotClip) {
    const struct {
        int leg;
        routes::Mode mode;
        std::vector<std::string> heard;
    } cases[] = {
        {8, routes::Mode::Flood, {soundID("Bee"), soundID("MushroomBounce")}},
        {16, routes::Mode::Flood, {soundID("WindLoop"), soundID("CheckPoint")}},
    };
    for (const auto& [leg, mode, heard] : cases) {
        const auto trip = routes::Trip::ofLeg(leg, mode);
        SCOPED_TRACE(trip.name());
        const auto game = trip.beginHeard();
        // Discards what was captured before the route begins, so that the peak below is that of
        // the play alone.
        game->takeAudio();
        ASSERT_TRUE(play(*game, trip.route()));

        // Shows that the route really set off these sounds; without them a low peak would prove
        // little.
        for (const std::string& id : heard)
            EXPECT_GT(game->timesPlayed(id), 0) << id;
        const double peak = decibels(game->takeAudioPeak());
        EXPECT_GT(peak, FAINTEST_PEAK);
        EXPECT_LT(peak, HEADROOM);
    }
}

} // namespace
} // namespace tolva
