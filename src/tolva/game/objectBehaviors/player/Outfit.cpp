/*
 * Ties a graphic's setup and teardown to joining and leaving an object.
 */
#include "tolva/game/objectBehaviors/player/Outfit.h"

#include "kiv/game/levels/LevelSceneGraph.h"

namespace tolva::Outfit {

void putOn(kiv::GameObject& wearer, std::shared_ptr<kiv::IGraphic> graphic, int index) {
    // Initialising comes after this, once the graphic knows its draw context.
    graphic->setDrawContext(wearer.sceneGraph()->drawContext());
    graphic->initialize();
    wearer.addGraphic(std::move(graphic), index);
}

void takeOff(kiv::GameObject& wearer, kiv::IGraphic& graphic) {
    if (wearer.getGraphicDepth(graphic) < 0)
        return;
    // Comes first, as the removal may drop the last owner of the graphic.
    graphic.deinitialize();
    wearer.removeGraphic(graphic);
}

void takeOffAll(kiv::GameObject& wearer) {
    while (!wearer.graphics().empty())
        takeOff(wearer, *wearer.graphics().front());
}

} // namespace tolva::Outfit
