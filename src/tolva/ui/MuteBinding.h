#pragma once

#include "kiv/settings/AudioSettingsBase.h"
#include "kiv/ui/controls/CheckBox.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Keeps a check box and `muted` of a settings record equal, whichever changes, for as long as it exists.
class MuteBinding final : public Object {
public:
    MuteBinding(std::shared_ptr<kiv::CheckBox> checkBox, std::shared_ptr<kiv::AudioSettingsBase> settings);
    MuteBinding(const MuteBinding&) = delete;

private:
    void onCheckBoxChanged() { _settings->setMuted(_checkBox->checked()); }
    void onSettingsChanged() { _checkBox->setChecked(_settings->muted()); }

    std::shared_ptr<kiv::CheckBox> _checkBox;
    std::shared_ptr<kiv::AudioSettingsBase> _settings;
};

} // namespace tolva
