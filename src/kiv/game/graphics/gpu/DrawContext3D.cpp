#include "kiv/game/graphics/gpu/DrawContext3D.h"

#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/game/graphics/gpu/BackgroundDrawing.h"
#include "kiv/game/graphics/gpu/ColorPolygonRenderer.h"
#include "kiv/game/graphics/gpu/Drawing3DUtility.h"
#include "kiv/game/graphics/gpu/EarlyPictures.h"
#include "kiv/game/graphics/gpu/GraphicPolygonRenderer.h"
#include "kiv/game/graphics/gpu/RepeatingSpriteRenderer.h"
#include "kiv/game/graphics/gpu/SpriteBatch.h"
#include "kiv/game/graphics/gpu/SpriteRenderer.h"
#include "kiv/game/graphics/gpu/SpriteSheetRenderer.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Raster.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuSurface.h"

#include <chrono>

namespace kiv {
namespace {

constexpr std::array<std::uint16_t, 6> QUAD_INDICES{0, 1, 2, 0, 2, 3};

/// How long each frame may spend getting ready for a coming scale, beside drawing itself.
constexpr double PREPARING_MILLISECONDS = 8;
/// The frames of a sheet's graphics added to that drawing at a time: each is posed from an instance of its
/// own, which takes time too.
constexpr std::size_t FRAMES_A_STEP = 16;
/// While everything is drawn at once: enough for the three largest pictures of a 720p window to be drawn
/// together, and less than all of them, which would go with the sheets' pictures and rasters.
constexpr std::size_t BYTES_IN_FLIGHT_AHEAD = 16 << 20;

Matrix3D projectionFor(double width, double height) {
    return Matrix3D().translate(-width / 2, -height / 2, 0).scale(2 / width, -2 / height, 1);
}

SpriteSheetLibrary sheetsAt(double scale) {
    const Value groups = ConfigurationManager::getValue({"graphics", "spriteSheets"});
    return groups.isNull() ? SpriteSheetLibrary()
                           : SpriteSheetLibrary(groups.as<SpriteSheetLibrary::Groups>(), scale);
}

} // namespace

/// What is in use, drawn at a coming scale on worker threads while the present one is still drawn from.
struct DrawContext3D::Preparation {
    /// Sheets are planned only when some are to be packed.
    Preparation(double scale, std::vector<std::string> tiled, std::vector<std::string> sheetIDs)
        : scale(scale), sheets(sheetIDs.empty() ? SpriteSheetLibrary() : sheetsAt(scale)),
          tiled(std::move(tiled)), sheetIDs(std::move(sheetIDs)) {}

    bool hasSteps() const { return nextTiled < tiled.size() || nextSheetID < sheetIDs.size(); }

