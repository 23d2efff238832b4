/*
 * Draws a tiled picture whose opacity is looked up from the view's top edge. The update sets the
 * alpha and lets go of the renderer at zero; the draw fetches one again when it is needed, so a
 * resize only has to drop it.
 */
#include "tolva/game/backgrounds/FadingBackground.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/LevelSceneGraph.h"

namespace tolva {

void FadingBackground::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("graphicResourceID");
    _offset = configuration.get("offset", Point{});
    _alphaValues = HeightTable(configuration["alphaValues"], "alpha");
}

void FadingBackground::initialize(const Value&) {
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this,
                                                  &FadingBackground::onDrawContextResize);
}

void FadingBackground::deinitialize() {
    // Disposal comes through here too, possibly when there is no scene graph, so the pointer is
    // checked first.
    if (sceneGraph())
        sceneGraph()->drawContext()->removeEventListeners(this);
    _renderer.reset();
}

void FadingBackground::update(double) {
    _alpha = _alphaValues.interpolatedAt(sceneGraph()->camera()->viewPort().top());
    if (_alpha <= 0)
        _renderer.reset();
}

void FadingBackground::draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix,
                            const kiv::OptionalColorTransform&) {
    if (_alpha <= 0)
        return;
    // Not in the update, because a paused level is drawn again after a resize without one.
    if (!_renderer)
        _renderer = drawContext.acquireRepeatingSpriteRenderer(_graphicID);
    // Only the rows that nothing opaque covers are drawn, which saves painting pixels that would
    // be hidden.
    const Rectangle& view = sceneGraph()->camera()->viewPort();
    _renderer->renderRowsInBounds(view, _offset, hiddenRows().uncoveredPartOf({view.top(), view.bottom()}),
                                  parentMatrix, ColorTransform{.alphaMultiplier = _alpha});
}

} // namespace tolva
