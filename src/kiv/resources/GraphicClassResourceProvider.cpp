/*
 * Lets the base class find the asset, then converts the instance if it does not have the form
 * asked for.
 */
#include "kiv/resources/GraphicClassResourceProvider.h"

#include "kiv/ui/GraphicsUtility.h"
#include "platform/display/Bitmap.h"

namespace kiv {

Value GraphicClassResourceProvider::getResource(const std::string& id, ResourceKind kind,
                                                const Language& language) {
    Value resource = ClassResourceProvider::getResource(id, kind, language);

    if (const auto image = resource.object<BitmapData>(); image && kind == ResourceKind::DisplayObject)
        return std::make_shared<Bitmap>(image);
    if (const auto clip = resource.object<DisplayObject>(); clip && kind == ResourceKind::BitmapData)
        return GraphicsUtility::getBitmapData(*clip).bitmap;
    // Asset types, nulls and instances already in the wanted form pass through unchanged.
    return resource;
}

} // namespace kiv
