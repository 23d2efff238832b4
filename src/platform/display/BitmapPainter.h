#pragma once

#include "platform/display/Canvas.h"
#include "platform/display/Painter.h"

#include <optional>

namespace platform {

/// Draws display objects into a bitmap. The frames of a clip are composed from one raster of each part;
/// once those are kept, composing a frame allocates nothing.
class BitmapPainter final : public Painter {
public:
    explicit BitmapPainter(BitmapData& target, bool keepsRasters = true);

    void draw(const DisplayObject& object, const Matrix& matrix, const ColorTransform& color);

protected:
    Rectangle viewport() const override { return _viewport; }
    void paintDrawing(const Drawing& drawing, const State& state) override;

private:
    void paintThroughLayer(const Drawing& drawing, const State& state);
    /// Made when something is painted by cairo, which allocates.
    Canvas& canvas();

    BitmapData& _target;
    Rectangle _viewport;
    std::optional<Canvas> _canvas;
    bool _keepsRasters;
};

} // namespace platform
