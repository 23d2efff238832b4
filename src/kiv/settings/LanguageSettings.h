#pragma once

#include "kiv/settings/ISettings.h"
#include "platform/core/ClassDefinition.h"

namespace kiv {

/// The language in which `ResourceManager` looks texts up.
class LanguageSettings final : public ISettings {
public:
    static constexpr const char* PROPERTY_LANGUAGE = "language";

    static void describe(Description<LanguageSettings>& description);

    const std::optional<std::string>& language() const { return _language; }
    void setLanguage(std::optional<std::string> language);

private:
    std::optional<std::string> _language;
};

} // namespace kiv
