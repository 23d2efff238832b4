#pragma once

#include "kiv/mvc/IModel.h"
#include "kiv/settings/ISettings.h"

namespace kiv {

/// Keeps the settings records between runs. It answers by events, at once or later.
class ISettingsStorageModel : public virtual IModel, public virtual EventDispatcher {
public:
    /// Sends `DataEvent::DATA_SAVED` with the list, or `DataErrorEvent::DATA_SAVE_ERROR`.
    virtual void saveSettings(const SettingsList& settings) = 0;
    /// Sends `DataEvent::DATA_LOADED` with one record for each type, or `DataErrorEvent::DATA_LOAD_ERROR`.
    virtual void loadSettings(const std::vector<const Type*>& types) = 0;
};

} // namespace kiv
