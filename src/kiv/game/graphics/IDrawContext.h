#pragma once

#include "kiv/game/graphics/renderers/IAnimationRenderer.h"
#include "kiv/game/graphics/renderers/IColorPolygonRenderer.h"
#include "kiv/game/graphics/renderers/IGraphicPolygonRenderer.h"
#include "kiv/game/graphics/renderers/IRepeatingSpriteRenderer.h"
#include "kiv/game/graphics/renderers/ISpriteRenderer.h"

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace kiv {

/// Begins and ends frames, and hands out renderers.
///
/// A renderer made under an ID is shared and counted, and stays registered at a count of 0 until
/// `garbageCollect`. One made without an ID is private: its holder disposes it. Both kinds are out of date
/// when the context sends `Event::RESIZE`. `Event::INIT` says that the GPU is ready, also after a loss.
class IDrawContext : public virtual EventDispatcher {
public:
    /// The size of the frame in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Pixels per world unit; pictures are rasterised at this scale.
    virtual double scale() const = 0;
    /// Disposes every shared renderer, whoever holds it, and sends `Event::RESIZE`.
    virtual void resize(int width, int height, double scale) = 0;
    /// Tells the context which view has taken it over.
    virtual void attachToContainer(DisplayObject& container) = 0;

    /// Clears the frame to black. `viewMatrix` maps world units to pixels.
    virtual void beginDraw(const Matrix& viewMatrix) = 0;
    virtual void endDraw() = 0;

    /// Takes a reference on the renderer registered under `id`; null when there is none.
    virtual std::shared_ptr<IRenderer> getRenderer(const std::string& id) = 0;
    /// Gives one reference back. Does nothing when `renderer` is no longer the one registered under `id`.
    virtual void releaseRenderer(const std::string& id, const IRenderer& renderer) = 0;
    /// Frees the renderers, sprite sheets and shaders that no one holds.
    virtual void garbageCollect() = 0;

    // A factory that is given an ID registers its renderer with one reference. Offsets are the top-left
    // corners of the bitmaps, in pixels at the context's scale.
    virtual std::shared_ptr<ISpriteRenderer> createSpriteRenderer(const std::string& id) = 0;
    virtual std::shared_ptr<ISpriteRenderer> createSpriteRendererWithGraphic(DisplayObject& graphic,
                                                                             const std::string& id = {}) = 0;
    virtual std::shared_ptr<ISpriteRenderer>
    createSpriteRendererWithData(const BitmapData& bitmap, Point offset = {}, const std::string& id = {}) = 0;
    virtual std::shared_ptr<IAnimationRenderer> createAnimationRenderer(const std::string& id) = 0;
    virtual std::shared_ptr<IAnimationRenderer>
    createAnimationRendererWithGraphic(MovieClip& clip, const std::string& id = {}) = 0;
    virtual std::shared_ptr<IAnimationRenderer>
    createAnimationRendererWithData(std::span<const std::shared_ptr<BitmapData>> bitmaps,
                                    std::span<const Point> offsets, const std::string& id = {}) = 0;
    virtual std::shared_ptr<IRepeatingSpriteRenderer>
    createRepeatingSpriteRenderer(DisplayObject& graphic, const std::string& id = {}) = 0;
    virtual std::shared_ptr<IColorPolygonRenderer> createColorPolygonRenderer(const std::string& id = {}) = 0;
    virtual std::shared_ptr<IGraphicPolygonRenderer> createGraphicPolygonRenderer(const std::string& id) = 0;
};

} // namespace kiv
