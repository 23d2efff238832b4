/*
 * Moves two edge chains under drift and flare, holds their points within limits, and fills the
 * outline between them with a pattern. The chains live in world space while the limits and the
 * outline are in her own, so points are converted on the way in and out. Drawing rebuilds the
 * outline, which stays readable until deactivation empties it. Activation needs the graphic before
 * it can measure the pattern, and the chains before it can draw.
 */
#include "tolva/game/objectBehaviors/player/PlayerDressGraphicBehavior.h"

#include "kiv/game/graphics/GraphicPolygonGraphic.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {
namespace {

/// The part of its hanging depth below which a point of the edge always stays.
constexpr double MIN_HANG = 0.5;

} // namespace

void PlayerDressGraphicBehavior::configure(const Value& configuration) {
    DrapeBehaviorBase::configure(configuration);
    _vertexCount = configuration.get<int>("vertexCount");
    _vertexDistance = configuration.get<int>("vertexDistance");
    _vertexOffsetX = configuration.get<double>("vertexOffsetX");
    _leftOrigin = configuration.get<Point>("leftOrigin");
    _rightOrigin = configuration.get<Point>("rightOrigin");
}

void PlayerDressGraphicBehavior::activate(const Value& state) {
    DrapeBehaviorBase::activate(state);
    setGraphic(requireGraphic<kiv::GraphicPolygonGraphic>(*gameObject(), graphicID()));

    for (const Side side : SIDES) {
        const Point step{outward(side) * _vertexOffsetX, static_cast<double>(_vertexDistance)};
        addChain({gameObject()->position() + origin(side), step, _vertexCount});
    }
    const Rectangle& pattern = _graphic->getFillGraphicBounds();
    // The mirror of a pattern from x to x + width begins at -x - width. With x -10 and width 30
    // the start moves from -10 to -20, a shift of -10.
    _leftGraphicOffsetX = -pattern.width - 2 * pattern.x;
    drawVertices();
}

void PlayerDressGraphicBehavior::deactivate() {
    setGraphic(nullptr);
    _outline.clear();
    DrapeBehaviorBase::deactivate();
}

void PlayerDressGraphicBehavior::update(double frameTime) {
    for (const Side side : SIDES)
        updateVertices(side, frameTime);
    if (_graphic)
        drawVertices();
}

Point PlayerDressGraphicBehavior::hemPoint(Side side) const {
    // One link below the lowest point at rest: with 4 points 10 apart, that point hangs 30 deep
    // and the hem 40.
    return bodyPosition() + origin(side) + Point{0, static_cast<double>(_vertexDistance * _vertexCount)};
}

void PlayerDressGraphicBehavior::updateVertices(Side side, double frameTime) {
    // Drawn anew for each side, so the two edges do not flutter alike.
    const Point push = drift(frameTime);
    const Point flare{outward(side) * _vertexOffsetX, 0};
    edge(side).follow(toWorld(bodyPosition() + origin(side)), [&](int index, Point anchor, Point point) {
        const Point tethered = Chain::tether(anchor, point + push + flare * index, _vertexDistance);
        // The limits come after the tether and win over it, so a link can end up longer than
        // `_vertexDistance`. The next point is tethered to the corrected place.
        return toWorld(keptInShape(side, index, toLocal(tethered)));
    });
}

Point PlayerDressGraphicBehavior::keptInShape(Side side, int index, Point local) const {
    // At index 3, with an offset of 2 and a distance of 10, the left edge stays at least 6 outward
    // of its origin and 15 below it.
    const Point limit =
        origin(side) + Point{outward(side) * _vertexOffsetX, _vertexDistance * MIN_HANG} * index;
    return {side == Side::Left ? std::min(local.x, limit.x) : std::max(local.x, limit.x),
            std::max(local.y, limit.y)};
}

void PlayerDressGraphicBehavior::drawVertices() {
    // The graphic fills a polygon as a strip from both ends of the list, which in this order joins each
    // edge to the other and so copes with an outline that is not convex.
    _outline.clear();
    for (int index = 0; index < _vertexCount; ++index)
        _outline.push_back(toLocal(edge(Side::Left)[index]));
    for (const Side side : SIDES)
        _outline.push_back(hemPoint(side));
    for (int index = _vertexCount - 1; index >= 0; --index)
        _outline.push_back(toLocal(edge(Side::Right)[index]));

    _graphic->setFillGraphicPosition(bodyPosition() +
                                     Point{lookDirectionX() < 0 ? _leftGraphicOffsetX : 0, 0});
    _graphic->clear();
    _graphic->addPolygon(_outline);
}

void PlayerDressGraphicBehavior::setGraphic(std::shared_ptr<kiv::GraphicPolygonGraphic> graphic) {
    if (_graphic)
        _graphic->removeEventListeners(this);
    _graphic = std::move(graphic);
    if (_graphic)
        _graphic->addEventListener(Event::RESIZE, this, &PlayerDressGraphicBehavior::drawVertices);
}

void PlayerDressGraphicBehavior::onSkinUpdated() {
    setGraphic(gameObject()->getGraphicByID<kiv::GraphicPolygonGraphic>(graphicID()));
}

} // namespace tolva
