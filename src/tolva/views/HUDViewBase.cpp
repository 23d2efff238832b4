/*
 * Finds the shared parts in the artwork it is given, makes them deaf to the pointer and runs their
 * fades. Fades live in one list, keyed by target, that prepareFade fills and fadeAlpha reuses, so
 * a derived view can fade its own instructions through the same calls. The tween manager must
 * exist before either is called.
 */
#include "tolva/views/HUDViewBase.h"

#include "kiv/ui/DisplayUtility.h"
#include "kiv/ui/tweens/AlphaTween.h"
#include "tolva/ui/StageLayout.h"

namespace tolva {

HUDViewBase::HUDViewBase(const Symbol& artwork) {
    fill(artwork);
    _savingAnimation = requireChild<MovieClip>("savingAnimation");
    _floodInstructions = requireChild("floodInstructions");
}

void HUDViewBase::configure(const Value& configuration) {
    MenuViewBase::configure(configuration);
    _instructionsFadeDuration = configuration.get<double>("instructionsFadeDuration");
}

void HUDViewBase::initialize(const Value& state) {
    MenuViewBase::initialize(state);
    setMouseEnabled(false);
    setTakesPointer(*_floodInstructions, false);
    setTakesPointer(*_savingAnimation, false);
    _savingAnimation->setVisible(false);
    _savingAnimation->gotoAndStop(1);
    // It is first shown in a frame that may make nothing else, such as that of the win.
    kiv::DisplayUtility::prepareStopOnComplete(*_savingAnimation);
    prepareFade(_floodInstructions);
}

void HUDViewBase::showSaving() {
    _savingAnimation->setVisible(true);
    _savingAnimation->gotoAndPlay(1);
    // Set after playback begins, so that the clip runs through once instead of looping.
    kiv::DisplayUtility::stopOnComplete(*_savingAnimation);
}

void HUDViewBase::hideInstructions(bool fade) {
    hideInstruction(_floodInstructions, fade);
}

void HUDViewBase::initLayout() {
    MenuViewBase::initLayout();
    StageLayout(*layoutManager(), *_floodInstructions).fromHorizontalCenter().fromBottom();
    StageLayout(*layoutManager(), *_savingAnimation).fromHorizontalCenter().fromBottom();
}

// An object may be both interactive and a container, so both are tried; one that is neither is
// left as it is.
void HUDViewBase::setTakesPointer(DisplayObject& object, bool takesPointer) {
    if (auto* interactive = as<InteractiveObject>(&object))
        interactive->setMouseEnabled(takesPointer);
    if (auto* container = as<DisplayObjectContainer>(&object))
        container->setMouseChildren(takesPointer);
}

void HUDViewBase::hideInstruction(const std::shared_ptr<DisplayObject>& instruction, bool fade) {
    // A fade ends at alpha 0 but leaves the object visible, while the other way hides it at once
    // and leaves its alpha alone.
    if (fade)
        fadeAlpha(instruction, 1, 0, _instructionsFadeDuration);
    else
        instruction->setVisible(false);
}

void HUDViewBase::fadeAlpha(const std::shared_ptr<DisplayObject>& target, double from, double to,
                            double duration) {
    prepareFade(target);
    // The search cannot fail, since prepareFade has just made sure of an entry for this target.
    const auto fade = *std::ranges::find(_fades, target, &kiv::AlphaTween::targetGraphic);
    // One that is running begins again from the new alpha.
    tweenManager()->remove(fade);
    fade->startAlpha = from;
    fade->endAlpha = to;
    fade->duration = duration;
    tweenManager()->add(fade);
}

void HUDViewBase::prepareFade(const std::shared_ptr<DisplayObject>& target) {
    // A second call for the same target adds no second tween, so two fades never fight over one
    // alpha.
    if (std::ranges::find(_fades, target, &kiv::AlphaTween::targetGraphic) == _fades.end())
        _fades.push_back(std::make_shared<kiv::AlphaTween>(target));
    // A view that is initialised again has a new manager.
    tweenManager()->reserve(_fades.size());
}

} // namespace tolva
