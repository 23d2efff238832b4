/*
 * Copies the settings into the check box before either listener is added, so the settings decide
 * the first state and setting it triggers no callback here.
 */
#include "tolva/ui/MuteBinding.h"

#include "kiv/events/ValueEvent.h"

namespace tolva {

MuteBinding::MuteBinding(std::shared_ptr<kiv::CheckBox> checkBox,
                         std::shared_ptr<kiv::AudioSettingsBase> settings)
    : _checkBox(std::move(checkBox)), _settings(std::move(settings)) {
    onSettingsChanged();
    _checkBox->addEventListener(Event::CHANGE, this, &MuteBinding::onCheckBoxChanged);
    _settings->addEventListener(kiv::ValueEvent::VALUE_CHANGED, this, &MuteBinding::onSettingsChanged);
}

} // namespace tolva
