/*
 * Draws the level through a context that is either handed over in the state or made by the base
 * class. Both the drawing and the static query pass their fitted scale through scaleWithin, so the
 * same limits hold for each.
 */
#include "tolva/views/PlayView.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "platform/display/Stage.h"
#include "platform/system/Application.h"

namespace tolva {

namespace {

constexpr double REFERENCE_DOTS_PER_INCH = 96;

} // namespace

void PlayView::configure(const Value& configuration) {
    PlayViewBase::configure(configuration);
    _minAbsoluteScale = configuration.get<double>("minAbsoluteScale");
    _maxScale = configuration.get<double>("maxScale");
}

void PlayView::initialize(const Value& state) {
    PlayViewBase::initialize(state);
    setMouseEnabled(false);
    setMouseChildren(false);
}

void PlayView::initDrawContext(const Value& state) {
    const auto context = state.get<std::shared_ptr<kiv::DrawContext3D>>("drawContext", nullptr);
    // Without a context to adopt, the base does all the work and nothing below runs.
    if (!context)
        return PlayViewBase::initDrawContext(state);

    setDrawContext(context);
    context->attachToContainer(*this);
    // No view had the context during the fade, when the window may have changed.
    if (context->width() != stage()->stageWidth() || context->height() != stage()->stageHeight())
        fitDrawContextToStage();

    // The level loads in this event, and so takes back what it needs before the rest is freed.
    dispatchEvent(Event(Event::INIT));
    // Freeing before the event would throw away resources that the new level is about to use
    // again.
    context->garbageCollect();
    stage()->collectTextures();
}

namespace {

double scaleWithin(double fitted, double minAbsoluteScale, double maxScale) {
    const double density = Application::current().window().dotsPerInch() / REFERENCE_DOTS_PER_INCH;
    // The upper limit is applied last and so wins. At 192 dots per inch the density is 2, so a
    // fitted 0.5 with a minimum of 0.4 becomes 0.8, and a maximum of 0.7 would cut that to 0.7.
    return std::min(std::max(fitted, minAbsoluteScale * density), maxScale);
}

} // namespace

double PlayView::getDrawContextScale(double contentWidth, double stageWidth, double contentHeight,
                                     double stageHeight) const {
    return scaleWithin(
        PlayViewBase::getDrawContextScale(contentWidth, stageWidth, contentHeight, stageHeight),
        _minAbsoluteScale, _maxScale);
}

// Reads the limits from the configuration itself, so no view need exist.
double PlayView::scaleForConfiguration(const Value& configuration, double stageWidth, double stageHeight) {
    return scaleWithin(
        contentFit(Application::CONTENT_WIDTH, stageWidth, Application::CONTENT_HEIGHT, stageHeight),
        configuration.get<double>("minAbsoluteScale"), configuration.get<double>("maxScale"));
}

} // namespace tolva
