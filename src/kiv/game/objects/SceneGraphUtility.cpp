#include "kiv/game/objects/SceneGraphUtility.h"

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicSetup.h"
#include "kiv/game/graphics/IGraphic.h"

namespace kiv {

std::shared_ptr<IGraphic> SceneGraphUtility::createGraphic(const GraphicSetup& setup) {
    if (!setup.type)
        throw Error("Graphic type not found: " + setup.id);

    auto graphic = setup.type->create<IGraphic>();
    const auto configurable = as<IConfigurable>(graphic);
    if (configurable && !setup.configuration.isNull())
        configurable->configure(setup.configuration);
    return graphic;
}

} // namespace kiv
