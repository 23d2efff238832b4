#include "tolva/controllers/EndCreditsController.h"

#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/display/RasterPreparation.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tolva/models/IGameModel.h"
#include "tolva/views/EndCreditsView.h"

#include <malloc.h>
#include <utility>

namespace tolva {

namespace {

/// Depth first; null when there is none.
TextField* findTextField(DisplayObject& object) {
    if (const auto* container = as<DisplayObjectContainer>(&object)) {
        for (const auto& child : container->children()) {
            if (TextField* field = findTextField(*child))
                return field;
        }
    }
    return as<TextField>(&object);
}

/// What the credits show on their first page: all that is in them.
std::vector<std::shared_ptr<const DisplayObject>> shownOn(const EndCreditsView& view) {
    return {view.children().begin(), view.children().end()};
}

} // namespace

struct EndCreditsController::FirstPage {
    explicit FirstPage(const Stage& stage)
        : view(std::make_shared<EndCreditsView>()), maxSide(stage.maxRasterSide()),
          page(shownOn(*view), maxSide) {}

    /// Begins to draw the page for the stage's present size.
    void start(const Stage& stage) {
        // As the view will be put on the stage: its layer there leaves it in place.
        view->resize(stage.stageWidth(), stage.stageHeight());
        placement = view->matrix();
        preparer.prepare(page, placement);
        started = true;
    }

