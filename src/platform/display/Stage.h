#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/input/InputRouter.h"

namespace platform {

class GpuContext;
class GpuPainter;
class GpuSurface;
class Window;

/// Sent on the stage before it takes a new size, where the main loop lets listeners hold the size back while
/// they get ready for it. Cancelling it keeps the present size for a frame more, in which it comes again.
class StageSizeEvent final : public Event {
public:
    static constexpr EventType<StageSizeEvent> COMING{"stageSizeComing"};

    StageSizeEvent(int width, int height)
        : Event(COMING, {.cancelable = true}), width(width), height(height) {}

    const int width;
    const int height;
};

/// The root of the display tree. It fills the window from the top-left corner and never scales: one unit
/// is one pixel. It sends `Event::RESIZE`; `Event::ACTIVATE` and `DEACTIVATE` go to it and to everything on
/// it.
class Stage final : public DisplayObjectContainer {
public:
    static constexpr double FRAME_RATE = 60;

    /// The window and the surface must outlive the stage.
    Stage(Window& window, GpuSurface& gpuSurface, int width, int height);
    ~Stage() override;

    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    double frameRate() const { return FRAME_RATE; }

    /// Full screen, pointer hiding, dots per inch and whether there is a touch screen.
    Window& window() const { return _window; }
    /// The one layer behind the display tree.
    GpuSurface& gpuSurface() const { return _gpuSurface; }

    /// Who has the keyboard focus, or null. Only code moves it, and an object loses it on leaving the stage.
    InteractiveObject* focus() const { return _focus; }
    /// An object that is not on this stage counts as null.
    void setFocus(InteractiveObject* object);
    void setFocus(std::nullptr_t) { setFocus(static_cast<InteractiveObject*>(nullptr)); }
    template <class T>
    void setFocus(const std::shared_ptr<T>& object) {
        setFocus(object.get());
    }

    TouchInputMode touchInputMode() const { return _touchInputMode; }
    void setTouchInputMode(TouchInputMode mode) { _touchInputMode = mode; }

    /// The object that would get a press at a point: the stage itself when there is no other.
    InteractiveObject& pointerTargetAt(Point point);

    // The rest is for the main loop.

    /// Takes the raw keys, pointer and fingers.
    InputRouter& input() { return _input; }
    /// Does nothing when the size is the same. A new size may be held back, by the listeners of
    /// `StageSizeEvent::COMING`, for as many calls in a row as `setMaxSizeWait` allows.
    void resize(int width, int height);
    /// None by default, so that a new size is taken at once.
    void setMaxSizeWait(int calls) { _maxSizeWait = calls; }
    /// Losing the application's focus also ends every press.
    void setActive(bool active);
    /// Moves the playing clips on, then sends `Event::ENTER_FRAME`.
    void advanceFrame();
    /// Blends the tree over what the context has drawn so far. It neither clears nor presents.
    void draw(GpuContext& context);
    /// How many textures the tree holds at present.
    std::size_t textureCount() const;
    /// The largest side of the rasters that the tree's drawings are painted from.
    int maxRasterSide() const;
    /// Frees the textures of what has not been shown since the collection before, at a moment when a stall
    /// does not matter. Without collections, only a surplus of unused textures is freed.
    void collectTextures();

private:
    friend class DisplayObject;
    friend class InputRouter;

    Window& _window;
    GpuSurface& _gpuSurface;
    int _width;
    int _height;
    int _maxSizeWait = 0;
    /// The calls in a row in which the coming size was held back.
    int _sizeWaited = 0;
    std::pair<int, int> _comingSize;
    InputRouter _input;
    std::unique_ptr<GpuPainter> _painter;
    InteractiveObject* _focus = nullptr;
    TouchInputMode _touchInputMode = TouchInputMode::Pointer;
};

} // namespace platform
