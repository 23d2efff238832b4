/*
 * Looks texts up in a configured table, first by language and then by ID.
 */
#include "kiv/resources/ObjectTextResourceProvider.h"

namespace kiv {

void ObjectTextResourceProvider::configure(const Value& configuration) {
    _resources = configuration["resources"];
}

void ObjectTextResourceProvider::load() {
    _loaded = true;
    dispatchEvent(Event(Event::COMPLETE));
}

Value ObjectTextResourceProvider::getResource(const std::string& id, ResourceKind kind,
                                              const Language& language) {
    // A request without a language gives null, as there is no language to fall back on here.
    return kind == ResourceKind::Text && language ? _resources[*language][id] : Value();
}

std::vector<std::string> ObjectTextResourceProvider::getAvailableLanguages() const {
    std::vector<std::string> languages;
    // Before configure, or without `resources`, the value is no map and the list stays empty.
    if (_resources.isMap()) {
        for (const auto& [language, texts] : _resources.map())
            languages.push_back(language);
    }
    return languages;
}

} // namespace kiv