    /// Another copy of the view, whose drawings and their rasters are those of the one that opens.
    std::shared_ptr<EndCreditsView> view;
    int maxSide;
    Matrix placement;
    platform::RasterPreparation page;
    /// Goes before the page that it works on. Its thread is made with the copy, since making a thread
    /// allocates and the win's frame must not; it waits idle until then, and goes with the copy.
    platform::RasterPreparer preparer;
    /// Until then the copy holds no rasters, and may wait for any number of levels.
    bool started = false;
};

auto EndCreditsController::firstPageAhead() -> std::unique_ptr<FirstPage>& {
    static std::unique_ptr<FirstPage> page;
    return page;
}

void EndCreditsController::readyFirstPage(const Stage& stage) {
    if (!firstPageAhead())
        firstPageAhead() = std::make_unique<FirstPage>(stage);
}

void EndCreditsController::prepareFirstPage(const Stage& stage) {
    auto& ahead = firstPageAhead();
    if (!ahead || ahead->started || ahead->maxSide != stage.maxRasterSide())
        ahead = std::make_unique<FirstPage>(stage);
    ahead->start(stage);
}

void EndCreditsController::forgetFirstPage() {
    // Drawn or not, the copy and its thread belong to the level that made it, and never outlive the game.
    const bool started = firstPageAhead() && firstPageAhead()->started;
    firstPageAhead() = nullptr;
    // As when the credits stop.
    if (started)
        malloc_trim(0);
}

EndCreditsController::EndCreditsController(std::string id, std::shared_ptr<DisplayObject> view)
    : Controller(std::move(id), std::move(view)), _view(as<EndCreditsView>(this->view())) {}

EndCreditsController::~EndCreditsController() {
    stopPreparing();
}

void EndCreditsController::configure(const Value& configuration) {
    Controller::configure(configuration);
    _creditsSpeed = configuration.get<int>("creditsSpeed");
    _floodModeEndText = configuration.get<std::string>("floodModeEndText");
}

void EndCreditsController::initialize(const Value& state) {
    Controller::initialize(state);
    _floodModeEndTextChanged = false;
    stopPreparing();
    const int maxSide = _view->stage()->maxRasterSide();
    for (int frame = 0; frame <= _view->totalFrames(); ++frame) {
        const auto arriving = _view->arrivingOn(frame);
        _pages.push_back(arriving.empty() ? nullptr
                                          : std::make_unique<platform::RasterPreparation>(arriving, maxSide));
    }
    _preparer = std::make_unique<platform::RasterPreparer>();
    auto ahead =
        firstPageAhead() && firstPageAhead()->started ? std::exchange(firstPageAhead(), nullptr) : nullptr;
    if (ahead && ahead->placement == _view->concatenatedMatrix() && ahead->maxSide == maxSide) {
        _firstPage = std::move(ahead);
    } else if (_pages.size() > 1) {
        // Not drawn ahead: the first page is on show already, and is drawn in the next frame, which waits.
        _pages[1] = std::make_unique<platform::RasterPreparation>(shownOn(*_view), maxSide);
        _preparer->prepare(*_pages[1], _view->concatenatedMatrix());
    }
    _view->addEventListener(Event::ENTER_FRAME, this, &EndCreditsController::onEnterFrame);
}

void EndCreditsController::deinitialize() {
    _view->removeEventListeners(this);
    stopPreparing();
    Controller::deinitialize();
}

void EndCreditsController::dispose() {
    stopPreparing();
    if (const auto view = std::exchange(_view, nullptr))
        view->removeEventListeners(this);
    Controller::dispose();
}

void EndCreditsController::onEnterFrame() {
    if (_view->numChildren() == 0)
        endPage();
    else if (_childrenFound)
        scrollPage();
    else
        beginPage();
}

void EndCreditsController::beginPage() {
    // Measuring the page would wait for its preparation anyway.
    waitForPreparation();
    _childrenFound = true;
    _view->stop();
    movePage(EndCreditsView::DESIGN_HEIGHT - _view->getBounds(nullptr).top());
    prepareNextPage();
}

void EndCreditsController::scrollPage() {
    if (isOnLastFrame() && !std::exchange(_floodModeEndTextChanged, true))
        writeFloodModeEndText();
    movePage(-_creditsSpeed / _view->stage()->frameRate());
    if (_view->getBounds(nullptr).bottom() < 0)
        endPage();
}

void EndCreditsController::endPage() {
    _childrenFound = false;
    if (isOnLastFrame()) {
        kiv::ViewManager::removeView(view());
        return;
    }
    // The timeline brings the next page in the next frame, before this hears of it, and puts it on the stage,
    // which it must not be while its drawing reads it.
    waitForPreparation();
    _view->play();
}

void EndCreditsController::waitForPreparation() {
    if (_preparer)
        _preparer->wait();
    if (_firstPage)
        _firstPage->preparer.wait();
}

void EndCreditsController::movePage(double distance) {
    for (const auto& child : _view->children())
        child->setY(child->y() + distance);
}

void EndCreditsController::writeFloodModeEndText() {
    TextField* field = findTextField(*_view);
    if (field && kiv::ModelManager::getModel<IGameModel>()->currentGame()->isFlood())
        field->setText(_floodModeEndText);
}

void EndCreditsController::prepareNextPage() {
    const auto frame = static_cast<std::size_t>(_view->currentFrame());
    if (!_preparer || frame >= _pages.size())
        return;
    // The page before this one has gone, and what it shows now has been drawn from its rasters.
    if (frame > 1) {
        _pages[frame - 1].reset();
        // Its copy of the view goes with the credits, since taking a view apart allocates.
        if (_firstPage)
            _firstPageView = std::exchange(_firstPage, nullptr)->view;
    }
    // A frame without a page may come between two pages.
    for (std::size_t next = frame + 1; next < _pages.size(); ++next) {
        if (_pages[next]) {
            _preparer->prepare(*_pages[next], _view->concatenatedMatrix());
            break;
        }
    }
}

void EndCreditsController::stopPreparing() {
    const bool prepared = std::exchange(_preparer, nullptr) != nullptr;
    _pages.clear();
    _firstPage.reset();
    _firstPageView.reset();
    // The drawing thread allocated from an arena of its own, which keeps what the drawing freed. Trimmed
    // from here, once that thread is gone, as the worker pool does.
    if (prepared)
        malloc_trim(0);
}

bool EndCreditsController::isOnLastFrame() const {
    return _view->currentFrame() == _view->totalFrames();
}

} // namespace tolva
