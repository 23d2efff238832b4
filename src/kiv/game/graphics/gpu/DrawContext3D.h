#pragma once

#include "kiv/IDisposable.h"
#include "kiv/IInitializable.h"
#include "kiv/game/graphics/RendererHandle.h"
#include "kiv/game/graphics/gpu/EarlyPictures.h"
#include "kiv/game/graphics/gpu/RepeatingSpriteRenderer.h"
#include "kiv/game/graphics/gpu/SpriteSheetLibrary.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "platform/gpu/Matrix3D.h"

#include <functional>

namespace platform {
class GpuSurface;
class IndexBuffer;
class Shader;
class VertexBuffer;
} // namespace platform

namespace kiv {

class BackgroundDrawing;
class SpriteBatch;

/// The GPU draw context of the play screen. It must be owned by a `shared_ptr`.
///
/// It packs the graphics listed under `graphics`, `spriteSheets` in the configuration into sprite sheets, and
/// recovers from a lost GPU context. It can be handed from one level to the next, which then takes back the
/// renderers that the first one released without rasterising anything.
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
    /// Takes what `prepareResize` drew for this scale, if anything, and finishes it first if need be.
    void resize(int width, int height, double scale) override;
    /// Gets ready for a resize to this scale, a little in each call: what is in use is drawn on worker
    /// threads and goes to the GPU while the present scale is still drawn from. True when ready; a call for
    /// another scale starts again.
    bool prepareResize(double scale);
    void attachToContainer(DisplayObject&) override {}

    void beginDraw(const Matrix& viewMatrix) override;
    void endDraw() override;
    /// Lets the next frame go straight into the screen's picture, which the next picture replaces: for a
    /// frame that another follows. Any other is kept, and stays up until the next.
    void drawNextFrameOnScreen();
    /// Whether the last frame went straight into the screen's picture, so that it will not stay up.
    bool showsOnScreen() const;

    // The shared renderer of a resource, made when it is not registered yet.
    RendererHandle<ISpriteRenderer> acquireSpriteRenderer(const std::string& id);
    RendererHandle<IAnimationRenderer> acquireAnimationRenderer(const std::string& id);
    RendererHandle<IRepeatingSpriteRenderer> acquireRepeatingSpriteRenderer(const std::string& id);
    RendererHandle<IGraphicPolygonRenderer> acquireGraphicPolygonRenderer(const std::string& id);
    /// Draws the tiled pictures that have no renderer yet, for `acquireRepeatingSpriteRenderer` to take, and
    /// packs the sprite sheets of the IDs that are not packed yet, all in one drawing on worker threads. It
    /// takes no references: what is not taken or retained goes at the next collection or resize.
    void prepareRenderers(const std::vector<std::string>& tiledPictures,
                          const std::vector<std::string>& sheetIDs);
    /// Frames of a resource drawn ahead, for the animation renderer made next for it to upload in place of
    /// drawing them. They are dropped when a renderer for it is registered already, or made at another
    /// scale, and at the next collection.
    void offerDrawnFrames(const std::string& id, TextureUtility::DrawnFrames frames);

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

    /// Whether resources are freed as soon as no one holds them, without waiting for `garbageCollect`.
    bool autoDisposeResources() const { return _autoDisposeResources; }
    void setAutoDisposeResources(bool autoDispose) { _autoDisposeResources = autoDispose; }

    const SpriteSheetLibrary& spriteSheets() const { return _spriteSheets; }
    /// Packs the sheet that a resource is planned into, if any, and keeps it until it is released. A resize
    /// ends the hold.
    void retainSpriteSheet(const std::string& id) { _spriteSheets.getSpriteData(*context(), id); }
    void releaseSpriteSheet(const std::string& id) { _spriteSheets.releaseSpriteData(id); }

    // The rest is for renderers. Before `Event::INIT` and after `dispose`, asking for GPU objects is an
    // error.

    /// Replaced after a loss.
    const std::shared_ptr<GpuContext>& context() const;
    SpriteBatch& spriteBatch() const;
    /// From pixels to clip space.
    const Matrix3D& projection() const { return _projection; }
    /// From world units to clip space, in the current frame.
    const Matrix3D& renderTransform() const { return _renderTransform; }

    /// The four vertices (x, y, u, v) of a rectangle at the origin, to be drawn with `quadIndexBuffer`.
    std::shared_ptr<VertexBuffer> createQuadTextureVertexBuffer(float width, float height, float u = 1,
                                                                float v = 1) const;
    const IndexBuffer& quadIndexBuffer() const;

