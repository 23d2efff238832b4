#pragma once

#include "kiv/IDisposable.h"
#include "kiv/IInitializable.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// The GPU draw context of the play screen. It must be owned by a `shared_ptr`.
class DrawContext3D final : public IDrawContext, public virtual IInitializable, public virtual IDisposable {
public:
    /// `view` must be on the stage. No GPU resources are taken yet.
    DrawContext3D(DisplayObject& view, int width, int height, double scale);
    ~DrawContext3D() override;

    /// `Event::INIT` follows when the GPU is ready, which may be inside this call.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void dispose() override;

    int width() const override { return _width; }
    int height() const override { return _height; }
    double scale() const override { return _scale; }
    void resize(int width, int height, double scale) override;
    void attachToContainer(DisplayObject&) override {}

    void beginDraw(const Matrix& viewMatrix) override;
    void endDraw() override;

    // The shared renderer of a resource, made when it is not registered yet.
    RendererHandle<ISpriteRenderer> acquireSpriteRenderer(const std::string& id);
    RendererHandle<IAnimationRenderer> acquireAnimationRenderer(const std::string& id);
    RendererHandle<IRepeatingSpriteRenderer> acquireRepeatingSpriteRenderer(const std::string& id);
    RendererHandle<IGraphicPolygonRenderer> acquireGraphicPolygonRenderer(const std::string& id);

    std::shared_ptr<IRenderer> getRenderer(const std::string& id) override;
    void releaseRenderer(const std::string& id, const IRenderer& renderer) override;
    void garbageCollect() override;

    std::shared_ptr<ISpriteRenderer> createSpriteRenderer(const std::string& id) override;
    std::shared_ptr<ISpriteRenderer> createSpriteRendererWithGraphic(DisplayObject& graphic,
                                                                     const std::string& id = {}) override;
    std::shared_ptr<ISpriteRenderer> createSpriteRendererWithData(const BitmapData& bitmap, Point offset = {},
                                                                  const std::string& id = {}) override;
    std::shared_ptr<IAnimationRenderer> createAnimationRenderer(const std::string& id) override;
    std::shared_ptr<IAnimationRenderer>
    createAnimationRendererWithGraphic(MovieClip& clip, const std::string& id = {}) override;
    std::shared_ptr<IAnimationRenderer>
    createAnimationRendererWithData(std::span<const std::shared_ptr<BitmapData>> bitmaps,
                                    std::span<const Point> offsets, const std::string& id = {}) override;
    std::shared_ptr<IRepeatingSpriteRenderer>
    createRepeatingSpriteRenderer(DisplayObject& graphic, const std::string& id = {}) override;
    std::shared_ptr<IColorPolygonRenderer> createColorPolygonRenderer(const std::string& id = {}) override;
    std::shared_ptr<IGraphicPolygonRenderer> createGraphicPolygonRenderer(const std::string& id) override;

private:
    int _width;
    int _height;
    double _scale;
};

} // namespace kiv
