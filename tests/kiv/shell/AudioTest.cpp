/*
 * Plays sound effects and music in a test application whose steps move time forward, then reads
 * back which sounds are heard, how loud and at what position. The managers do the playing, the
 * settings scale or mute it, and `app` reports the result. `SoundEffects` and `Music` name the
 * same fixture, so both groups share its sounds, settings and completion counter. Playback
 * positions are in seconds, while the positions reported by `app` and the sound lengths are in
 * milliseconds.
 */
#include "kiv/media/MusicManager.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/settings/SoundSettings.h"
#include "kiv/support/TestApplication.h"
#include "platform/audio/Sound.h"
#include "support/Allocations.h"

#include <gmock/gmock.h>

namespace kiv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The order of the members matters: `app` comes first because the sounds and settings below it are
// fetched from managers while the fixture is being built. `_subscription` comes last and so is
// destroyed first, before the counter that its callback raises.
class AudioTest : public testing::Test {
protected:
    std::vector<std::string> sounding() const {
        std::vector<std::string> names;
        for (const auto& playing : app.playingSounds())
            names.push_back(playing.name);
        return names;
    }

    Harness::PlayingSound onlySound() const {
        const auto playing = app.playingSounds();
        // A failed expectation does not end the function; on an empty list `at(0)` then throws
        // instead of reading past the end.
        EXPECT_EQ(playing.size(), 1u);
        return playing.at(0);
    }

    /// Holds every free channel.
    std::vector<std::shared_ptr<SoundChannel>> takeAllChannels() const {
        std::vector<std::shared_ptr<SoundChannel>> channels;
        // Channels are limited, and `play` gives null once none is left, which ends the loop.
        while (const auto channel = wind->play())
            channels.push_back(channel);
        return channels;
    }

    // Keeps one subscription at a time, so a second call replaces the first.
    void countCompletions(SoundPlayback& playback) {
        _subscription = playback.subscribe(Event::COMPLETE, [this](Event&) { ++completions; });
    }

    TestApplication app;
    std::shared_ptr<Sound> step = ResourceManager::getSound("test.sounds.WoodStep01");
    std::shared_ptr<Sound> wind = ResourceManager::getSound("test.sounds.WindLoop");
    std::shared_ptr<Sound> spring = ResourceManager::getSound("test.music.Spring");
    std::shared_ptr<Sound> summer = ResourceManager::getSound("test.music.Summer");
    std::shared_ptr<Sound> winter = ResourceManager::getSound("test.music.Winter");
    std::shared_ptr<SoundSettings> soundSettings = SettingsManager::getSettings<SoundSettings>();
    std::shared_ptr<MusicSettings> musicSettings = SettingsManager::getSettings<MusicSettings>();
    int completions = 0;

private:
    Subscription _subscription;
};

using SoundEffects = AudioTest;
using Music = AudioTest;

