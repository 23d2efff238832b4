#pragma once

#include "kiv/Prelude.h"

namespace platform {
class DisplayObject;
class Symbol;
} // namespace platform

namespace kiv {

/// A vector clip, bitmap image or sound of the asset store, from which any number of instances are made.
class AssetType final : public virtual Object {
public:
    /// Null when no asset has this dotted name.
    static std::shared_ptr<AssetType> find(const std::string& id);

    /// A new display object, `BitmapData` or `Sound`.
    std::shared_ptr<Object> create() const { return _create(); }
    /// Whether the object was made from this vector clip, be it by `create` or as part of other artwork.
    bool isInstance(const DisplayObject& object) const;

private:
    using Factory = std::function<std::shared_ptr<Object>()>;

    explicit AssetType(Factory create, const Symbol* symbol = nullptr)
        : _create(std::move(create)), _symbol(symbol) {}

    Factory _create;
    const Symbol* _symbol;
};

} // namespace kiv
