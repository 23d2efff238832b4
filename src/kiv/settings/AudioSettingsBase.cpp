#include "kiv/settings/AudioSettingsBase.h"

#include "kiv/events/ValueEvent.h"
#include "kiv/settings/SettingsManager.h"

namespace kiv {

void AudioSettingsBase::describe(Description<AudioSettingsBase>& description) {
    description.property(PROPERTY_VOLUME, &AudioSettingsBase::volume, &AudioSettingsBase::setVolume);
    description.property(PROPERTY_MUTED, &AudioSettingsBase::muted, &AudioSettingsBase::setMuted);
}

void AudioSettingsBase::setVolume(double volume) {
    _volume = volume;
    dispatchEvent(ValueEvent(ValueEvent::VALUE_CHANGED, PROPERTY_VOLUME, volume));
}

void AudioSettingsBase::setMuted(bool muted) {
    _muted = muted;
    dispatchEvent(ValueEvent(ValueEvent::VALUE_CHANGED, PROPERTY_MUTED, muted));
}

bool AudioSettingsBase::isAffectedBy(std::string_view propertyName) {
    return propertyName == PROPERTY_VOLUME || propertyName == PROPERTY_MUTED ||
           propertyName == SettingsManager::PROPERTY_SETTINGS;
}

} // namespace kiv
