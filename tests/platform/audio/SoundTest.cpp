/*
 * Plays short test tones through a Harness that moves the clock frame by frame, then checks the
 * captured samples, the channel position and the completion events. Numbers are worked out from
 * the tone's shape and from frames of a sixtieth of a second, so six steps are 100 ms. The peak
 * and the samples are taken out of the harness, so each reading covers just the frames stepped
 * since the one before. Decoder is also compared directly, sample by sample, for bytes in memory
 * against a file.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/Decoder.h"

#include "harness/Harness.h"
#include "platform/storage/Files.h"
#include "platform/system/DataFiles.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr auto ASSETS = TOLVA_SOURCE_DIR "/tests/platform/audio/assets";
/// 510 ms of 200 Hz: an amplitude of 0.2, and from 250 ms on of 0.6.
constexpr auto TONE = "test.sounds.QuietThenLoud";

// The harness is declared before the tone and so is built first, since the load has to find its
// file in the asset folder that the harness is given.
struct SoundTest : testing::Test {
    Harness harness{{.captureAudio = true, .assetFolder = ASSETS}};
    std::shared_ptr<Sound> tone = Sound::load(TONE);
};

TEST(Sound, StartsFromAnOffsetAndCompletesOnTimeHeardOrNot) {
    for (const bool heard : {true, false}) {
        Harness harness({.captureAudio = heard, .assetFolder = ASSETS});
        // Starting at 310 of 510 ms leaves 200 ms, which is 12 frames. The event is therefore
        // absent after 6 + 5 steps and there after one more. The peak is the loud part at half
        // volume: 0.6 * 0.5 = 0.3.
        const auto channel = Sound::load(TONE)->play(310, 0.5);
        int completions = 0;
        const auto listening =
            channel->subscribe(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++completions; });

        harness.step(6);
        EXPECT_NEAR(channel->position(), 410, 0.1);
        if (heard) {
            EXPECT_NEAR(harness.takeAudioPeak(), 0.3, 0.02);
        }
        harness.step(5);
        EXPECT_EQ(completions, 0);
        harness.step();
        EXPECT_EQ(completions, 1);
        // Far longer than the tone, to show that completion comes once and that the channel is
        // then no longer listed as playing.
        harness.step(30);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(harness.playingSounds().empty());
    }
}

TEST_F(SoundTest, APassReplayedOnCompletionFollowsOnTheNextSample) {
    struct Looper : Object {
        // Serves both as the first call and as the completion listener, so every pass starts the
        // next one and replaces the channel from inside that channel's own event.
        void play() {
            channel = sound->play();
            channel->addEventListener(SoundChannel::SOUND_COMPLETE, this, &Looper::play);
        }
        std::shared_ptr<Sound> sound;
        std::shared_ptr<SoundChannel> channel;
    } looper;
    looper.sound = tone;
    looper.play();
    // Two seconds hold 2000 / 510 = 3.9 passes, so the fourth has begun and is still sounding.
    harness.stepSeconds(2);

    const auto audio = harness.takeAudio();
    const auto passSamples = static_cast<std::size_t>(std::round(tone->length() * SAMPLE_RATE / 1000));
    // A pass lasts 30.6 frames. If it ended on a frame boundary, a replay that waits for the next
    // frame would pass unnoticed.
    ASSERT_NE(passSamples % (SAMPLE_RATE / 60), 0u) << "the seam must fall inside a frame";
    EXPECT_EQ(harness.timesPlayed(TONE), 4);
    for (std::size_t index = passSamples; index < audio.size(); ++index)
        ASSERT_NEAR(audio[index].left, audio[index % passSamples].left, 1e-6) << "sample " << index;
}

TEST_F(SoundTest, VolumeAndStopActAtOnceWithoutAClick) {
    // From 260 ms on the tone is at its loud level, so a change of volume is the only cause of a
    // change in peak.
    const auto channel = tone->play(260);
    const auto listening = channel->subscribe(SoundChannel::SOUND_COMPLETE, [](Event&) { ADD_FAILURE(); });
    harness.step(2);
    channel->setVolume(0.25);
    harness.step();
    auto audio = harness.takeAudio();
    harness.step(2);
    EXPECT_NEAR(harness.takeAudioPeak(), 0.15, 0.01);
    // The range takes in the frame where the volume falls from 1 to 0.25. At a crest that would be
    // a jump from 0.6 to 0.15 if done in one sample, far above the 0.025 allowed.
    for (std::size_t index = 1; index < audio.size(); ++index)
        ASSERT_NEAR(audio[index].left, audio[index - 1].left, 0.025) << "sample " << index;

    channel->stop();
    harness.step();
    audio = harness.takeAudio();
    // The tone would have ended within these 30 frames, so they also prove that a stopped channel
    // sends no completion; the listener above fails the test if it does.
    harness.step(30);
    EXPECT_EQ(audio.back().left, 0);
    EXPECT_EQ(harness.takeAudioPeak(), 0);
    // Two, one and two frames ran before the stop. The 31 after it must not move the position.
    EXPECT_NEAR(channel->position(), 260 + 5 * Harness::FRAME_TIME, 0.1);
}

TEST_F(SoundTest, KeepsThePitchAndTheSidesOfBytesAtAnotherRate) {
    Sound::decode(readFile(*findAsset("test.sounds.LeftAtHalfRate", ".ogg")))->play();
    harness.stepSeconds(1);

    int cycles = 0;
    bool high = false;
    for (const auto& [left, right] : harness.takeAudio()) {
        // Counts a rise above 0.25 only after the signal has been below -0.25, so ripples around
        // one threshold do not count as further cycles.
        cycles += !high && left > 0.25;
        high = high ? left > -0.25 : left > 0.25;
        ASSERT_NEAR(right, 0, 0.02);
    }
    EXPECT_EQ(cycles, 100);
}

TEST(Sound, ReadFromItsFileItSoundsAsWhenHeldWhole) {
    const std::filesystem::path file = std::string(ASSETS) + "/sounds/QuietThenLoud.ogg";
    const std::string bytes = readFile(file);
    Recording streamed{.name = TONE, .file = file};

    // Through the end of the pass and round again, and from a place in the middle.
    Decoder held(bytes);
    Decoder read(streamed);
    ASSERT_EQ(read.sampleCount(), held.sampleCount());
    for (const std::int64_t start : {std::int64_t{0}, held.sampleCount() / 3}) {
        held.seek(start);
        read.seek(start);
        // Two and a half passes from either start cross the end more than once, so the wrap is
        // compared as well as the plain run.
        for (std::int64_t index = 0; index < held.sampleCount() * 5 / 2; ++index) {
            const StereoSample expected = held.next();
            const StereoSample sample = read.next();
            ASSERT_EQ(sample.left, expected.left) << "sample " << index << " from " << start;
            ASSERT_EQ(sample.right, expected.right) << "sample " << index << " from " << start;
        }
    }

    // From a start offset, as the mixer hears it.
    streamed.sampleRate = held.sampleRate();
    streamed.length = 1000 * static_cast<double>(held.sampleCount()) / held.sampleRate();
    std::vector<StereoSample> heard[2];
    for (const bool fromFile : {false, true}) {
        Harness harness({.captureAudio = true, .assetFolder = ASSETS});
        const auto sound = fromFile ? std::make_shared<Sound>(std::make_shared<const Recording>(streamed))
                                    : Sound::decode(bytes, TONE);
        sound->play(310, 0.5);
        // 20 frames are 333 ms, while 200 ms of the tone are left, so the end and the silence
        // after it are compared too.
        harness.step(20);
        heard[fromFile] = harness.takeAudio();
    }
    ASSERT_EQ(heard[true].size(), heard[false].size());
    for (std::size_t index = 0; index < heard[true].size(); ++index)
        ASSERT_EQ(heard[true][index].left, heard[false][index].left) << "sample " << index;
    // Two silent captures would also be equal; this makes sure that the tone was heard.
    EXPECT_GT(std::ranges::count_if(heard[true], [](const auto& sample) { return sample.left > 0.25; }), 100);
}

TEST(Sound, AMissingFileSoundsAsSilence) {
    // The decoder is still built when its file cannot be opened: it has no samples, and asking for
    // one gives silence instead of an error.
    Decoder missing(Recording{.name = "gone", .file = "/nonexistent/Gone.ogg"});
    EXPECT_EQ(missing.sampleCount(), 0);
    EXPECT_EQ(missing.next().left, 0);
}

TEST_F(SoundTest, ChannelsRunOutAndComeBackThoughNobodyHoldsThem) {
    int granted = 0;
    // The returned channel is dropped at once, yet keeps its place among the 32 until its sound
    // ends. The limit of 100 ends the loop should play never refuse.
    while (granted < 100 && tone->play())
        ++granted;
    EXPECT_EQ(granted, 32);
    // 32 frames are 533 ms, just past the 510 ms of the tone, so all places are free again. The
    // peak is 1 because the sum of 32 tones is held to full scale.
    harness.step(32);
    EXPECT_EQ(harness.takeAudioPeak(), 1);
    EXPECT_TRUE(tone->play());
}

TEST_F(SoundTest, AChannelThatAnEarlierListenerStopsDoesNotComplete) {
    // A start far past the end makes both channels due for completion in the very first step,
    // which lets the first listener stop the second in between.
    const auto first = tone->play(1e9);
    const auto second = tone->play(1e9);
    const auto stopping = first->subscribe(SoundChannel::SOUND_COMPLETE, [&](Event&) { second->stop(); });
    const auto failing = second->subscribe(SoundChannel::SOUND_COMPLETE, [](Event&) { ADD_FAILURE(); });
    harness.step();
    EXPECT_TRUE(harness.playingSounds().empty());
}

TEST_F(SoundTest, AMissingAssetIsNoneAndAMalformedOneAnError) {
    // An absent asset gives a null pointer, while one that is there but cannot be decoded throws.
    // Bytes decoded without a name are called "compressed audio" in the message.
    EXPECT_FALSE(Sound::load("test.sounds.Missing"));
    EXPECT_EQ(errorOf([] { Sound::load("test.sounds.Junk"); }), "Malformed sound: test.sounds.Junk");
    EXPECT_EQ(errorOf([] { Sound::decode(""); }), "Malformed sound: compressed audio");
}

} // namespace
} // namespace platform
