#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// The form in which an asset is wanted.
enum class ResourceKind {
    /// What instances of the asset are made from: an `AssetType`.
    AssetType,
    DisplayObject,
    BitmapData,
    Sound,
    Text
};

/// A language's name, or none.
using Language = std::optional<std::string>;

/// One source of assets. It ends `load` with `Event::COMPLETE`, at once or later.
class IResourceProvider : public virtual EventDispatcher {
public:
    virtual void load() = 0;
    virtual bool loaded() const = 0;
    /// Null when the source has no such asset.
    virtual Value getResource(const std::string& id, ResourceKind kind, const Language& language = {}) = 0;
    virtual std::vector<std::string> getAvailableLanguages() const = 0;
};

} // namespace kiv
