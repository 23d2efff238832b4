#pragma once

#include "kiv/settings/AudioSettingsBase.h"

namespace kiv {

/// The user's choices for sound effects, which `SoundManager` follows.
class SoundSettings final : public AudioSettingsBase {
public:
    static void describe(Description<SoundSettings>& description) {
        description.extends<AudioSettingsBase>();
    }
};

} // namespace kiv
