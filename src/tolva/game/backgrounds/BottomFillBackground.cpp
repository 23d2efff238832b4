/*
 * Fills the gaps under parallax pictures with coloured bands, computed afresh from the camera's
 * view whenever they are needed. Both `draw` and `addOpaqueRows` go through `forEachBand`, so what
 * is reported as opaque follows from the same bands that are painted. The list of pictures is
 * filled at the first draw, and until then no band is reported. The renderer belongs to the draw
 * context and is made anew after each resize.
 */
#include "tolva/game/backgrounds/BottomFillBackground.h"

#include "kiv/game/backgrounds/ParallaxBackground.h"
#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/LevelSceneGraph.h"

namespace tolva {
namespace {

/// How far a band reaches up behind its picture.
constexpr double OVERLAP = 2;

} // namespace

void BottomFillBackground::configure(const Value& configuration) {
    _fillColors = configuration.get<std::vector<unsigned>>("fillColors");
    // `forEachBand` takes the last colour and indexes the list without a check, so it needs at
    // least one entry.
    if (_fillColors.empty())
        throw Error("A bottom fill needs a colour");
}

void BottomFillBackground::initialize(const Value&) {
    createRenderer();
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this, &BottomFillBackground::createRenderer);
}

void BottomFillBackground::deinitialize() {
    // The listener goes first, so that no resize can create a renderer again after the reset.
    // Clearing the list makes the next first draw search anew.
    sceneGraph()->drawContext()->removeEventListeners(this);
    _polygonRenderer.reset();
    _backgrounds.clear();
}

void BottomFillBackground::draw(kiv::DrawContext3D&, const Matrix& parentMatrix,
                                const kiv::OptionalColorTransform& parentColorTransform) {
    if (_backgrounds.empty())
        findBackgrounds();

    _polygonRenderer->clear();
    bool any = false;
    forEachBand([&](const kiv::RowSpan& band, unsigned color) {
        const Rectangle& view = sceneGraph()->camera()->viewPort();
        // A little beyond the view, whose corner the view matrix rounds to whole units.
        const double left = view.left() - VIEW_MARGIN;
        const double right = view.right() + VIEW_MARGIN;
        const Point corners[] = {
            {left, band.top}, {right, band.top}, {right, band.bottom}, {left, band.bottom}};
        _polygonRenderer->setFillColor(color);
        _polygonRenderer->addPolygon(corners);
        any = true;
    });
    if (any)
        _polygonRenderer->render(parentMatrix, parentColorTransform);
}

// Reports slightly less than is painted: a picture that ends at 300 gets a band from 298, but its
// rows count only from 298 plus the margin. A row claimed but not filled would leave a gap.
void BottomFillBackground::addOpaqueRows(kiv::CoveredRows& rows) const {
    // The edges of a band may fall on either side of a row.
    forEachBand([&](const kiv::RowSpan& band, unsigned) { rows.add({band.top + VIEW_MARGIN, band.bottom}); });
}

// With picture bottoms at 100, 250 and 400 and a view from 0 to 500, the bands run from 98 to 250,
// from 248 to 400, and from 398 to just past 500. They take the first, the second and the last
// colour. If there are too few colours, the last one is repeated.
template <class Visit>
void BottomFillBackground::forEachBand(Visit visit) const {
    if (_backgrounds.empty())
        return;
    const Rectangle& view = sceneGraph()->camera()->viewPort();
    double edge = _backgrounds.front()->pictureBounds(view).bottom();
    if (edge >= view.bottom())
        return;

    for (std::size_t layer = 1; layer < _backgrounds.size() && edge < view.bottom(); ++layer) {
        const double nextEdge = _backgrounds[layer]->pictureBounds(view).bottom();
        // There is no band if the next picture ends no lower than this one, or if the band would
        // lie wholly above the view.
        if (edge < nextEdge && nextEdge > view.top())
            visit(kiv::RowSpan{edge - OVERLAP, nextEdge},
                  _fillColors[std::min(layer, _fillColors.size()) - 1]);
        // Moves on even when no band was shown, so that the next band hangs from its own picture.
        edge = nextEdge;
    }
    if (edge < view.bottom())
        visit(kiv::RowSpan{edge - OVERLAP, view.bottom() + VIEW_MARGIN}, _fillColors.back());
}

void BottomFillBackground::createRenderer() {
    _polygonRenderer = kiv::RendererHandle(sceneGraph()->drawContext()->createColorPolygonRenderer());
    _polygonRenderer->setFillAlpha(1);
    // At initialisation the list is still empty, and `findBackgrounds` makes the room later; after
    // a resize it has to happen here.
    if (!_backgrounds.empty())
        makeRoomForAllBands();
}

void BottomFillBackground::makeRoomForAllBands() {
    // The view may show a band under each picture and one below them all. Growing the renderer's buffers
    // for them now keeps the frame in which the ground first comes into view from allocating.
    const Point corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t band = 0; band <= _backgrounds.size(); ++band)
        _polygonRenderer->addPolygon(corners);
    _polygonRenderer->clear();
}

void BottomFillBackground::findBackgrounds() {
    bool following = false;
    for (const auto& background : sceneGraph()->backgrounds()) {
        // The flag is still unset when the loop meets this background, so only later ones are
        // taken. They keep the level's order, on which the bands depend.
        if (const auto parallax = as<kiv::ParallaxBackground>(background); parallax && following)
            _backgrounds.push_back(parallax);
        following = following || background.get() == this;
    }
    if (_backgrounds.empty())
        throw Error("No parallax background follows the bottom fill");
    makeRoomForAllBands();
}

} // namespace tolva