TEST_F(SoundEffects, PlayTheirPassesAcrossAPauseAndCompleteOnce) {
    const auto playback = SoundManager::playSoundEffect(step, 1, 3);
    countCompletions(*playback);
    // Waits until a pass is under way, so that the pause splits it and the resumed part counts as
    // one more play.
    ASSERT_TRUE(
        app.stepUntil([&] { return playback->currentLoop() == 1 && playback->currentPosition() > 0.03; }));

    const double position = playback->currentPosition();
    SoundManager::pauseSoundEffects();
    app.stepSeconds(1);
    EXPECT_THAT(sounding(), IsEmpty());
    // A paused effect still counts as playing for the manager although nothing is heard.
    EXPECT_TRUE(SoundManager::soundIsPlaying(step));
    SoundManager::resumeSoundEffects();
    EXPECT_NEAR(playback->currentPosition(), position, 0.001);

    app.stepSeconds(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(app.timesPlayed(step->name()), 4) << "three passes, one of them in two parts";
    EXPECT_FALSE(SoundManager::soundIsPlaying(step));
}

TEST_F(SoundEffects, FollowTheSettingsAndMutingStopsThemWithoutCompletion) {
    const auto playback = SoundManager::playSoundEffect(wind, 0.5, 0);
    countCompletions(*playback);
    // The volume heard is the effect's own times the setting: 0.5 * 0.9 at the start, then 0.5 *
    // 0.4 = 0.2.
    EXPECT_DOUBLE_EQ(onlySound().volume, 0.45);
    soundSettings->setVolume(0.4);
    EXPECT_DOUBLE_EQ(onlySound().volume, 0.2);
    playback->setVolume(9);
    playback->setCurrentPosition(2);
    // The product is limited, not the factor: 9 * 0.4 = 3.6 becomes 1, whereas cutting 9 to 1
    // first would give 0.4.
    EXPECT_EQ(onlySound().volume, 1);
    EXPECT_NEAR(onlySound().position, 2000, 1);

    soundSettings->setMuted(true);
    EXPECT_EQ(SoundManager::playSoundEffect(step), nullptr);
    soundSettings->setMuted(false);
    // Volume 0 gives no playback even when sound is on. Unmuting has not brought the stopped
    // effect back either.
    EXPECT_EQ(SoundManager::playSoundEffect(step, 0), nullptr);
    EXPECT_THAT(sounding(), IsEmpty());
    EXPECT_EQ(completions, 0);
}

TEST_F(SoundEffects, AreReusedButNeverHandedOutTwice) {
    const auto first = SoundManager::playSoundEffect(wind);
    SoundManager::stopSoundEffect(first);
    // Stopping again, at once or with a fade, must not offer the playback for reuse a second time.
    // Otherwise the next two effects would share one object.
    SoundManager::stopSoundEffect(first);
    SoundManager::stopSoundEffect(first, 1);

    EXPECT_EQ(SoundManager::playSoundEffect(step), first);
    EXPECT_NE(SoundManager::playSoundEffect(wind), first);
    EXPECT_THAT(sounding(), testing::UnorderedElementsAre(step->name(), wind->name()));
}

TEST_F(SoundEffects, MayBeReplacedFromInsideTheirOwnCompletion) {
    auto* playback = SoundManager::playSoundEffect(step).get();
    // The new effect gets the same object, so the manager must have released it before announcing
    // its completion.
    const auto subscription = playback->subscribe(
        Event::COMPLETE, [&](Event&) { EXPECT_EQ(SoundManager::playSoundEffect(wind).get(), playback); });
    app.stepSeconds(1);
    EXPECT_THAT(sounding(), ElementsAre(wind->name()));
}

TEST_F(SoundEffects, FadeInStepsThatCountOnlyWhileTheyPlay) {
    const auto playback = SoundManager::playSoundEffect(wind, 1, 0);
    countCompletions(*playback);
    SoundManager::pauseSoundEffects();
    // The fade is asked for during the pause, and the two paused seconds must not use it up.
    SoundManager::stopSoundEffect(playback, 1);
    app.stepSeconds(2);
    SoundManager::resumeSoundEffects();

    // The volume falls by a tenth of its start every 0.1 s: at tick 3 it is 0.9 * 0.7 = 0.63. The
    // loop stops at 9 because the tenth tick ends the sound and `onlySound` would find none.
    for (int tick = 1; tick < 10; ++tick) {
        app.stepSeconds(0.1);
        EXPECT_NEAR(onlySound().volume, 0.9 * (1 - tick / 10.0), 1e-9) << "tick " << tick;
    }
    app.stepSeconds(0.1);
    // Unlike muting, a finished fade announces completion and frees the playback for reuse.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SoundManager::playSoundEffect(step), playback);
}

TEST_F(SoundEffects, AFadeEndsAfterItsLatestLengthOrWithThePass) {
    const struct {
        std::shared_ptr<Sound> sound;
        std::vector<double> fades;
        double seconds;
    } cases[] = {{wind, {0.01}, 0.1}, {wind, {-1}, 0.1},     {wind, {0.25}, 0.3},
                 {wind, {0.2, 1}, 1}, {wind, {3, 0.5}, 0.5}, {step, {3}, step->length() / 1000}};
    // Fades advance in steps of 0.1 s, so 0.25 ends at 0.3, and 0.01 or a negative length still
    // takes one step. A later fade replaces the earlier one whether longer or shorter, and `step`
    // runs out before its three seconds of fade.
    for (const auto& [sound, fades, seconds] : cases) {
        SoundPlayback playback(sound, 0);
        playback.play();
        for (const double fade : fades)
            playback.fadeOut(fade);
        const int start = app.frame();
        app.stepUntil([&] { return !playback.playing(); });
        // Frames are 1/60 s, so the tolerance of 0.04 allows a little over two of them.
        EXPECT_NEAR((app.frame() - start) / 60.0, seconds, 0.04) << "first fade " << fades[0];
    }
}

TEST_F(SoundEffects, FadeAndEndTogetherWithoutAllocating) {
    std::vector<std::shared_ptr<SoundPlayback>> steps;
    for (int count = 0; count < 6; ++count)
        steps.push_back(SoundManager::playSoundEffect(step));
    const auto fading = SoundManager::playSoundEffect(wind, 0);
    app.step();
    // The six effects are started before measuring; started in the same frame, they also end
    // together within the measured second.
    EXPECT_EQ(allocationsOf([&] {
                  SoundManager::stopSoundEffect(fading, 0.5);
                  app.stepSeconds(1);
              }),
              0U);
    EXPECT_THAT(sounding(), IsEmpty());
}

TEST_F(SoundEffects, ResumingSkipsThoseThatPlayAndDropsThoseWithoutAChannel) {
    SoundManager::playSoundEffect(step);
    SoundManager::pauseSoundEffects();
    // An effect started during a pause sounds at once and holds a channel, whereas the paused
    // `step` has given its own up.
    const auto late = SoundManager::playSoundEffect(spring);
    const auto channel = late->channel();
    const auto taken = takeAllChannels();
    EXPECT_EQ(SoundManager::playSoundEffect(summer), nullptr);

    SoundManager::resumeSoundEffects();
    // The unchanged channel shows that resuming did not restart `late`. `step` needs a new
    // channel, finds none and is dropped.
    EXPECT_EQ(late->channel(), channel);
    EXPECT_TRUE(SoundManager::soundIsPlaying(spring));
    EXPECT_FALSE(SoundManager::soundIsPlaying(step));
}

TEST_F(Music, TheNextTrackWaitsForTheFadeWhichAPauseSuspends) {
    MusicManager::setMusic(spring);
    MusicManager::setMusic(summer, 0.5);
    app.stepSeconds(1.5);
    MusicManager::setMusic(summer);
    // The fade lasts 3 s, so after 1.5 s the base volume of 0.2 is halved to 0.1.
    EXPECT_NEAR(onlySound().volume, 0.1, 1e-9);
    EXPECT_TRUE(MusicManager::musicIsPlaying(spring) && MusicManager::musicIsPlaying(summer));

    MusicManager::pauseMusic();
    // Paused time does not count: 1.5 + 1.4 + 0.1 s of playing complete the fade.
    app.stepSeconds(5);
    EXPECT_THAT(sounding(), IsEmpty());
    MusicManager::resumeMusic();
    app.stepSeconds(1.4);
    EXPECT_EQ(onlySound().name, spring->name());

    app.stepSeconds(0.1);
    EXPECT_EQ(onlySound().name, summer->name());
    // Asking again for the waiting track left its first volume in place: 0.5 * 0.2 = 0.1.
    EXPECT_DOUBLE_EQ(onlySound().volume, 0.1);
    EXPECT_FALSE(MusicManager::musicIsPlaying(spring));
}

TEST_F(Music, AChangeDuringAFadeOrAPauseCuts) {
    MusicManager::setMusic(spring);
    MusicManager::setMusic(summer);
    // A third track during the fade drops both the fading and the waiting one and starts
    // immediately.
    MusicManager::setMusic(winter);
    EXPECT_THAT(sounding(), ElementsAre(winter->name()));

    MusicManager::pauseMusic();
    // Nothing is heard to fade during a pause, so the change is made silently and the new track
    // sounds on resuming.
    MusicManager::setMusic(spring);
    EXPECT_THAT(sounding(), IsEmpty());
    MusicManager::resumeMusic();
    EXPECT_THAT(sounding(), ElementsAre(spring->name()));
}

TEST_F(Music, MutingKeepsThePlaceOfTheTrackButCutsAFade) {
    MusicManager::setMusic(spring);
    app.stepSeconds(1);
    musicSettings->setMuted(true);
    app.stepSeconds(1);
    EXPECT_THAT(sounding(), IsEmpty());
    musicSettings->setMuted(false);
    soundSettings->setMuted(true);
    // The muted second does not move the track, and muting the sound effects leaves music alone.
    EXPECT_NEAR(onlySound().position, 1000, 20);

    MusicManager::setMusic(summer);
    // Volume 0 works like muting: it ends the fade from `spring`, so raising it again starts
    // `summer` at full setting.
    musicSettings->setVolume(0);
    musicSettings->setVolume(0.6);
    EXPECT_EQ(onlySound().name, summer->name());
    EXPECT_EQ(onlySound().volume, 0.6);
}

TEST_F(Music, ATrackThatGotNoChannelDoesNotHoldUpTheNext) {
    const auto taken = takeAllChannels();
    MusicManager::setMusic(spring);
    for (const auto& channel : taken)
        channel->stop();
    // `spring` never sounded, so there is nothing to fade out and `summer` starts without delay.
    MusicManager::setMusic(summer);
    EXPECT_THAT(sounding(), ElementsAre(summer->name()));
}

TEST_F(Music, EndsAtOnceOrAfterAFadeOrAfterItsPasses) {
    const std::pair<std::function<void()>, bool> endings[] = {
        {[] { MusicManager::stopMusic(); }, false},
        {[] { MusicManager::stopMusic(true); }, true},
        {[] { MusicManager::setMusic(nullptr); }, true},
    };
    for (const auto& [end, fades] : endings) {
        MusicManager::setMusic(spring);
        end();
        // A second request to fade must neither lengthen a running fade nor revive a stopped
        // track; the end stays at 2.9 + 0.1 = 3 s.
        MusicManager::stopMusic(true);
        app.stepSeconds(2.9);
        EXPECT_EQ(MusicManager::musicIsPlaying(spring), fades);
        app.stepSeconds(0.1);
        EXPECT_THAT(sounding(), IsEmpty());
    }

    MusicManager::setMusic(step, 1, 2);
    app.stepSeconds(1);
    EXPECT_EQ(app.timesPlayed(step->name()), 2);
    EXPECT_FALSE(MusicManager::musicIsPlaying(step));
}

} // namespace
} // namespace kiv