    // Shaders are shared and counted by class, as renderers are by ID. `ShaderHandle` does the counting.
    std::shared_ptr<Shader> getShader(const Type* shaderType);
    void addShader(std::shared_ptr<Shader> shader, const Type* shaderType);
    void releaseShader(const Type* shaderType, const Shader& shader);

    const std::shared_ptr<Shader>& currentShader() const { return _currentShader; }
    /// Unbinds the current shader when it is another one.
    void setShader(const std::shared_ptr<Shader>& shader);
    /// Makes a shader current and binds it. The caller sets its constants on the GPU context returned.
    GpuContext& bindShader(const std::shared_ptr<Shader>& shader, const VertexBuffer& vertices);
    /// Draws with the bound shader, and then lets go of its vertices and texture.
    void drawTriangles(const IndexBuffer& indices, int triangleCount);

private:
    struct RendererEntry {
        std::shared_ptr<IRenderer> renderer;
        /// While it is held, the entry holds a reference on the sheet of its ID, if there is one.
        bool usesSheet = false;
        int referenceCount = 1;
        /// For the handles.
        std::shared_ptr<const std::string> id;
    };
    struct ShaderEntry {
        std::shared_ptr<Shader> shader;
        int referenceCount = 1;
    };

    using DrawnPictures = std::unordered_map<std::string, RepeatingSpriteRenderer::DrawnPicture>;
    struct Preparation;

    void onContextCreated();
    void initializeContext();
    void planSpriteSheets();
    /// Draws tiled pictures and packs the sheets of planned IDs on worker threads, all at once, for renderers
    /// to take when they are made. It returns when all is drawn.
    void drawAhead(const std::vector<std::string>& tiledPictures, const std::vector<std::string>& sheetIDs);
    /// `replacesInUse` for a coming scale: the picture then takes the place of the one in its renderer. One
    /// that `early` holds drawn for the same job is uploaded at once instead.
    void addTiledPicture(DrawingBatch& batch, const std::string& id, double scale, DrawnPictures& drawn,
                         bool replacesInUse, EarlyPictures::Taken* early = nullptr);
    std::vector<std::string> tiledPicturesInUse() const;
    /// Goes on with a preparation for at most this long.
    void prepare(Preparation& preparation, double milliseconds);
    /// Does what is left of it, and waits for it.
    void finishPreparing(Preparation& preparation);
    /// Poses pictures and adds them to its drawing while `hasTime` says so.
    void addSteps(Preparation& preparation, const std::function<bool()>& hasTime);
    void stopPreparing(std::unique_ptr<Preparation> preparation);
    /// Once a frame: gives up a preparation that is no longer asked for, and repairs what it changed.
    void keepPreparing();
    /// With the picture drawn ahead, if it was.
    std::shared_ptr<IRepeatingSpriteRenderer> createTiledRenderer(const std::string& id);
    void disposeResources();
    void requireReady() const;

    template <class Contract, class Create>
    RendererHandle<Contract> acquire(const std::string& id, Create create);
    template <class Create>
    auto createRenderer(const std::string& id, bool usesSheet, Create create);

    int _width;
    int _height;
    double _scale;
    bool _autoDisposeResources = false;
    Matrix3D _projection;
    Matrix3D _renderTransform;

    std::weak_ptr<GpuSurface> _surface;
    std::shared_ptr<GpuContext> _context;
    std::unique_ptr<SpriteBatch> _spriteBatch;
    std::shared_ptr<IndexBuffer> _quadIndexBuffer;
    std::shared_ptr<Shader> _currentShader;

    std::unordered_map<std::string, RendererEntry> _renderers;
    std::unordered_map<const Type*, ShaderEntry> _shaders;
    SpriteSheetLibrary _spriteSheets;
    /// Drawn for renderers not made yet: during a resize, or when a level asks for its pictures ahead.
    DrawnPictures _drawnAhead;
    std::unordered_map<std::string, TextureUtility::DrawnFrames> _framesAhead;
    /// For a coming resize.
    std::unique_ptr<Preparation> _preparation;
    int _framesUnasked = 0;
    /// A scale for which preparing failed, until the next resize.
    std::optional<double> _unpreparableScale;
    /// Draws again at the present scale the tiled pictures that a preparation given up had replaced.
    std::unique_ptr<Preparation> _repair;
    /// Given up, and kept until their workers are done.
    std::vector<std::unique_ptr<BackgroundDrawing>> _stoppedDrawings;
};

} // namespace kiv
