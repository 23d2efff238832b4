/*
 * Builds a graphic from its setup: the type creates the object, then the configuration is applied
 * if there is one; a setup without a type throws.
 */
#include "kiv/game/objects/SceneGraphUtility.h"

#include "kiv/configuration/ConfigureIfGiven.h"
#include "kiv/game/graphics/GraphicSetup.h"
#include "kiv/game/graphics/IGraphic.h"

namespace kiv {

std::shared_ptr<IGraphic> SceneGraphUtility::createGraphic(const GraphicSetup& setup) {
    if (!setup.type)
        throw Error("Graphic type not found: " + setup.id);

    auto graphic = setup.type->create<IGraphic>();
    configureIfGiven(*graphic, setup.configuration);
    return graphic;
}

} // namespace kiv