    double scale;
    SpriteSheetLibrary sheets;
    DrawnPictures drawnAhead;
    /// Added to the drawing a few at a time, since posing the pictures takes time too.
    std::vector<std::string> tiled;
    std::vector<std::string> sheetIDs;
    std::size_t nextTiled = 0;
    std::size_t nextSheetID = 0;
    bool isReady = false;
    std::unique_ptr<BackgroundDrawing> drawing = std::make_unique<BackgroundDrawing>();
};

DrawContext3D::DrawContext3D(DisplayObject& view, int width, int height, double scale)
    : _width(width), _height(height), _scale(scale), _projection(projectionFor(width, height)) {
    if (!view.stage())
        throw Error("View not on stage");
    _surface = share(&view.stage()->gpuSurface());
}

DrawContext3D::~DrawContext3D() {
    dispose();
}

void DrawContext3D::initialize(const Value&) {
    const auto surface = _surface.lock();
    if (!surface)
        throw Error("No GPU surfaces are available");

    planSpriteSheets();
    surface->addEventListener(GpuSurface::CONTEXT_CREATED, this, &DrawContext3D::onContextCreated);
    if (surface->context())
        onContextCreated();
    else
        surface->requestContext();
}

void DrawContext3D::deinitialize() {
    if (const auto surface = _surface.lock())
        surface->removeEventListeners(this);
}

void DrawContext3D::dispose() {
    deinitialize();
    disposeResources();
    _stoppedDrawings.clear();
    _spriteSheets = {};
    _quadIndexBuffer = nullptr;
    _context = nullptr;
    _surface.reset();
}

void DrawContext3D::onContextCreated() {
    // A listener that is removed during a delivery still hears it.
    if (_surface.expired())
        return;

    const auto self = keepAlive();
    const bool recreated = _context != nullptr;
    disposeResources();
    initializeContext();
    if (recreated && _context)
        dispatchEvent(Event(Event::RESIZE));
}

void DrawContext3D::initializeContext() {
    _context = _surface.lock()->context();
    _context->configureBackBuffer(_width, _height);
    _quadIndexBuffer = _context->createIndexBuffer(QUAD_INDICES.size());
    _quadIndexBuffer->upload(QUAD_INDICES);
    _spriteBatch = std::make_unique<SpriteBatch>(*this);
    dispatchEvent(Event(Event::INIT));
}

void DrawContext3D::resize(int width, int height, double scale) {
    // The display tree's kept rasters of the old scale go, unless something holds them; those that a
    // preparation left are not asked for again either.
    if (scale != _scale)
        platform::releaseUnheldRasters();
    _unpreparableScale.reset();
    stopPreparing(std::exchange(_repair, nullptr));
    std::unique_ptr<Preparation> prepared = std::exchange(_preparation, nullptr);
    if (prepared && (prepared->scale != scale || !_context))
        stopPreparing(std::move(prepared));
    if (prepared) {
        try {
            finishPreparing(*prepared);
        } catch (...) {
            // Drawn again below as if nothing had been prepared, where a lasting fault shows.
            stopPreparing(std::move(prepared));
        }
    }
    // What is in use is drawn again at once, before anyone asks for it, unless it was drawn already; what
    // waits to be collected is not.
    const std::vector<std::string> tiled = prepared ? std::vector<std::string>() : tiledPicturesInUse();
    const std::vector<std::string> sheets =
        prepared ? std::vector<std::string>() : _spriteSheets.packedSheetIDs();
    _width = width;
    _height = height;
    _scale = scale;
    _projection = projectionFor(width, height);
    if (_context) {
        disposeResources();
        _spriteBatch = std::make_unique<SpriteBatch>(*this);
        _context->configureBackBuffer(width, height);
    }
    if (prepared) {
        _spriteSheets = std::move(prepared->sheets);
        _drawnAhead = std::move(prepared->drawnAhead);
    } else {
        planSpriteSheets();
        if (_context)
            drawAhead(tiled, sheets);
    }
    dispatchEvent(Event(Event::RESIZE));
    // What no one asked for again is not kept.
    _drawnAhead.clear();
}

bool DrawContext3D::prepareResize(double scale) {
    _framesUnasked = 0;
    // A resize to the same scale draws everything again too, so it is prepared like any other.
    if (!_context || !_context->hasGpu() || scale == _unpreparableScale) {
        stopPreparing(std::exchange(_preparation, nullptr));
        return true;
    }
    if (_preparation && _preparation->scale != scale)
        stopPreparing(std::exchange(_preparation, nullptr));
    if (!_preparation) {
        // The kept rasters of the present scale that no one holds make room for those of the coming one.
        if (scale != _scale)
            platform::releaseUnheldRasters();
        _preparation =
            std::make_unique<Preparation>(scale, tiledPicturesInUse(), _spriteSheets.packedSheetIDs());
    }
    try {
        prepare(*_preparation, PREPARING_MILLISECONDS);
    } catch (...) {
        // Told once; the resize then draws at once.
        stopPreparing(std::exchange(_preparation, nullptr));
        _unpreparableScale = scale;
        throw;
    }
    return _preparation->isReady;
}

void DrawContext3D::keepPreparing() {
    std::erase_if(_stoppedDrawings, [](const auto& drawing) { return drawing->isStopped(); });
    // A size that no longer comes, as when the window has gone back to the size of the stage.
    if (_preparation && ++_framesUnasked > 2) {
        std::vector<std::string> replaced;
        for (const auto& [id, picture] : _preparation->drawnAhead)
            replaced.push_back(id);
        stopPreparing(std::exchange(_preparation, nullptr));
        // The tiled pictures already shown at the other scale are drawn again at this one.
        if (!replaced.empty())
            _repair = std::make_unique<Preparation>(_scale, std::move(replaced), std::vector<std::string>());
    }
    if (_repair && _context) {
        try {
            prepare(*_repair, PREPARING_MILLISECONDS);
        } catch (...) {
            stopPreparing(std::exchange(_repair, nullptr));
            throw;
        }
        if (_repair->isReady)
            _repair = nullptr;
    }
}

void DrawContext3D::prepare(Preparation& preparation, double milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    addSteps(preparation, [&] { return elapsed() < milliseconds; });
    const bool allUsed = preparation.drawing->useDrawn(std::max(milliseconds - elapsed(), 0.0));
    preparation.isReady = allUsed && !preparation.hasSteps();
}

void DrawContext3D::finishPreparing(Preparation& preparation) {
    addSteps(preparation, [] { return true; });
    preparation.drawing->finish();
    preparation.isReady = true;
}

void DrawContext3D::addSteps(Preparation& preparation, const std::function<bool()>& hasTime) {
    DrawingBatch batch;
    while (preparation.hasSteps() && hasTime()) {
        if (preparation.nextTiled < preparation.tiled.size())
            addTiledPicture(batch, preparation.tiled[preparation.nextTiled++], preparation.scale,
                            preparation.drawnAhead, true);
        else if (preparation.sheets.packAhead(*_context, preparation.sheetIDs[preparation.nextSheetID], batch,
                                              FRAMES_A_STEP))
            ++preparation.nextSheetID;
    }
    preparation.drawing->add(batch);
}

void DrawContext3D::stopPreparing(std::unique_ptr<Preparation> preparation) {
    // Its workers finish what they draw on their own time, rather than stall the frame that waits for them.
    if (preparation) {
        preparation->drawing->stop();
        _stoppedDrawings.push_back(std::move(preparation->drawing));
    }
}

std::vector<std::string> DrawContext3D::tiledPicturesInUse() const {
    std::vector<std::string> tiled;
    for (const auto& [id, entry] : _renderers) {
        if (entry.referenceCount > 0 && as<RepeatingSpriteRenderer>(entry.renderer.get()))
            tiled.push_back(id);
    }
    return tiled;
}

void DrawContext3D::addTiledPicture(DrawingBatch& batch, const std::string& id, double scale,
                                    DrawnPictures& drawn, bool replacesInUse, EarlyPictures::Taken* early) {
    if (auto job = RepeatingSpriteRenderer::drawingOf(*_context, TextureUtility::requireGraphic(id), scale)) {
        if (const auto bitmap = early ? early->bitmapFor(id, *job) : nullptr) {
            drawn.emplace(id, RepeatingSpriteRenderer::upload(*_context, *bitmap));
            return;
        }
        // Each goes to the GPU as soon as it is drawn, so that main memory holds few of them at once.
        batch.add(std::move(*job), [this, &drawn, id, replacesInUse](const BitmapData& bitmap) {
            const auto& picture =
                drawn.emplace(id, RepeatingSpriteRenderer::upload(*_context, bitmap)).first->second;
            // Drawn for a coming scale, it is shown at once in place of the old one, which then goes; so the
            // two are not held at the same time, and the picture does not change at the resize.
            const auto found = _renderers.find(id);
            if (replacesInUse && found != _renderers.end())
                if (auto* tiles = as<RepeatingSpriteRenderer>(found->second.renderer.get()))
                    tiles->replacePicture(picture);
        });
    }
}

void DrawContext3D::prepareRenderers(const std::vector<std::string>& tiledPictures,
                                     const std::vector<std::string>& sheetIDs) {
    std::vector<std::string> missing;
    for (const std::string& id : tiledPictures) {
        if (!_renderers.contains(id) && !_drawnAhead.contains(id) &&
            std::ranges::find(missing, id) == missing.end())
            missing.push_back(id);
    }
    drawAhead(missing, sheetIDs);
}

void DrawContext3D::drawAhead(const std::vector<std::string>& tiledPictures,
                              const std::vector<std::string>& sheetIDs) {
    if (!_context || !_context->hasGpu())
        return;
    // An error leaves the sheets begun here without some of their pictures.
    std::vector<std::string> begun;
    try {
        // The tiled pictures, the largest, are drawn while the sheets' pictures are posed, and after each
        // step a picture that is drawn goes to the GPU. Often all is there already, and then no thread is
        // started.
        BackgroundDrawing drawing(BYTES_IN_FLIGHT_AHEAD);
        DrawingBatch batch;
        const auto draw = [&] {
            drawing.add(batch);
            drawing.useDrawn(0);
        };
        // A picture drawn early goes to the GPU first, and its bitmap is freed before the workers fill their
        // room; one drawn for another size is dropped here.
        EarlyPictures::Taken early = tiledPictures.empty() ? EarlyPictures::Taken() : EarlyPictures::take();
        for (const std::string& id : tiledPictures)
            addTiledPicture(batch, id, _scale, _drawnAhead, false, &early);
        early = {};
        draw();
        for (const std::string& id : sheetIDs) {
            if (!_spriteSheets.isPacked(id))
                begun.push_back(id);
            while (!_spriteSheets.packAhead(*_context, id, batch, FRAMES_A_STEP))
                draw();
            draw();
        }
        drawing.finish();
    } catch (...) {
        for (const std::string& id : begun)
            _spriteSheets.disposeSheetOf(id);
        _spriteSheets.garbageCollect();
        _drawnAhead.clear();
        throw;
    }
}

void DrawContext3D::planSpriteSheets() {
    _spriteSheets = sheetsAt(_scale);
}

void DrawContext3D::disposeResources() {
    // What was drawn ahead belongs to this context.
    stopPreparing(std::exchange(_preparation, nullptr));
    stopPreparing(std::exchange(_repair, nullptr));
    setShader(nullptr);
    _spriteBatch = nullptr;
    for (const auto& [id, entry] : std::exchange(_renderers, {}))
        entry.renderer->dispose();
    _shaders.clear();
    _spriteSheets.disposeSpriteSheets();
    _drawnAhead.clear();
    _framesAhead.clear();
}

void DrawContext3D::beginDraw(const Matrix& viewMatrix) {
    keepPreparing();
    context()->clear();
    _spriteBatch->clear();
    _renderTransform = Drawing3DUtility::matrixTo3D(viewMatrix).then(_projection);
}

void DrawContext3D::endDraw() {
    spriteBatch().render();
    _context->present();
}

void DrawContext3D::drawNextFrameOnScreen() {
    if (_context)
        _context->drawNextFrameOnScreen();
}

bool DrawContext3D::showsOnScreen() const {
    return _context && _context->showsOnScreen();
}

std::shared_ptr<IRenderer> DrawContext3D::getRenderer(const std::string& id) {
    const auto found = _renderers.find(id);
    if (found == _renderers.end())
        return nullptr;

    RendererEntry& entry = found->second;
    if (++entry.referenceCount == 1 && entry.usesSheet)
        _spriteSheets.retainSpriteData(id);
    return entry.renderer;
}

void DrawContext3D::releaseRenderer(const std::string& id, const IRenderer& renderer) {
    const auto found = _renderers.find(id);
    if (found == _renderers.end())
        return;

    RendererEntry& entry = found->second;
    if (entry.renderer.get() != &renderer || entry.referenceCount == 0 || --entry.referenceCount > 0)
        return;
    if (entry.usesSheet)
        _spriteSheets.releaseSpriteData(id);
    if (_autoDisposeResources)
        garbageCollect();
}

void DrawContext3D::offerDrawnFrames(const std::string& id, TextureUtility::DrawnFrames frames) {
    if (!_renderers.contains(id))
        _framesAhead.insert_or_assign(id, std::move(frames));
}

void DrawContext3D::garbageCollect() {
    const auto isUnused = [](const auto& item) { return item.second.referenceCount == 0; };
    // Renderers go first: they draw from the sheets, and disposing them gives back their shaders.
    for (const auto& item : _renderers)
        if (isUnused(item))
            item.second.renderer->dispose();
    std::erase_if(_renderers, isUnused);
    _drawnAhead.clear();
    _framesAhead.clear();
    _spriteSheets.garbageCollect();
    std::erase_if(_shaders, isUnused);
}

template <class Contract, class Create>
RendererHandle<Contract> DrawContext3D::acquire(const std::string& id, Create create) {
    const auto registered = getRenderer(id);
    std::shared_ptr<Contract> renderer = registered ? as<Contract>(registered) : create();
    if (!renderer) {
        releaseRenderer(id, *registered);
        throw Error("Renderer is registered as another kind: " + id);
    }
    const auto entry = _renderers.find(id);
    // A renderer that was made without being registered is no one else's, and goes with its handle.
    if (entry == _renderers.end())
        return RendererHandle<Contract>(std::move(renderer));
    return {std::move(renderer), share(this), entry->second.id};
}

RendererHandle<ISpriteRenderer> DrawContext3D::acquireSpriteRenderer(const std::string& id) {
    return acquire<ISpriteRenderer>(id, [&] { return createSpriteRenderer(id); });
}

RendererHandle<IAnimationRenderer> DrawContext3D::acquireAnimationRenderer(const std::string& id) {
    return acquire<IAnimationRenderer>(id, [&] { return createAnimationRenderer(id); });
}

RendererHandle<IRepeatingSpriteRenderer>
DrawContext3D::acquireRepeatingSpriteRenderer(const std::string& id) {
    return acquire<IRepeatingSpriteRenderer>(id, [&] { return createTiledRenderer(id); });
}

RendererHandle<IGraphicPolygonRenderer> DrawContext3D::acquireGraphicPolygonRenderer(const std::string& id) {
    return acquire<IGraphicPolygonRenderer>(id, [&] { return createGraphicPolygonRenderer(id); });
}

template <class Create>
auto DrawContext3D::createRenderer(const std::string& id, bool usesSheet, Create create) {
    if (id.empty())
        return create();
    if (_renderers.contains(id))
        throw Error("Renderer is already registered: " + id);

    try {
        auto renderer = create();
        _renderers.emplace(id,
                           RendererEntry{renderer, usesSheet, 1, std::make_shared<const std::string>(id)});
        return renderer;
    } catch (const TextureSizeError& error) {
        throw Error(std::string(error.what()) + ": " + id);
    }
}

std::shared_ptr<ISpriteRenderer> DrawContext3D::createSpriteRenderer(const std::string& id) {
    return createRenderer(id, true, [&] {
        if (auto sprite = _spriteSheets.getSpriteData(*context(), id))
            return std::make_shared<SpriteRenderer>(*this, std::move(*sprite), false);
        return SpriteRenderer::createFromDisplayObject(*this, *TextureUtility::requireGraphic(id), _scale);
    });
}

std::shared_ptr<IAnimationRenderer> DrawContext3D::createAnimationRenderer(const std::string& id) {
    return createRenderer(id, true, [&] {
        const auto drawn = _framesAhead.extract(id);
        if (auto animation = _spriteSheets.getAnimationData(*context(), id))
            return std::make_shared<SpriteSheetRenderer>(*this, std::move(*animation));
        if (drawn && drawn.mapped().scale == _scale)
            return std::make_shared<SpriteSheetRenderer>(
                *this, TextureUtility::uploadFrames(*context(), drawn.mapped()));
        return SpriteSheetRenderer::createFromClip(*this, *TextureUtility::requireGraphic(id), _scale);
    });
}

std::shared_ptr<IGraphicPolygonRenderer> DrawContext3D::createGraphicPolygonRenderer(const std::string& id) {
    return createRenderer(id, true, [&] {
        if (auto sprite = _spriteSheets.getSpriteData(*context(), id))
            return std::make_shared<GraphicPolygonRenderer>(*this, std::move(*sprite));
        return GraphicPolygonRenderer::createFromDisplayObject(*this, *TextureUtility::requireGraphic(id),
                                                               _scale);
    });
}

std::shared_ptr<ISpriteRenderer> DrawContext3D::createSpriteRendererWithGraphic(DisplayObject& graphic,
                                                                                const std::string& id) {
    return createRenderer(id, false,
                          [&] { return SpriteRenderer::createFromDisplayObject(*this, graphic, _scale); });
}

std::shared_ptr<ISpriteRenderer>
DrawContext3D::createSpriteRendererWithData(const BitmapData& bitmap, Point offset, const std::string& id) {
    return createRenderer(
        id, false, [&] { return SpriteRenderer::createFromBitmapData(*this, bitmap, offset, _scale); });
}

std::shared_ptr<IAnimationRenderer> DrawContext3D::createAnimationRendererWithGraphic(MovieClip& clip,
                                                                                      const std::string& id) {
    return createRenderer(id, false,
                          [&] { return SpriteSheetRenderer::createFromClip(*this, clip, _scale); });
}

std::shared_ptr<IAnimationRenderer>
DrawContext3D::createAnimationRendererWithData(std::span<const std::shared_ptr<BitmapData>> bitmaps,
                                               std::span<const Point> offsets, const std::string& id) {
    return createRenderer(id, false, [&] {
        return SpriteSheetRenderer::createFromBitmapData(*this, bitmaps, offsets, _scale);
    });
}

std::shared_ptr<IRepeatingSpriteRenderer>
DrawContext3D::createRepeatingSpriteRenderer(DisplayObject& graphic, const std::string& id) {
    return createRenderer(
        id, false, [&] { return RepeatingSpriteRenderer::createFromDisplayObject(*this, graphic, _scale); });
}

std::shared_ptr<IRepeatingSpriteRenderer> DrawContext3D::createTiledRenderer(const std::string& id) {
    const auto picture = TextureUtility::requireGraphic(id);
    // Taken out, so that the picture drawn ahead is used once.
    const auto drawn = _drawnAhead.extract(id);
    return createRenderer(id, false, [&] {
        return RepeatingSpriteRenderer::createFromDisplayObject(*this, *picture, _scale,
                                                                drawn ? &drawn.mapped() : nullptr);
    });
}

std::shared_ptr<IColorPolygonRenderer> DrawContext3D::createColorPolygonRenderer(const std::string& id) {
    return createRenderer(id, false, [&] { return std::make_shared<ColorPolygonRenderer>(*this); });
}

void DrawContext3D::requireReady() const {
    if (!_context)
        throw Error("Draw context is not ready");
}

const std::shared_ptr<GpuContext>& DrawContext3D::context() const {
    requireReady();
    return _context;
}

SpriteBatch& DrawContext3D::spriteBatch() const {
    requireReady();
    return *_spriteBatch;
}

const IndexBuffer& DrawContext3D::quadIndexBuffer() const {
    requireReady();
    return *_quadIndexBuffer;
}

std::shared_ptr<VertexBuffer> DrawContext3D::createQuadTextureVertexBuffer(float width, float height, float u,
                                                                           float v) const {
    const float vertices[] = {width, 0, u, 0, 0, 0, 0, 0, 0, height, 0, v, width, height, u, v};
    auto buffer = context()->createVertexBuffer(4, 4);
    buffer->upload(vertices);
    return buffer;
}

std::shared_ptr<Shader> DrawContext3D::getShader(const Type* shaderType) {
    const auto found = _shaders.find(shaderType);
    if (found == _shaders.end())
        return nullptr;
    ++found->second.referenceCount;
    return found->second.shader;
}

void DrawContext3D::addShader(std::shared_ptr<Shader> shader, const Type* shaderType) {
    // Renderers are made when a level loads or an object comes, where compiling does not stall play.
    shader->prepare(*context());
    _shaders.insert_or_assign(shaderType, ShaderEntry{std::move(shader)});
}

void DrawContext3D::releaseShader(const Type* shaderType, const Shader& shader) {
    const auto found = _shaders.find(shaderType);
    if (found == _shaders.end() || found->second.shader.get() != &shader || found->second.referenceCount == 0)
        return;
    if (--found->second.referenceCount == 0 && _autoDisposeResources)
        _shaders.erase(found);
}

void DrawContext3D::setShader(const std::shared_ptr<Shader>& shader) {
    if (shader == _currentShader)
        return;
    if (_currentShader)
        _currentShader->unbind(*context());
    _currentShader = shader;
}

GpuContext& DrawContext3D::bindShader(const std::shared_ptr<Shader>& shader, const VertexBuffer& vertices) {
    setShader(shader);
    shader->bind(*context(), vertices);
    return *_context;
}

void DrawContext3D::drawTriangles(const IndexBuffer& indices, int triangleCount) {
    _context->drawTriangles(indices, 0, triangleCount);
    _currentShader->unbind(*_context);
}

} // namespace kiv
