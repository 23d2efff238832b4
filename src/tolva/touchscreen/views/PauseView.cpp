#include "tolva/touchscreen/views/PauseView.h"

#include "tolva/ui/StageLayout.h"

namespace tolva::touchscreen {

void PauseView::initLayout() {
    tolva::PauseView::initLayout();
    if (const auto button = quitButton())
        StageLayout(*layoutManager(), *button).fromCenter();
}

} // namespace tolva::touchscreen
