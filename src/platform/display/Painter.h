#pragma once

#include "platform/geometry/ColorTransform.h"
#include "platform/geometry/Matrix.h"

namespace platform {

class DisplayObject;
class Drawing;

/// Walks a display tree from back to front, and hands each drawing in view to its subclass.
class Painter {
public:
    virtual ~Painter() = default;

protected:
    /// How an object appears on the target.
    struct State {
        Matrix matrix;
        ColorTransform color;
        /// It will be wanted at other angles, scales or fractions of a pixel.
        bool moving = false;
    };

    /// The object's own matrix, colour transform and visibility are taken to be in `state`.
    void paint(const DisplayObject& object, const State& state);

    /// The target, in its pixels.
    virtual Rectangle viewport() const = 0;
    virtual void paintDrawing(const Drawing& drawing, const State& state) = 0;

private:
    void paintContent(const DisplayObject& object, const State& state);
    void paintFiltered(const DisplayObject& object, const State& state);
};

} // namespace platform
