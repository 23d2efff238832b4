#pragma once

#include "kiv/mvc/Controller.h"
#include "tolva/Prelude.h"

namespace platform {
class RasterPreparation;
class RasterPreparer;
class Stage;
} // namespace platform

namespace tolva {

class EndCreditsView;

/// Scrolls the pages of the end credits up the screen one after another, and then removes them.
class EndCreditsController final : public kiv::Controller {
public:
    EndCreditsController(std::string id, std::shared_ptr<DisplayObject> view);
    ~EndCreditsController() override;

    /// Keys: `creditsSpeed`, in design pixels a second, and `floodModeEndText`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void dispose() override;

    /// Makes the copy of the credits whose first page is drawn ahead, so that the win need not: in a frame
    /// that makes objects anyway, such as the level's first. It draws nothing yet, and is kept until a win
    /// or until `forgetFirstPage`.
    static void readyFirstPage(const platform::Stage& stage);
    /// Begins to draw the first page on a thread of its own long before the credits open, so that no frame
    /// waits for it then. The credits take it over if they open on a stage of the same size.
    static void prepareFirstPage(const platform::Stage& stage);
    /// Lets go of the copy that the credits did not take, drawn or not: when its level goes, and when the
    /// game shuts down.
    static void forgetFirstPage();

private:
    struct FirstPage;
    static std::unique_ptr<FirstPage>& firstPageAhead();

    void onEnterFrame();
    void beginPage();
    void scrollPage();
    void endPage();
    void movePage(double distance);
    void writeFloodModeEndText();
    bool isOnLastFrame() const;
    /// Drawing a page in the frame in which it comes would stall that frame, so each is drawn on another
    /// thread while the page before it scrolls.
    void prepareNextPage();
    /// Until the page that comes next has been drawn, which it has long been unless a page draws slowly.
    void waitForPreparation();
    void stopPreparing();

    std::shared_ptr<EndCreditsView> _view;
    int _creditsSpeed = 0;
    std::string _floodModeEndText;
    /// Whether a page is scrolling.
    bool _childrenFound = false;
    bool _floodModeEndTextChanged = false;
    /// The rasters of the pages that each frame brings, for as long as they may be asked for.
    std::vector<std::unique_ptr<platform::RasterPreparation>> _pages;
    /// Goes before the pages that it works on.
    std::unique_ptr<platform::RasterPreparer> _preparer;
    /// Drawn ahead of the credits, until the first page has gone.
    std::unique_ptr<FirstPage> _firstPage;
    std::shared_ptr<EndCreditsView> _firstPageView;
};

} // namespace tolva
