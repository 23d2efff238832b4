/*
 * Keeps one provider for the whole process and passes on the end of its loading. `initialize`
 * listens to the provider and then calls `load`; success stamps the build data, failure skips
 * that, and both finish in `endLoading`, which sends `INIT`.
 */
#include "kiv/configuration/ConfigurationManager.h"

#include "kiv/Service.h"
#include "platform/system/Environment.h"

namespace kiv {
namespace {

struct Configuration final : EventDispatcher {
    std::shared_ptr<IConfigurationProvider> provider;

    void onConfigLoaded() {
        if (const auto version = applicationVersion()) {
            provider->setValue({"build", "version"}, *version);
            provider->setValue({"build", "name"}, applicationPlatform());
        }
        endLoading();
    }

    void endLoading() {
        // Unhooked before the event goes out: a listener may call `initialize` again, and
        // `provider` would then be the new one.
        provider->removeEventListeners(this);
        dispatchEvent(Event(Event::INIT));
    }
};

Service<Configuration> service;

} // namespace

EventDispatcher& ConfigurationManager::events() {
    return *service.get();
}

void ConfigurationManager::initialize(std::shared_ptr<IConfigurationProvider> provider) {
    if (!provider)
        throw Error("Configuration cannot be empty");

    if (service->provider)
        service->provider->removeEventListeners(service.get());
    provider->addEventListener(Event::COMPLETE, service.get(), &Configuration::onConfigLoaded);
    provider->addEventListener(ErrorEvent::ERROR, service.get(), &Configuration::endLoading);
    // Must be stored before `load`, which may complete at once and run `onConfigLoaded`, where it
    // is used.
    service->provider = provider;
    provider->load();
}

void ConfigurationManager::shutdown() {
    service.reset();
}

Value ConfigurationManager::getValue(const KeyPath& keyPath) {
    if (!service->provider)
        throw Error("Configuration has not been set");
    // `INIT` follows a failed load too, so it is no proof that values can be read.
    if (!service->provider->loaded())
        throw Error("Configuration has not finished loading");
    return service->provider->getValue(keyPath);
}

} // namespace kiv
