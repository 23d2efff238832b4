#pragma once

#include "platform/geometry/Rectangle.h"
#include "platform/system/Window.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Cursor;
struct SDL_Window;

namespace platform {

/// The room that the window system's frame takes on each side of a window.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

/// Where a window that asks for `width` × `height` goes, in the window system's units: at that size if it
/// fits the usable area of the display together with its frame, else at the largest size of that shape that
/// does, and with its frame centred in that area.
Rectangle placeWindow(int width, int height, const Rectangle& usable, const WindowFrame& frame);

/// A window of the machine, with an OpenGL ES 2 context that is current for as long as it exists.
class GlWindow final : public Window {
public:
    enum class Kind { Visible, Offscreen };

    /// The lack of a display or of OpenGL ES is an error. A visible window is made smaller where the display
    /// has no room for it.
    GlWindow(Kind kind, const std::string& title, int width, int height);
    GlWindow(const GlWindow&) = delete;
    ~GlWindow() override;

    bool isFullScreen() const override;
    void setFullScreen(bool fullScreen) override;
    void setPointerVisible(bool visible) override;
    double dotsPerInch() const override;
    bool supportsTouch() const override;

    /// In pixels, of which a dense screen has several to each of the window system's units.
    int width() const;
    int height() const;
    double pixelDensity() const;
    bool isMinimized() const;

    void setHandCursor(bool hand);

    /// Makes `swap` wait for the display if that refreshes at about this rate. Says whether it now does.
    bool lockToDisplay(double frameRate);
    void swap();

    /// The name of the display, if the connection to it has been lost. Where the window system does not end
    /// the game itself, it asks it to quit.
    std::optional<std::string> lostDisplay() const;

    /// Whether the driver has reported the loss of the context.
    bool hasLostContext() const;
    /// Everything that was made in the old context is gone afterwards.
    void recreateContext();

private:
    /// Opens the window with its context, or says why it could not.
    std::string open(const std::string& title, int width, int height);
    void fitDisplay(int width, int height);

    /// Keeps the video system running.
    struct Video {
        explicit Video(Kind kind);
        Video(const Video&) = delete;
        ~Video();
    };

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
    std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)> _handCursor;
    bool _showsHand = false;
};

} // namespace platform
