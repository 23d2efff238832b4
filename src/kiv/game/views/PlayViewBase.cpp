/*
 * Ties the life and size of a draw context to a view on the stage. The context is created at the
 * stage's current size and scale, its ready event is passed on as the view's own, and later stage
 * sizes are first prepared for and then applied. Calls into the context can lead back into this
 * view, so several methods hold a local shared pointer to keep the context alive until they
 * return.
 */
#include "kiv/game/views/PlayViewBase.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "platform/display/Stage.h"
#include "platform/system/Application.h"

#include <utility>

namespace kiv {

// Removes this view's listeners and leaves the member null, which is what makes `deinitialize()`
// and `dispose()` pass over the context afterwards.
std::shared_ptr<DrawContext3D> PlayViewBase::takeDrawContext() {
    if (_drawContext)
        _drawContext->removeEventListeners(this);
    return std::exchange(_drawContext, nullptr);
}

void PlayViewBase::initialize(const Value& state) {
    if (!stage())
        throw Error("View not on stage");

    View::initialize(state);
    // Listening comes first, because a ready context may run the level, and even end this view, at once.
    stage()->addEventListener(Event::RESIZE, this, &PlayViewBase::fitDrawContextToStage);
    stage()->addEventListener(StageSizeEvent::COMING, this, &PlayViewBase::prepareDrawContext);
    initDrawContext(state);
}

void PlayViewBase::deinitialize() {
    if (stage()) {
        stage()->removeEventListener(Event::RESIZE, this, &PlayViewBase::fitDrawContextToStage);
        stage()->removeEventListener(StageSizeEvent::COMING, this, &PlayViewBase::prepareDrawContext);
    }
    if (_drawContext) {
        _drawContext->removeEventListener(Event::INIT, this, &PlayViewBase::onDrawContextInitialized);
        // The context is shut down but stays in the member; `dispose()` is what lets go of it.
        _drawContext->deinitialize();
    }
    View::deinitialize();
}

void PlayViewBase::dispose() {
    if (const auto drawContext = takeDrawContext())
        drawContext->dispose();
}

void PlayViewBase::initDrawContext(const Value& state) {
    // The local copy matters because `initialize()` may send `Event::INIT` at once, and a handler
    // may then take or drop `_drawContext`. For the same reason the listener is added before that
    // call.
    const auto drawContext = _drawContext = std::make_shared<DrawContext3D>(
        *this, stage()->stageWidth(), stage()->stageHeight(), scaleForStage());
    drawContext->addEventListener(Event::INIT, this, &PlayViewBase::onDrawContextInitialized);
    drawContext->initialize(state);
}

double PlayViewBase::getDrawContextScale(double contentWidth, double stageWidth, double contentHeight,
                                         double stageHeight) const {
    return contentFit(contentWidth, stageWidth, contentHeight, stageHeight);
}

double PlayViewBase::contentFit(double contentWidth, double stageWidth, double contentHeight,
                                double stageHeight) {
    // Content of 800 by 600 on a stage of 1200 by 750 gives the smaller of 1.5 and 1.25, so 1.25.
    return std::min(stageWidth / contentWidth, stageHeight / contentHeight);
}

// Creation, preparation and resizing all get their scale through here, so an override of
// `getDrawContextScale()` affects them alike.
double PlayViewBase::scaleFor(double stageWidth, double stageHeight) const {
    return getDrawContextScale(Application::CONTENT_WIDTH, stageWidth, Application::CONTENT_HEIGHT,
                               stageHeight);
}

double PlayViewBase::scaleForStage() const {
    return scaleFor(stage()->stageWidth(), stage()->stageHeight());
}

void PlayViewBase::onDrawContextInitialized() {
    if (!_drawContext)
        return;
    // Stops listening before passing the event on, so a repeated ready event from the context is
    // not sent twice.
    _drawContext->removeEventListener(Event::INIT, this, &PlayViewBase::onDrawContextInitialized);
    dispatchEvent(Event(Event::INIT));
}

void PlayViewBase::prepareDrawContext(StageSizeEvent& event) {
    // Uses the coming size from the event, since the stage still has its old one. When the context
    // reports that it is not ready, the change is cancelled; without a context it goes ahead.
    if (const auto drawContext = _drawContext;
        drawContext && !drawContext->prepareResize(scaleFor(event.width, event.height)))
        event.preventDefault();
}

void PlayViewBase::fitDrawContextToStage() {
    if (const auto drawContext = _drawContext; drawContext && stage())
        drawContext->resize(stage()->stageWidth(), stage()->stageHeight(), scaleForStage());
}

} // namespace kiv
