#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// Polygons filled with a picture. Its owner adds them, and again when it sends `Event::RESIZE`.
/// Graphics with the same picture share one list of polygons.
class GraphicPolygonGraphic : public GraphicBase, public virtual IConfigurable {
public:
    /// Keys: `fillGraphic` (a resource ID), `fillGraphicPosition`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    /// How far the picture is moved under the polygons.
    Point fillGraphicPosition() const { return _fillGraphicPosition; }
    void setFillGraphicPosition(Point position) { _fillGraphicPosition = position; }
    /// The picture's bounds in its own space, known once the graphic is initialised.
    const Rectangle& getFillGraphicBounds() const { return _fillGraphicBounds; }

    void addPolygon(std::span<const Point> points, bool closed = true);
    void clear();

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    void onDrawContextResize() override;

private:
    void acquireRenderer();

    std::string _fillGraphic;
    Point _fillGraphicPosition;
    Rectangle _fillGraphicBounds;
    RendererHandle<IGraphicPolygonRenderer> _renderer;
};

} // namespace kiv
