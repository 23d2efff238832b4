#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/settings/ISettingsStorageModel.h"

namespace platform {
class LocalStore;
}

namespace kiv {

/// Keeps the records as a list of plain maps in one property of a local store, and answers at once.
class LocalSettingsStorageModel final : public ISettingsStorageModel, public IConfigurable {
public:
    /// Reads `storeName` ("profile") and `settingsPropertyName` ("settings"), and opens the store.
    void configure(const Value& configuration) override;

    void saveSettings(const SettingsList& settings) override;
    /// A type beyond the end of the stored list gets a record with its own initial values.
    void loadSettings(const std::vector<const Type*>& types) override;

private:
    SettingsList readRecords(const std::vector<const Type*>& types) const;

    std::string _settingsPropertyName;
    std::shared_ptr<LocalStore> _store;
};

} // namespace kiv
