/*
 * Shows artwork that ignores the pointer and stays centred.
 */
#include "tolva/views/EndCreditsView.h"

#include "platform/assets/GraphicAssets.h"
#include "tolva/data/ResourceIDs.h"

namespace tolva {

EndCreditsView::EndCreditsView() {
    fill(GraphicAssets::get(graphicID("EndCreditsView")));
    setMouseEnabled(false);
    setMouseChildren(false);
}

void EndCreditsView::resize(int width, int height) {
    MenuViewBase::resize(width, height);
    // Needs the scale that the base has just set: width 1000 with 700 of scaled design gives 150.
    setX((width - DESIGN_WIDTH * scaleX()) / 2);
}

} // namespace tolva
