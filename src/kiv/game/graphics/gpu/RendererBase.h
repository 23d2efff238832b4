#pragma once

#include "kiv/game/graphics/renderers/IRenderer.h"

namespace platform {
struct Matrix3D;
}

namespace kiv {

class DrawContext3D;

/// The base of the GPU renderers. Once disposed, a renderer draws nothing.
class RendererBase : public virtual IRenderer {
public:
    explicit RendererBase(DrawContext3D* context) : _context(context) {}
    RendererBase(const RendererBase&) = delete;

    /// Null after `dispose`.
    DrawContext3D* context() const { return _context; }

    void render(const Matrix&, const OptionalColorTransform& = {},
                std::string_view = NORMAL_BLEND_MODE) override {}
    Rectangle getRenderBounds(const Matrix&) const override { return {}; }
    void dispose() override { _context = nullptr; }

protected:
    /// The box around a mapped rectangle; quick when the matrix only moves it.
    static Rectangle mapBounds(const Rectangle& bounds, const Matrix& matrix);
    /// `matrix` followed by the frame's camera and projection.
    Matrix3D toClipSpace(const Matrix& matrix) const;

private:
    DrawContext3D* _context;
};

} // namespace kiv
