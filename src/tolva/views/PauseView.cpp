/*
 * Looks up its controls once in the constructor, then numbers them for the focus keys when it is
 * initialised. The view must be on the stage by then, both for the focus and for the layout.
 */
#include "tolva/views/PauseView.h"

#include "platform/assets/GraphicAssets.h"
#include "platform/display/Stage.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/ui/StageLayout.h"

namespace tolva {

PauseView::PauseView() {
    fill(GraphicAssets::get(graphicID("PauseView")));
    stop();
    _resumeButton = requireChild<InteractiveObject>("resumeButton");
    _mainMenuButton = requireChild<InteractiveObject>("mainMenuButton");
    _muteMusicCheckBox = requireChild<MuteMusicCheckBox>("muteMusicCheckBox");
    _muteSoundEffectsCheckBox = requireChild<MuteSoundEffectsCheckBox>("muteSoundEffectsCheckBox");
}

void PauseView::initialize(const Value& state) {
    MenuViewBase::initialize(state);
    int index = 0;
    // The order is asked for here and not in the constructor, where a derived class's override
    // would not yet be called.
    for (const auto& control : focusOrder())
        control->setTabIndex(index++);
    stage()->setFocus(_resumeButton);
}

std::vector<std::shared_ptr<InteractiveObject>> PauseView::focusOrder() const {
    return {_resumeButton, _mainMenuButton, _muteMusicCheckBox, _muteSoundEffectsCheckBox};
}

void PauseView::initLayout() {
    MenuViewBase::initLayout();
    kiv::LayoutManager& layout = *layoutManager();
    // Both buttons keep their distances from the middle of the stage, and so also from each other.
    StageLayout(layout, *_resumeButton).fromCenter();
    StageLayout(layout, *_mainMenuButton).fromCenter();
    StageLayout(layout, *requireChild("titleTextField")).fromRight();
    StageLayout(layout, *_muteMusicCheckBox).fromBottom();
    StageLayout(layout, *_muteSoundEffectsCheckBox).fromBottom();
    StageLayout(layout, *requireChild("background")).stretch();
}

} // namespace tolva
