#pragma once

#include "platform/gpu/Buffers.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

#include <optional>
#include <utility>

namespace platform {

enum class BlendFactor { Zero, One, SourceAlpha, OneMinusSourceAlpha };

/// Draws triangles, into the window or into an offscreen frame. Clip space has y upward.
///
/// An offscreen context that is shown on a screen of its own size may draw straight into the screen's picture
/// (`drawOnto`, `drawNextFrameOnScreen`), since drawing into a frame of its own and copying that fills each
/// pixel twice. Such a picture is gone with the screen's next one, so it is for a drawer that draws again in
/// each frame; any other frame is kept, and stays up until the next.
///
/// Each context keeps its own settings, so the level and the display tree never disturb each other.
/// It does not keep the buffers and the texture that are set on it alive: they must last until the draw.
/// A lost context accepts every call and does nothing.
class GpuContext final {
public:
    enum class Target { Window, Offscreen };

    static constexpr int STREAM_COUNT = 8;

    GpuContext(std::shared_ptr<GpuDevice> device, Target target);
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;
    ~GpuContext();

    bool isLost() const;
    /// False when there is no GPU behind this context, so that pixels made for it would go nowhere.
    bool hasGpu() const;
    /// The longest side of a texture: at least 2048.
    int maxTextureSize() const;
    /// Whether a texture can be sampled with repeats even when its sides are not powers of two.
    bool repeatsAnySize() const;

    /// Takes effect with the next `clear`; until then the last frame stays up.
    void configureBackBuffer(int width, int height);
    /// Draws into this part of the window's back buffer only, until the next `configureBackBuffer`.
    void showWithin(const Rectangle& area) { _shownArea = area; }
    int backBufferWidth() const { return _width; }
    int backBufferHeight() const { return _height; }

    /// Begins a frame. The channels run from 0 to 1.
    void clear(double red = 0, double green = 0, double blue = 0, double alpha = 1);
    /// Begins a frame whose first draw covers all of it, which makes clearing it wasted work.
    void beginWithoutClearing();
    /// Ends a frame. A kept one is then shown until the next; one drawn onto the screen, in this picture.
    void present();
    /// The offscreen frame, with v = 0 at the bottom; null until one has been presented. A frame drawn onto
    /// the screen since then is not in it.
    const Texture* presentedFrame() const;

    /// For the frame to come: the screen whose picture this context draws into while its back buffer has
    /// the screen's size, which the screen's next picture will have. Null draws offscreen only.
    void drawOnto(GpuContext* screen, int width, int height);
    /// Lets the frame up to the next `present` go straight into the screen's picture, if it has the screen's
    /// size, for a drawer that draws the next frame too.
    void drawNextFrameOnScreen() { _mayDrawOnScreen = true; }
    /// Whether the frame presented last went onto the screen, so that the kept one is older.
    bool showsOnScreen() const { return _shownOnScreen; }
    /// For the screen: true once if the last frame presented since `drawOnto` is in its picture already.
    bool takeFrameOnScreen() { return std::exchange(_onScreenToShow, false); }
    /// What has been drawn, as rows of opaque 0xAARRGGBB pixels from the top. Slow.
    std::vector<std::uint32_t> readPixels();

    std::shared_ptr<VertexBuffer> createVertexBuffer(int vertexCount, int floatsPerVertex);
    std::shared_ptr<IndexBuffer> createIndexBuffer(int indexCount);
    std::shared_ptr<Texture> createTexture(int width, int height);

    /// `One` and `Zero` at first.
    void setBlendFactors(BlendFactor source, BlendFactor destination);
    /// Sets the one sampler; null clears it.
    void setTexture(const Texture* texture, TextureFilter filter = TextureFilter::Linear) {
        _texture = texture;
        _filter = filter;
    }
    /// Feeds a stream with `floats` floats of each vertex, from the float `offset` on; null clears it.
    void setVertexBufferAt(int stream, const VertexBuffer* buffer, int offset = 0, int floats = 4);
    void setConstant(int index, const Float4& value);
    /// Fills four registers.
    void setConstant(int firstIndex, const Matrix3D& matrix);

    /// Draws with the shader that was bound last.
    void drawTriangles(const IndexBuffer& indices, int firstIndex, int triangleCount);
    /// The draws since the last `clear`.
    int drawCalls() const { return _drawCalls; }

private:
    friend class Shader;

    struct Stream {
        const VertexBuffer* buffer = nullptr;
        int offset = 0;
        int floats = 0;
    };

    /// Whether there is a frame to draw.
    bool begin();
    bool drawsOnScreen() const;
    void resizeFrame();
    void selectTarget();
    bool selectStreams();
    bool selectTexture();
    void loadConstants();

    std::shared_ptr<GpuDevice> _device;
    Target _target;
    int _width = 1;
    int _height = 1;
    std::optional<Rectangle> _shownArea;
    std::shared_ptr<Texture> _frame;
    unsigned _framebuffer = 0;
    bool _presented = false;
    int _drawCalls = 0;

    GpuContext* _screen = nullptr;
    int _screenWidth = 0;
    int _screenHeight = 0;
    bool _onScreen = false;
    bool _mayDrawOnScreen = false;
    bool _shownOnScreen = false;
    bool _onScreenToShow = false;

    const GpuProgram* _program = nullptr;
    TextureWrap _wrap = TextureWrap::Clamp;
    const Texture* _texture = nullptr;
    TextureFilter _filter = TextureFilter::Linear;
    std::array<Stream, STREAM_COUNT> _streams;
    std::array<Float4, Shader::REGISTER_COUNT> _constants{};
    BlendFactor _sourceFactor = BlendFactor::One;
    BlendFactor _destinationFactor = BlendFactor::Zero;
};

} // namespace platform
