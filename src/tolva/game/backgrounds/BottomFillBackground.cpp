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
    if (_fillColors.empty())
        throw Error("A bottom fill needs a colour");
}

void BottomFillBackground::initialize(const Value&) {
    createRenderer();
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this, &BottomFillBackground::createRenderer);
}

void BottomFillBackground::deinitialize() {
    sceneGraph()->drawContext()->removeEventListeners(this);
    _polygonRenderer.reset();
    _backgrounds.clear();
}

void BottomFillBackground::draw(kiv::DrawContext3D&, const Matrix& parentMatrix,
                                const kiv::OptionalColorTransform& parentColorTransform) {
    if (_backgrounds.empty())
        findBackgrounds();

    const Rectangle& view = sceneGraph()->camera()->viewPort();
    double edge = _backgrounds.front()->pictureBounds(view).bottom();
    if (edge >= view.bottom())
        return;

    _polygonRenderer->clear();
    for (std::size_t layer = 1; layer < _backgrounds.size() && edge < view.bottom(); ++layer) {
        const double nextEdge = _backgrounds[layer]->pictureBounds(view).bottom();
        if (edge < nextEdge && nextEdge > view.top())
            addBand(view, edge, nextEdge, _fillColors[std::min(layer, _fillColors.size()) - 1]);
        edge = nextEdge;
    }
    if (edge < view.bottom())
        addBand(view, edge, view.bottom(), _fillColors.back());
    _polygonRenderer->render(parentMatrix, parentColorTransform);
}

void BottomFillBackground::createRenderer() {
    _polygonRenderer = kiv::RendererHandle(sceneGraph()->drawContext()->createColorPolygonRenderer());
    _polygonRenderer->setFillAlpha(1);
}

void BottomFillBackground::findBackgrounds() {
    bool following = false;
    for (const auto& background : sceneGraph()->backgrounds()) {
        if (const auto parallax = as<kiv::ParallaxBackground>(background); parallax && following)
            _backgrounds.push_back(parallax);
        following = following || background.get() == this;
    }
    if (_backgrounds.empty())
        throw Error("No parallax background follows the bottom fill");
}

void BottomFillBackground::addBand(const Rectangle& view, double top, double bottom, unsigned color) {
    const Point corners[] = {{view.left(), top - OVERLAP},
                             {view.right(), top - OVERLAP},
                             {view.right(), bottom},
                             {view.left(), bottom}};
    _polygonRenderer->setFillColor(color);
    _polygonRenderer->addPolygon(corners);
}

} // namespace tolva
