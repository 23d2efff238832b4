#include "kiv/settings/SettingsManager.h"

#include "kiv/Service.h"
#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/events/DataErrorEvent.h"
#include "kiv/events/DataEvent.h"
#include "kiv/events/ValueEvent.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/serialization/ObjectSerializationUtility.h"
#include "kiv/settings/ISettingsStorageModel.h"
#include "kiv/util/ObjectUtility.h"

namespace kiv {
namespace {

struct Settings final : EventDispatcher {
    std::shared_ptr<ISettingsStorageModel> storage;
    SettingsList defaults;
    SettingsList current;

    void adopt(SettingsList records) {
        for (const auto& record : current)
            record->removeEventListeners(this);
        current = std::move(records);
        for (const auto& record : current)
            record->addEventListener(ValueEvent::VALUE_CHANGED, this, &Settings::onValueChanged);
    }

    void announceReplacement() {
        dispatchEvent(ValueEvent(ValueEvent::VALUE_CHANGED, SettingsManager::PROPERTY_SETTINGS, current));
    }

    void onLoaded(const DataEvent& event) {
        adopt(event.data.as<SettingsList>());
        endLoading();
        announceReplacement();
    }

    void endLoading() {
        storage->removeEventListeners(this);
        dispatchEvent(Event(Event::INIT));
    }

    void onValueChanged(const ValueEvent& event) {
        SettingsManager::saveSettings();
        dispatchEvent(
            ValueEvent(ValueEvent::VALUE_CHANGED, event.propertyName, event.newValue, event.oldValue));
    }
};

Service<Settings> service;

std::shared_ptr<ISettings> createDefault(const Type* type, const Value& defaults) {
    if (defaults.isNull())
        return type->create<ISettings>();
    return ObjectSerializationUtility::deserializeValue(defaults, type).as<std::shared_ptr<ISettings>>();
}

std::shared_ptr<ISettings> findRecord(const SettingsList& records, const Type& type) {
    for (const auto& record : records) {
        if (type.isInstance(*record))
            return record;
    }
    return nullptr;
}

} // namespace

EventDispatcher& SettingsManager::events() {
    return *service.get();
}

void SettingsManager::initialize() {
    const auto storage = ModelManager::getModel<ISettingsStorageModel>();
    if (!storage)
        throw Error("Settings storage model not found");
    service->storage = storage;

    std::vector<const Type*> types;
    service->defaults.clear();
    for (const Value& entry : ConfigurationManager::getValue({"settings"}).get<ValueArray>("types")) {
        const auto type = entry.get<const Type*>("type");
        if (!type)
            throw Error("Settings type not set");
        types.push_back(type);
        service->defaults.push_back(createDefault(type, entry["defaults"]));
    }
    loadDefaultSettings();

    storage->addEventListener(DataEvent::DATA_LOADED, service.get(), &Settings::onLoaded);
    storage->addEventListener(DataErrorEvent::DATA_LOAD_ERROR, service.get(), &Settings::endLoading);
    storage->loadSettings(types);
}

void SettingsManager::shutdown() {
    service.reset();
}

std::shared_ptr<ISettings> SettingsManager::getSettings(const Type* type) {
    return findRecord(service->current, *type);
}

std::shared_ptr<ISettings> SettingsManager::getDefaultSettings(const Type* type) {
    return findRecord(service->defaults, *type);
}

void SettingsManager::loadDefaultSettings() {
    service->adopt(ObjectUtility::cloneValue(service->defaults).as<SettingsList>());
    service->announceReplacement();
}

void SettingsManager::saveSettings() {
    if (service->storage)
        service->storage->saveSettings(service->current);
}

} // namespace kiv
