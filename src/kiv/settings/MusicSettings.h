#pragma once

#include "kiv/settings/AudioSettingsBase.h"

namespace kiv {

/// The user's choices for music, which `MusicManager` follows.
class MusicSettings final : public AudioSettingsBase {
public:
    static void describe(Description<MusicSettings>& description) {
        description.extends<AudioSettingsBase>();
    }
};

} // namespace kiv
