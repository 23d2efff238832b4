#include "kiv/settings/LanguageSettings.h"

#include "kiv/events/ValueEvent.h"

namespace kiv {

void LanguageSettings::describe(Description<LanguageSettings>& description) {
    description.property(PROPERTY_LANGUAGE, &LanguageSettings::language, &LanguageSettings::setLanguage);
}

void LanguageSettings::setLanguage(std::optional<std::string> language) {
    _language = std::move(language);
    dispatchEvent(ValueEvent(ValueEvent::VALUE_CHANGED, PROPERTY_LANGUAGE, _language));
}

} // namespace kiv
