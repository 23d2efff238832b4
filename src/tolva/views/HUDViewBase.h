#pragma once

#include "kiv/game/views/MenuViewBase.h"
#include "kiv/ui/tweens/AlphaTween.h"
#include "tolva/Prelude.h"

namespace tolva {

/// What every heads-up display shows: the saving indicator and the instructions of the flood.
class HUDViewBase : public kiv::MenuViewBase {
public:
    DisplayObject& floodInstructions() const { return *_floodInstructions; }

    /// Also reads `instructionsFadeDuration`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;

    /// Plays the indicator once, from its start.
    void showSaving();
    virtual void hideInstructions(bool fade);

protected:
    explicit HUDViewBase(const Symbol& artwork);

    void initLayout() override;

    /// For the object and all that is inside it.
    static void setTakesPointer(DisplayObject& object, bool takesPointer);
    void hideInstruction(const std::shared_ptr<DisplayObject>& instruction, bool fade);
    /// Each target has one fade, made the first time, which takes the place of the one before.
    void fadeAlpha(const std::shared_ptr<DisplayObject>& target, double from, double to, double duration);
    /// Makes a target's fade ahead, so that the frame in which it begins allocates nothing.
    void prepareFade(const std::shared_ptr<DisplayObject>& target);

private:
    std::shared_ptr<MovieClip> _savingAnimation;
    std::shared_ptr<DisplayObject> _floodInstructions;
    double _instructionsFadeDuration = 0;
    std::vector<std::shared_ptr<kiv::AlphaTween>> _fades;
};

} // namespace tolva
