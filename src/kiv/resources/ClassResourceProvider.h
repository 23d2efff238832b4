#pragma once

#include "kiv/resources/AssetType.h"
#include "kiv/resources/IResourceProvider.h"

#include <map>

namespace kiv {

/// Serves the asset store by dotted name, in every language alike. It is ready at once.
class ClassResourceProvider : public IResourceProvider {
public:
    void load() override;
    bool loaded() const override { return _loaded; }
    /// The asset's type when that is asked for, and otherwise a new instance of it.
    Value getResource(const std::string& id, ResourceKind kind, const Language& language = {}) override;
    std::vector<std::string> getAvailableLanguages() const override { return {}; }

private:
    bool _loaded = false;
    /// The store does not change while the game runs, and looking a name up reads the folders of assets, so
    /// each is looked up once. Null for a name that the store lacks.
    std::map<std::string, std::shared_ptr<AssetType>, std::less<>> _types;
};

} // namespace kiv
