/*
 * Works out where the picture lies for the current view port, widens that to the view on each
 * repeating axis, and hands the bounds and a tile offset to a repeating sprite renderer.
 * `addOpaqueRows` and `draw` share this geometry, so the rows reported to other layers match those
 * the renderer would paint. The first draw in view acquires the renderer; leaving the view, a
 * resize of the draw context or `deinitialize` lets it go. `configure` must precede `initialize`,
 * which looks the picture up by its configured ID.
 */
#include "kiv/game/backgrounds/ParallaxBackground.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "platform/display/DisplayObject.h"

namespace kiv {

Rectangle ParallaxBackground::pictureBounds(const Rectangle& viewPort) const {
    // With offset 0 and parallax 0.25, a view port at x 400 puts the picture at 100, which is 300
    // left of the view's corner.
    return {_offset.x + (viewPort.x - _offset.x) * _parallax.x,
            _offset.y + (viewPort.y - _offset.y) * _parallax.y, _graphicSize.x, _graphicSize.y};
}

void ParallaxBackground::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("graphicResourceID");
    _offset = configuration.get("offset", Point{});
    _parallax = configuration.get("parallax", Point{});
    _repeatX = configuration.get("repeatX", false);
    _repeatY = configuration.get("repeatY", false);
}

void ParallaxBackground::initialize(const Value&) {
    const auto picture = TextureUtility::requireGraphic(_graphicID);
    // Kept here because `pictureBounds` needs the size before any renderer has been acquired.
    _graphicSize = {picture->width(), picture->height()};
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this,
                                                  &ParallaxBackground::onDrawContextResize);
}

void ParallaxBackground::deinitialize() {
    if (sceneGraph())
        sceneGraph()->drawContext()->removeEventListeners(this);
    _renderer.reset();
}

void ParallaxBackground::draw(DrawContext3D&, const Matrix& parentMatrix,
                              const OptionalColorTransform& parentColorTransform) {
    const Rectangle& viewPort = sceneGraph()->camera()->viewPort();
    const Rectangle picture = pictureBounds(viewPort);
    if (!isInView(picture, viewPort)) {
        _renderer.reset();
        return;
    }
    if (!_renderer)
        initRenderer();

    const auto [covered, tileOffset] = coverage(picture, viewPort);
    const RowSpan painted = _renderer->rowsInBounds(covered, tileOffset).painted;
    // Clipping to the view and its margin spares the rows of a tall picture that lie off screen.
    const RowSpan rows = hiddenRows().uncoveredPartOf(
        painted.intersection({viewPort.top() - VIEW_MARGIN, viewPort.bottom() + VIEW_MARGIN}));
    _renderer->renderRowsInBounds(covered, tileOffset, rows, parentMatrix, parentColorTransform);
}

void ParallaxBackground::addOpaqueRows(CoveredRows& rows) const {
    // Without a renderer the opaque rows are not known yet, and a picture that does not repeat
    // sideways may leave the view's sides open.
    if (!_renderer || !_repeatX)
        return;
    const Rectangle& viewPort = sceneGraph()->camera()->viewPort();
    const Rectangle picture = pictureBounds(viewPort);
    if (!isInView(picture, viewPort))
        return;
    const auto [covered, tileOffset] = coverage(picture, viewPort);
    rows.add(_renderer->rowsInBounds(covered, tileOffset).opaque);
}

auto ParallaxBackground::coverage(const Rectangle& picture, const Rectangle& viewPort) const -> Coverage {
    Coverage coverage{picture, {}};
    // A little beyond the view's sides, whose edges the view matrix rounds to whole units.
    if (_repeatX) {
        coverage.bounds.x = viewPort.x - VIEW_MARGIN;
        coverage.bounds.width = viewPort.width + 2 * VIEW_MARGIN;
        // The remainder keeps its sign. A picture at x 100 that is 64 wide, with bounds from 399,
        // gives fmod(-299, 64) = -43, so a tile starts 43 units left of the corner.
        coverage.tileOffset.x = std::fmod(picture.x - coverage.bounds.x, picture.width);
    }
    if (_repeatY) {
        coverage.bounds.y = viewPort.y - VIEW_MARGIN;
        coverage.bounds.height = viewPort.height + 2 * VIEW_MARGIN;
        coverage.tileOffset.y = std::fmod(picture.y - coverage.bounds.y, picture.height);
    }
    return coverage;
}

bool ParallaxBackground::isInView(const Rectangle& picture, const Rectangle& viewPort) const {
    const bool reachesX = picture.left() <= viewPort.right() && picture.right() >= viewPort.left();
    const bool reachesY = picture.top() <= viewPort.bottom() && picture.bottom() >= viewPort.top();
    // An empty picture is never in view. As callers check this before `coverage`, its `fmod` never
    // divides by a zero size.
    return !picture.isEmpty() && (_repeatX || reachesX) && (_repeatY || reachesY);
}

void ParallaxBackground::initRenderer() {
    _renderer = sceneGraph()->drawContext()->acquireRepeatingSpriteRenderer(_graphicID);
}

void ParallaxBackground::onDrawContextResize() {
    _renderer.reset();
}

} // namespace kiv
