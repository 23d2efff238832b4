/*
 * Reads the left column of a picture into a table once, at configuration, and then picks one entry
 * per update as the background colour, so the bitmap is not needed while the level runs.
 */
#include "tolva/game/backgrounds/GradientColorBackground.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/ui/GraphicsUtility.h"

namespace tolva {

void GradientColorBackground::configure(const Value& configuration) {
    ColorBackground::configure(configuration);

    const auto resourceID = configuration.get<std::string>("resourceID");
    const auto gradient =
        kiv::GraphicsUtility::getBitmapData(*kiv::TextureUtility::requireGraphic(resourceID)).bitmap;
    if (!gradient)
        throw Error("Gradient is empty: " + resourceID);
    _rowColors.resize(gradient->height());
    for (int row = 0; row < gradient->height(); ++row)
        _rowColors[row] = gradient->getPixel(0, row);
}

void GradientColorBackground::update(double) {
    const kiv::ICamera& camera = *sceneGraph()->camera();
    const Rectangle& level = camera.levelBounds();
    const int rows = static_cast<int>(_rowColors.size());
    // With 200 rows and a level 1000 high, a view that starts 250 below the level's top gives row
    // 50. A view top at the level's bottom would give 200, so the clamp brings it back to 199.
    const int row = toInt32(roundHalfUp(rows * (camera.viewPort().top() - level.top()) / level.height));
    setColor(_rowColors[std::clamp(row, 0, rows - 1)]);
}

} // namespace tolva
