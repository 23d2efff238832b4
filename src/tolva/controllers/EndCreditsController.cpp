#include "tolva/controllers/EndCreditsController.h"

#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/display/RasterPreparation.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tolva/models/IGameModel.h"
#include "tolva/views/EndCreditsView.h"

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

} // namespace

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
    for (int frame = 0; frame <= _view->totalFrames(); ++frame) {
        const auto arriving = _view->arrivingOn(frame);
        _pages.push_back(arriving.empty() ? nullptr
                                          : std::make_unique<platform::RasterPreparation>(arriving));
    }
    _preparer = std::make_unique<platform::RasterPreparer>();
    // The first page is on show already, and is drawn in the next frame, which waits for it.
    if (_pages.size() > 1) {
        _pages[1] =
            std::make_unique<platform::RasterPreparation>(std::vector<std::shared_ptr<const DisplayObject>>(
                _view->children().begin(), _view->children().end()));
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
    if (_preparer)
        _preparer->wait();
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
    if (isOnLastFrame())
        kiv::ViewManager::removeView(view());
    else
        _view->play();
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
    if (frame > 1)
        _pages[frame - 1].reset();
    if (frame + 1 < _pages.size() && _pages[frame + 1])
        _preparer->prepare(*_pages[frame + 1], _view->concatenatedMatrix());
}

void EndCreditsController::stopPreparing() {
    _preparer.reset();
    _pages.clear();
}

bool EndCreditsController::isOnLastFrame() const {
    return _view->currentFrame() == _view->totalFrames();
}

} // namespace tolva
