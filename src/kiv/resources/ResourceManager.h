#pragma once

#include "kiv/resources/AssetType.h"
#include "kiv/resources/IResourceProvider.h"

namespace platform {
class Sound;
}

namespace kiv {

/// Turns resource IDs into assets, through the providers under `resources`, `providers` in the
/// configuration. Asking for a kind of asset that has no provider is an error.
class ResourceManager {
public:
    ResourceManager() = delete;

    /// Sends `Event::INIT` when every provider is ready. That may be inside `initialize`.
    static EventDispatcher& events();

    /// Builds and loads the providers, and follows the `LanguageSettings` if there are any.
    static void initialize();
    static void shutdown();

    /// The same type on every call. A missing asset is an error.
    static std::shared_ptr<AssetType> getGraphicType(const std::string& id);
    /// A new display object on every call; null for a missing asset.
    static std::shared_ptr<DisplayObject> getGraphic(const std::string& id);
    /// The same sound on every call. A missing asset is an error.
    static std::shared_ptr<Sound> getSound(const std::string& id);

    /// In the given language or else the current one. While the current language is not the default, a
    /// missing text is also looked for in the default language.
    static std::optional<std::string> getText(const std::string& id, const Language& language = {});
    static std::vector<std::string> getAvailableLanguages();
};

} // namespace kiv
