#pragma once

#include "kiv/configuration/IConfigurationProvider.h"

namespace kiv {

/// The one road to the application's configuration tree.
class ConfigurationManager {
public:
    ConfigurationManager() = delete;

    /// Sends `Event::INIT` when loading has ended, well or not. That may be inside `initialize`.
    static EventDispatcher& events();

    /// Loads the provider and stamps the application's version into `build`, `version`.
    static void initialize(std::shared_ptr<IConfigurationProvider> provider);
    /// Forgets the provider and the listeners.
    static void shutdown();

    /// Null for a path that leads nowhere. Reading before loading has succeeded is an error.
    static Value getValue(const KeyPath& keyPath);
};

} // namespace kiv
