#pragma once

#include "kiv/game/graphics/renderers/IPolygonRenderer.h"

namespace kiv {

/// Fills and outlines polygons. Each property holds for the polygons added after it was set.
/// Colours are 0xRRGGBB, and an alpha of 0 leaves the fill or the outline out.
class IColorPolygonRenderer : public virtual IPolygonRenderer {
public:
    virtual unsigned fillColor() const = 0;
    virtual double fillAlpha() const = 0;
    virtual unsigned lineColor() const = 0;
    virtual double lineAlpha() const = 0;
    virtual double lineThickness() const = 0;

    virtual void setFillColor(unsigned color) = 0;
    virtual void setFillAlpha(double alpha) = 0;
    virtual void setLineColor(unsigned color) = 0;
    virtual void setLineAlpha(double alpha) = 0;
    virtual void setLineThickness(double thickness) = 0;
};

} // namespace kiv
