#pragma once

#include "kiv/configuration/IConfigurationProvider.h"

namespace kiv {

/// Serves a tree that is already in memory, so loading completes at once.
class ObjectConfigurationProvider final : public IConfigurationProvider {
public:
    explicit ObjectConfigurationProvider(Value config) : _config(std::move(config)) {}

    const Value& config() const { return _config; }

    void load() override { onLoaded(); }
    bool loaded() const override { return _loaded; }
    Value getValue(const KeyPath& keyPath) const override;
    void setValue(const KeyPath& keyPath, Value value) override;

private:
    void onLoaded();

    Value _config;
    bool _loaded = false;
};

} // namespace kiv
