#pragma once

#include "kiv/settings/ISettings.h"

namespace kiv {

/// Holds one current record for each type under `settings`, `types` in the configuration, and stores the
/// whole set whenever a property of any of them is set.
class SettingsManager {
public:
    /// The property name of the change that replaces the whole set of records.
    static constexpr const char* PROPERTY_SETTINGS = "settings";

    SettingsManager() = delete;

    /// Sends `Event::INIT` when loading has ended, well or not, and passes on every record's
    /// `ValueEvent::VALUE_CHANGED` once the change is stored.
    static EventDispatcher& events();

    /// Starts from the defaults and asks the registry's `ISettingsStorageModel` for the stored records.
    static void initialize();
    static void shutdown();

    /// The first current record of a class or contract, or null. Callers may keep it once loading ended.
    static std::shared_ptr<ISettings> getSettings(const Type* type);
    template <class Settings>
    static std::shared_ptr<Settings> getSettings() {
        return as<Settings>(getSettings(typeOf<Settings>()));
    }

    static std::shared_ptr<ISettings> getDefaultSettings(const Type* type);
    template <class Settings>
    static std::shared_ptr<Settings> getDefaultSettings() {
        return as<Settings>(getDefaultSettings(typeOf<Settings>()));
    }

    /// Replaces the current records with fresh copies of the defaults.
    static void loadDefaultSettings();
    static void saveSettings();
};

} // namespace kiv
