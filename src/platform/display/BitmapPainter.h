#pragma once

#include "platform/display/Canvas.h"
#include "platform/display/Painter.h"

#include <optional>
#include <vector>

namespace platform {

/// Draws display objects into a bitmap. The frames of a clip are composed from one raster of each part;
/// once those are kept, composing a frame allocates nothing.
class BitmapPainter final : public Painter {
public:
    using Rasters = std::vector<std::shared_ptr<const BitmapData>>;

    explicit BitmapPainter(BitmapData& target, bool keepsRasters = true);

    void draw(const DisplayObject& object, const Matrix& matrix, const ColorTransform& color);
    /// The kept rasters that `draw` would compose the object from, made now and drawn nowhere. Parts
    /// outside any bitmap count too.
    static Rasters prepare(const DisplayObject& object, const Matrix& matrix);

protected:
    Rectangle viewport() const override { return _viewport; }
    void paintDrawing(const Drawing& drawing, const State& state) override;

private:
    explicit BitmapPainter(Rasters& prepared);

    /// A drawing under a colour transform is painted into a layer first, which is recoloured and blended.
    void paintThroughLayer(const Drawing& drawing, const State& state);
    /// The layer's place in the target's pixels.
    Rectangle layerArea(const Drawing& drawing, const State& state) const;
    static State inLayer(const State& state, const Rectangle& area);
    /// Made when something is painted by cairo, which allocates.
    Canvas& canvas();

    /// Null while preparing.
    BitmapData* _target;
    Rectangle _viewport;
    std::optional<Canvas> _canvas;
    bool _keepsRasters;
    /// Null while drawing.
    Rasters* _prepared = nullptr;
};

} // namespace platform
