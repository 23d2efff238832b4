/*
 * Plays sound effects side by side and reuses their playbacks. A playback comes from the pool or
 * is made new, joins the list only once it sounds, and goes back to the pool when it completes or
 * is stopped singly. Stopping all effects, or getting no channel on resuming, drops playbacks
 * instead of pooling them. Pausing, volume changes and lookups walk over the list, so a playback
 * outside it is out of their reach.
 */
#include "kiv/media/SoundManager.h"

#include "kiv/Service.h"
#include "kiv/collections/LinkedList.h"
#include "kiv/collections/Stack.h"
#include "kiv/events/ValueEvent.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/settings/SoundSettings.h"

namespace kiv {
namespace {

using Playback = std::shared_ptr<SoundPlayback>;

struct SoundEffects final : Object {
    LinkedList<Playback> listed;
    Stack<Playback> pool;
    /// 0 while effects are silenced.
    double volume = 0;
    bool paused = false;

    Playback takeFromPool() {
        if (pool.length() > 0)
            return pool.pop();
        // Those that play come back at their end, when the pool should not have to grow. One that is
        // dropped instead leaves its room to the next.
        pool.reserve(listed.length() + 1);
        return std::make_shared<SoundPlayback>();
    }

    // The argument must not refer to the list's own element, because removing that element would
    // end its life before the last two steps. Clearing the sound also stops the playback and
    // resets its position, pass and fade.
    void returnToPool(const Playback& playback) {
        playback->removeEventListeners(this);
        listed.remove(playback);
        playback->setSound(nullptr);
        pool.push(playback);
    }

    void onComplete(const Event& event) { returnToPool(share(as<SoundPlayback>(event.target()))); }

    void onSettingsChanged(const ValueEvent& event) {
        if (SoundSettings::isAffectedBy(event.propertyName))
            SoundManager::applySettings();
    }
};

Service<SoundEffects> effects;

} // namespace

void SoundManager::initialize() {
    shutdown();
    SettingsManager::events().addEventListener(ValueEvent::VALUE_CHANGED, effects.get(),
                                               &SoundEffects::onSettingsChanged);
    applySettings();
}

void SoundManager::shutdown() {
    // Callers may still hold playbacks, which would go on sounding if only the list were
    // destroyed.
    stopSoundEffects();
    effects.reset();
}

Playback SoundManager::playSoundEffect(const std::shared_ptr<Sound>& sound, double volume, int loops) {
    if (effects->volume <= 0 || volume <= 0)
        return nullptr;

    Playback playback = effects->takeFromPool();
    playback->setSound(sound);
    playback->setLoops(loops);
    // Both volumes are set before playing, so the channel opens at their product: 0.5 and 0.8 give
    // 0.4.
    playback->setVolume(volume);
    playback->setGlobalVolume(effects->volume);
    if (!playback->play())
        return nullptr;

    effects->listed.push(playback);
    playback->addEventListener(Event::COMPLETE, effects.get(), &SoundEffects::onComplete);
    return playback;
}

void SoundManager::stopSoundEffect(Playback playback, double fadeTime) {
    // A playback that is in the pool twice would be handed to two sounds at once.
    if (!playback || effects->pool.contains(playback))
        return;
    // A fading playback stays listed until its completion event brings it to the pool.
    if (fadeTime > 0)
        playback->fadeOut(fadeTime);
    else
        effects->returnToPool(playback);
}

void SoundManager::stopSoundEffects() {
    while (const Playback playback = effects->listed.shift()) {
        playback->removeEventListeners(effects.get());
        playback->stop();
    }
}

void SoundManager::pauseSoundEffects() {
    effects->paused = true;
    for (auto* node = effects->listed.firstNode(); node; node = node->next)
        node->value->pause();
}

void SoundManager::resumeSoundEffects() {
    if (!std::exchange(effects->paused, false))
        return;
    // The test itself restarts each effect, and those still without a channel leave the list.
    effects->listed.removeAll([](const Playback& playback) {
        const bool silent = !playback->play();
        if (silent)
            playback->removeEventListeners(effects.get());
        return silent;
    });
}

bool SoundManager::soundIsPlaying(const std::shared_ptr<Sound>& sound) {
    for (auto* node = effects->listed.firstNode(); node; node = node->next) {
        if (node->value->sound() == sound)
            return true;
    }
    return false;
}

void SoundManager::applySettings() {
    const auto settings = SettingsManager::getSettings<SoundSettings>();
    if (!settings)
        throw Error("Sound settings not found");

    effects->volume = settings->effectiveVolume();
    if (effects->volume <= 0)
        stopSoundEffects();
    for (auto* node = effects->listed.firstNode(); node; node = node->next)
        node->value->setGlobalVolume(effects->volume);
}

} // namespace kiv
