#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/resources/IResourceProvider.h"

namespace kiv {

/// Serves texts from a table in memory. It is ready at once.
class ObjectTextResourceProvider final : public IResourceProvider, public IConfigurable {
public:
    /// Reads `resources`: for each language, a map from text IDs to texts.
    void configure(const Value& configuration) override;

    void load() override;
    bool loaded() const override { return _loaded; }
    Value getResource(const std::string& id, ResourceKind kind, const Language& language = {}) override;
    std::vector<std::string> getAvailableLanguages() const override;

private:
    Value _resources;
    bool _loaded = false;
};

} // namespace kiv
