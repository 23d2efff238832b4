/*
 * Looks a name up among the sounds, then the vector symbols, then the bitmaps, and wraps the first
 * match in a factory.
 */
#include "kiv/resources/AssetType.h"

#include "platform/assets/GraphicAssets.h"
#include "platform/audio/Sound.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace kiv {

std::shared_ptr<AssetType> AssetType::find(const std::string& id) {
    // Uses `new` because the constructor is private and out of make_shared's reach.
    const auto typeWith = [](Factory create, const Symbol* symbol = nullptr) {
        return std::shared_ptr<AssetType>(new AssetType(std::move(create), symbol));
    };

    // Artwork is found by the last word of its name alone, which a sound may share.
    if (Sound::exists(id))
        return typeWith([id] { return Sound::load(id); });
    if (const Symbol* symbol = GraphicAssets::find(id))
        return typeWith([symbol] { return symbol->create(); }, symbol);
    if (const auto image = GraphicAssets::findBitmap(id))
        return typeWith([image] { return std::make_shared<BitmapData>(*image); });
    return nullptr;
}

// Sounds and bitmaps carry no symbol, so for them the answer is false for every object.
bool AssetType::isInstance(const DisplayObject& object) const {
    return _symbol && _symbol->isInstance(object);
}

} // namespace kiv
