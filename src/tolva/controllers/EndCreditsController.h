#pragma once

#include "kiv/mvc/Controller.h"
#include "tolva/Prelude.h"

namespace tolva {

class EndCreditsView;

/// Scrolls the pages of the end credits up the screen one after another, and then removes them.
class EndCreditsController final : public kiv::Controller {
public:
    EndCreditsController(std::string id, std::shared_ptr<DisplayObject> view);

    /// Keys: `creditsSpeed`, in design pixels a second, and `floodModeEndText`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void dispose() override;

private:
    void onEnterFrame();
    void beginPage();
    void scrollPage();
    void endPage();
    void movePage(double distance);
    void writeFloodModeEndText();
    bool isOnLastFrame() const;

    std::shared_ptr<EndCreditsView> _view;
    int _creditsSpeed = 0;
    std::string _floodModeEndText;
    /// Whether a page is scrolling.
    bool _childrenFound = false;
    bool _floodModeEndTextChanged = false;
};

} // namespace tolva
