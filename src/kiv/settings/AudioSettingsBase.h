#pragma once

#include "kiv/settings/ISettings.h"
#include "platform/core/ClassDefinition.h"

namespace kiv {

/// What the settings of sound effects and of music have in common.
class AudioSettingsBase : public ISettings {
public:
    static constexpr const char* PROPERTY_VOLUME = "volume";
    static constexpr const char* PROPERTY_MUTED = "muted";

    static void describe(Description<AudioSettingsBase>& description);

    double volume() const { return _volume; }
    void setVolume(double volume);
    bool muted() const { return _muted; }
    void setMuted(bool muted);

    /// The volume to play at: 0 while muted, and never below that.
    double effectiveVolume() const { return !_muted && _volume > 0 ? _volume : 0; }

    /// Whether a change that `SettingsManager` reports under this name may concern an audio record.
    static bool isAffectedBy(std::string_view propertyName);

private:
    double _volume = 1;
    bool _muted = false;
};

} // namespace kiv
