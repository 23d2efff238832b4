#pragma once

#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace platform {

class DisplayObject;
struct SymbolContent;

/// A piece of artwork that display objects are made from: a whole graphic asset, or a group in one.
/// Symbols last as long as the process, and are compared by address.
class Symbol final : public virtual Object {
public:
    explicit Symbol(SymbolContent content);
    ~Symbol() override;

    /// The name of the asset's file, without its extension.
    const std::string& assetName() const;

    /// A new `MovieClip` for a clip, a `Sprite` for a picture, or the class that the artwork names.
    std::shared_ptr<DisplayObject> create() const;
    bool isInstance(const DisplayObject& object) const;

    const SymbolContent& content() const { return *_content; }

private:
    std::unique_ptr<const SymbolContent> _content;
};

} // namespace platform
