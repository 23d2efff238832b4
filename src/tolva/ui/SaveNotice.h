#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/storage/SaveTrouble.h"
#include "tolva/Prelude.h"

namespace platform {
class Application;
} // namespace platform

namespace tolva {

/// A small plate, clear of the controls, that says, over play, the pause screen and the menu alike, that
/// nothing is being saved and what to do. It is hidden while saving works, so that it draws nothing then, and
/// it takes no pointer, so that whatever lies beneath it is still played.
class SaveNotice final : public Sprite {
public:
    static constexpr const char* NAME = "saveNotice";

    SaveNotice();

    /// Shows what stands in the way of saving now, and follows it for as long as the notice lives.
    void follow(Application& application);

    const Sprite& plate() const { return *_plate; }
    const TextField& headline() const { return *_headline; }
    const TextField& advice() const { return *_advice; }

private:
    void onTroubleChanged();
    void onStageResize();
    void show(const std::optional<SaveTrouble>& trouble);
    /// Scales it as the menus are, and sets it at the foot of the stage.
    void layOut();
    /// Where the middle of the plate's foot stands on a stage of this size, in the units of the design, so
    /// that it covers none of the controls of the menus, the pause screen or play.
    Point footOnStage(double width, double height) const;

    Application* _application = nullptr;
    std::shared_ptr<Sprite> _plate;
    std::shared_ptr<TextField> _headline;
    std::shared_ptr<TextField> _advice;
    /// Of the plate, in the units of the design.
    double _width = 0;
    double _height = 0;
};

} // namespace tolva
