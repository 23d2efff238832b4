#include "kiv/settings/LocalSettingsStorageModel.h"

#include "kiv/events/DataErrorEvent.h"
#include "kiv/events/DataEvent.h"
#include "kiv/serialization/ObjectSerializationUtility.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Environment.h"

namespace kiv {
namespace {

std::string nameOrDefault(const Value& configuration, std::string_view key, const char* fallback) {
    auto name = configuration.get<std::string>(key, {});
    return name.empty() ? fallback : name;
}

std::shared_ptr<ISettings> readRecord(const Value& stored, const Type* type) {
    if (!stored.isMap())
        throw Error("expected a record, found " + stored.toShortString());
    return ObjectSerializationUtility::deserializeValue(stored, type).as<std::shared_ptr<ISettings>>();
}

} // namespace

void LocalSettingsStorageModel::configure(const Value& configuration) {
    if (_store)
        _store->setMerge(_settingsPropertyName, nullptr);
    _settingsPropertyName = nameOrDefault(configuration, "settingsPropertyName", "settings");
    _store = LocalStore::open(nameOrDefault(configuration, "storeName", "profile"));
    // The running game holds its settings in memory and writes them whole at each change, so those of a file
    // put in place of the store are not taken in: they stay in the copy of that file kept aside.
    _store->setMerge(_settingsPropertyName, [store = _store.get(), name = _settingsPropertyName](
                                                const Value&) { return store->get(name); });
}

void LocalSettingsStorageModel::saveSettings(const SettingsList& settings) {
    const Value records = settings;
    _store->set(_settingsPropertyName, ObjectSerializationUtility::serializeArray(records));
    if (_store->flush())
        dispatchEvent(DataEvent(DataEvent::DATA_SAVED, records));
    else
        dispatchEvent(DataErrorEvent(DataErrorEvent::DATA_SAVE_ERROR, _store->error()));
}

void LocalSettingsStorageModel::loadSettings(const std::vector<const Type*>& types) {
    SettingsList records;
    try {
        records = readRecords(types);
    } catch (const Error& error) {
        // Settings that were never saved are no fault.
        if (_store->has(_settingsPropertyName)) {
            report(error.what());
            _store->copyAside();
        }
        dispatchEvent(DataErrorEvent(DataErrorEvent::DATA_LOAD_ERROR, error.what()));
        return;
    }
    dispatchEvent(DataEvent(DataEvent::DATA_LOADED, records));
}

SettingsList LocalSettingsStorageModel::readRecords(const std::vector<const Type*>& types) const {
    if (!_store->has(_settingsPropertyName))
        throw Error("Settings not found");

    const Value& list = _store->get(_settingsPropertyName);
    if (!list.isArray()) {
        throw Error("No settings can be loaded: Key \"" + _settingsPropertyName +
                    "\": expected a list, found " + list.toShortString());
    }
    const ValueArray& stored = list.array();
    SettingsList records;
    for (std::size_t index = 0; index < types.size(); ++index) {
        try {
            records.push_back(index < stored.size() ? readRecord(stored[index], types[index])
                                                    : types[index]->create<ISettings>());
        } catch (const std::exception& error) {
            throw Error("Settings record " + std::to_string(index + 1) + " of " +
                        std::to_string(stored.size()) + " cannot be loaded: " + error.what());
        }
    }
    return records;
}

} // namespace kiv
