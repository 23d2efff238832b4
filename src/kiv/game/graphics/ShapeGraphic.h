#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace platform {
class Graphics;
class Shape;
} // namespace platform

namespace kiv {

/// Vector figures that its owner draws. They are rasterised on every draw, at the draw context's scale.
class ShapeGraphic : public GraphicBase, public virtual IConfigurable {
public:
    /// Key: `cache`, the shape's `cacheAsBitmap`.
    void configure(const Value& configuration) override;
    /// Begins with an empty shape.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    /// An error while the graphic is not initialised.
    Graphics& graphics();

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    void onDrawContextResize() override;

private:
    void prepareBitmap(Point pixelSize);

    bool _cache = false;
    std::shared_ptr<Shape> _shape;
    /// It grows with the shape and never shrinks.
    std::shared_ptr<BitmapData> _bitmap;
    RendererHandle<ISpriteRenderer> _renderer;
};

} // namespace kiv
