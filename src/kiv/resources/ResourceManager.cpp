/*
 * Sends requests for graphics, sounds and texts to one configured provider each, along with the
 * current language, and keeps graphic types and sounds for reuse. initialize reads the language
 * settings, creates the providers and loads them; INIT follows when all have loaded. Since a
 * provider may complete inside `load`, listeners for INIT must be added before initialize is
 * called.
 */
#include "kiv/resources/ResourceManager.h"

#include "kiv/Service.h"
#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/events/ValueEvent.h"
#include "kiv/settings/LanguageSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "platform/audio/Sound.h"
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <unordered_map>

namespace kiv {
namespace {

using Provider = std::shared_ptr<IResourceProvider>;

template <class Asset>
using Cache = std::unordered_map<std::string, std::shared_ptr<Asset>>;

// The entry is either a bare type or a map with a `type`, which is then passed whole to a
// configurable provider. Without an entry there is no provider, and only a request for such a
// resource throws.
Provider createProvider(const char* key) {
    const Value entry = ConfigurationManager::getValue({"resources", "providers", key});
    if (entry.isNull())
        return nullptr;
    if (entry.kind() == Value::Kind::Type)
        return entry.as<const Type*>()->create<IResourceProvider>();

    const auto type = entry.get<const Type*>("type");
    if (!type)
        throw Error(std::string("Resource provider type not set: ") + key);
    auto provider = type->create<IResourceProvider>();
    if (const auto configurable = as<IConfigurable>(provider))
        configurable->configure(entry);
    return provider;
}

struct Resources final : EventDispatcher {
    Provider graphicProvider;
    Provider soundProvider;
    Provider textProvider;
    Language currentLanguage;
    Language defaultLanguage;
    Cache<AssetType> graphicTypes;
    Cache<Sound> sounds;

    // Leaves out the kinds without a provider, so that they neither get loaded nor hold up INIT.
    std::vector<Provider> providers() const {
        std::vector<Provider> existing{graphicProvider, soundProvider, textProvider};
        std::erase(existing, nullptr);
        return existing;
    }

    static Value ask(const Provider& provider, const std::string& id, ResourceKind kind,
                     const Language& language) {
        if (!provider)
            throw Error("No provider for resource: " + id);
        return provider->getResource(id, kind, language);
    }

    /// Null, and nothing is cached, when the provider has no such asset.
    template <class Asset>
    std::shared_ptr<Asset> askOnce(Cache<Asset>& cache, const Provider& provider, const std::string& id,
                                   ResourceKind kind) {
        if (const auto cached = cache.find(id); cached != cache.end())
            return cached->second;
        // An asset of another class than the one wanted becomes null here, and so counts as
        // missing.
        auto asset = ask(provider, id, kind, currentLanguage).object<Asset>();
        if (asset)
            cache.emplace(id, asset);
        return asset;
    }

    // Without default language settings both languages stay unset, and later changes are not
    // followed.
    void followLanguageSettings() {
        const auto defaults = SettingsManager::getDefaultSettings<LanguageSettings>();
        if (!defaults)
            return;
        // The default is set first and the settings may then replace the current language: with
        // default "en" and settings "de", texts come from "de" and fall back on "en".
        currentLanguage = defaultLanguage = defaults->language();
        readLanguage();
        SettingsManager::events().addEventListener(ValueEvent::VALUE_CHANGED, this,
                                                   &Resources::onSettingsChanged);
    }

    void readLanguage() {
        const auto settings = SettingsManager::getSettings<LanguageSettings>();
        // Settings that name no language leave the current one as it is.
        if (settings && settings->language())
            currentLanguage = settings->language();
    }

    // The language can change by itself or because the settings are replaced as a whole, so both
    // events lead to a new reading.
    void onSettingsChanged(const ValueEvent& event) {
        if (event.propertyName == LanguageSettings::PROPERTY_LANGUAGE ||
            event.propertyName == SettingsManager::PROPERTY_SETTINGS)
            readLanguage();
    }

    void onProviderComplete(const Event& event) {
        event.target()->removeEventListeners(this);
        // Each completion asks all providers, and only the last one finds them all loaded. A
        // provider must therefore report loaded() as true by the time it dispatches COMPLETE.
        if (std::ranges::all_of(providers(), &IResourceProvider::loaded))
            dispatchEvent(Event(Event::INIT));
    }
};

Service<Resources> resources;

} // namespace

EventDispatcher& ResourceManager::events() {
    return *resources.get();
}

void ResourceManager::initialize() {
    resources->followLanguageSettings();
    // All providers are created before the first is loaded. If each were loaded right after its
    // creation, one that completes at once would find no others waiting and set off INIT too
    // early.
    resources->graphicProvider = createProvider("graphics");
    resources->soundProvider = createProvider("sounds");
    resources->textProvider = createProvider("text");

    const auto providers = resources->providers();
    for (const Provider& provider : providers) {
        // Added before `load`, which may dispatch COMPLETE before it returns.
        provider->addEventListener(Event::COMPLETE, resources.get(), &Resources::onProviderComplete);
        provider->load();
    }
    // With no provider there is no COMPLETE to wait for, so INIT is sent from here.
    if (providers.empty())
        events().dispatchEvent(Event(Event::INIT));
}

void ResourceManager::shutdown() {
    resources.reset();
}

std::shared_ptr<AssetType> ResourceManager::getGraphicType(const std::string& id) {
    auto type =
        resources->askOnce(resources->graphicTypes, resources->graphicProvider, id, ResourceKind::AssetType);
    if (!type)
        throw Error("Graphic type not found: " + id);
    return type;
}

// Not cached, because a display object can have only one parent at a time. A missing graphic gives
// null here, where getGraphicType throws.
std::shared_ptr<DisplayObject> ResourceManager::getGraphic(const std::string& id) {
    return Resources::ask(resources->graphicProvider, id, ResourceKind::DisplayObject,
                          resources->currentLanguage)
        .object<DisplayObject>();
}

std::shared_ptr<Sound> ResourceManager::getSound(const std::string& id) {
    // Callers that ask for the same ID share one Sound object.
    auto sound = resources->askOnce(resources->sounds, resources->soundProvider, id, ResourceKind::Sound);
    if (!sound)
        throw Error("Sound not found: " + id);
    return sound;
}

std::optional<std::string> ResourceManager::getText(const std::string& id, const Language& language) {
    const auto textIn = [&](const Language& wanted) {
        return Resources::ask(resources->textProvider, id, ResourceKind::Text, wanted)
            .as<std::optional<std::string>>();
    };

    auto text = textIn(language ? language : resources->currentLanguage);
    // With current language "de" and default "en", a text that "de" lacks is taken from "en", and
    // the result is null only if both lack it.
    if (!text && resources->currentLanguage != resources->defaultLanguage)
        return textIn(resources->defaultLanguage);
    return text;
}

std::vector<std::string> ResourceManager::getAvailableLanguages() {
    const Provider& provider = resources->textProvider;
    // Gives an empty list without a text provider, where getText would throw.
    return provider ? provider->getAvailableLanguages() : std::vector<std::string>();
}

} // namespace kiv
