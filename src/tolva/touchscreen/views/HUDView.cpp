/*
 * Prepares, fades and places the touch buttons and their instructions on top of what the base
 * display does. `configure` supplies the duration that both button fades use, and `initialize`
 * readies every piece for fading. Input is switched as a fade starts, so a button that is fading
 * out takes no more presses.
 */
#include "tolva/touchscreen/views/HUDView.h"

#include "platform/assets/GraphicAssets.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/ui/StageLayout.h"

namespace tolva::touchscreen {

HUDView::HUDView() : HUDViewBase(GraphicAssets::get(graphicID("HUDView"))) {}

void HUDView::configure(const Value& configuration) {
    HUDViewBase::configure(configuration);
    _buttonFadeDuration = configuration.get<double>("buttonFadeDuration");
}

void HUDView::initialize(const Value& state) {
    HUDViewBase::initialize(state);
    // The instructions are only pictures, so a press on them must not be caught there.
    setTakesPointer(*_moveInstructions, false);
    setTakesPointer(*_jumpInstructions, false);
    for (const auto& button : buttons())
        button->setCacheAsBitmap(true);
    prepareFade(_moveInstructions);
    prepareFade(_jumpInstructions);
    for (const auto& button : buttons())
        prepareFade(button);
}

void HUDView::hideInstructions(bool fade) {
    HUDViewBase::hideInstructions(fade);
    hideInstruction(_jumpInstructions, fade);
    hideInstruction(_moveInstructions, fade);
}

// Brings back just the two move buttons, although `hideButtons` takes away all four; jump and
// pause stay hidden.
void HUDView::showMoveButtons() {
    for (const auto& button : moveButtons()) {
        setTakesPointer(*button, true);
        fadeAlpha(button, 0, 1, _buttonFadeDuration);
    }
}

void HUDView::hideButtons() {
    for (const auto& button : buttons()) {
        setTakesPointer(*button, false);
        fadeAlpha(button, 1, 0, _buttonFadeDuration);
    }
}

void HUDView::initLayout() {
    HUDViewBase::initLayout();
    kiv::LayoutManager& layout = *layoutManager();
    StageLayout(layout, *_moveLeftButton).fromBottom();
    StageLayout(layout, *_moveRightButton).fromBottom();
    StageLayout(layout, *_moveInstructions).fromBottom();
    // Tied to two edges, so that the button keeps to its corner whatever the shape of the stage.
    StageLayout(layout, *_jumpButton).fromRight().fromBottom();
    StageLayout(layout, *_jumpInstructions).fromRight().fromBottom();
    StageLayout(layout, *_pauseButton).fromRight();
}

} // namespace tolva::touchscreen
