#include "platform/system/GlWindow.h"

#include "platform/core/Error.h"
#include "platform/system/Compositor.h"
#include "platform/system/DisplayWatch.h"
#include "platform/system/Environment.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

constexpr const char* DRIVER_ADVICE =
    "The game needs a driver for it, such as Mesa's: on Debian, libgl1-mesa-dri and libegl-mesa0";

/// What desktops take one of their units to be. A screen's physical size is too often reported wrongly.
constexpr double UNITS_PER_INCH = 96;

[[noreturn]] void fail(const std::string& what) {
    throw Error(what + ": " + SDL_GetError());
}

void requestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

Rectangle usableBounds(int display) {
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0)
        return {};
    return {static_cast<double>(area.x), static_cast<double>(area.y), static_cast<double>(area.w),
            static_cast<double>(area.h)};
}

bool showsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

/// The video drivers that could show a window, in SDL's order. The Wayland library prints a complaint of its
/// own when it has neither a socket nor a folder to look for one in, so it is not asked then.
std::string visibleDrivers() {
    const auto isPath = [](const char* name) {
        const char* value = std::getenv(name);
        return value && value[0] == '/';
    };
    const bool waylandMayAnswer =
        std::getenv("WAYLAND_SOCKET") || isPath("WAYLAND_DISPLAY") || isPath("XDG_RUNTIME_DIR");
    std::string drivers;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const std::string_view driver = SDL_GetVideoDriver(index);
        if (showsNothing(driver) || (driver == "wayland" && !waylandMayAnswer))
            continue;
        if (!drivers.empty())
            drivers += ',';
        drivers += driver;
    }
    return drivers;
}

std::vector<std::string> splitDrivers(std::string_view list) {
    std::vector<std::string> drivers;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (end > start)
            drivers.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return drivers;
}

bool isWayland(std::string_view driver) {
    return SDL_strcasecmp(std::string(driver).c_str(), "wayland") == 0;
}

/// The drivers to try, and why Wayland is not among them where it was.
struct DriverChoice {
    std::string drivers;
    std::string whyNotWayland;
};

/// Leaves Wayland out where the compositor would have SDL fail there, or crash: SDL's start on Wayland takes
/// the seat for granted. Where nothing else could show a window, X is tried if DISPLAY names a display. The
/// compositor is asked only where SDL would come to it.
DriverChoice usableDrivers(const std::string& list) {
    std::vector<std::string> drivers = splitDrivers(list);
    const auto wayland = std::ranges::find_if(drivers, isWayland);
    const char* x = std::getenv("DISPLAY");
    const bool hasX = x && *x;
    if (wayland == drivers.end() || (wayland != drivers.begin() && hasX))
        return {list, {}};
    const Compositor compositor = askCompositor();
    if (compositor == Compositor::Usable || compositor == Compositor::Unknown)
        return {list, {}};
    drivers.erase(wayland);
    DriverChoice choice{.whyNotWayland = "The Wayland compositor " + compositorName() +
                                         (compositor == Compositor::WithoutSeat
                                              ? " offers no seat (no keyboard, pointer or touch screen)"
                                              : " does not answer")};
    if (hasX && std::ranges::none_of(drivers, [](const auto& driver) { return !showsNothing(driver); }))
        drivers.insert(drivers.begin(), "x11");
    for (const auto& driver : drivers)
        choice.drivers += (choice.drivers.empty() ? "" : ",") + driver;
    return choice;
}

/// Starts the video system on the first of the drivers that works. False when none does.
bool startVideo(const std::string& list) {
    const auto [drivers, whyNotWayland] = usableDrivers(list);
    if (!drivers.empty() && SDL_VideoInit(drivers.c_str()) == 0) {
        if (!whyNotWayland.empty())
            report(whyNotWayland + ", so the game starts on " + SDL_GetCurrentVideoDriver());
        return true;
    }
    if (!whyNotWayland.empty())
        throw Error(whyNotWayland +
                    ", so the game cannot start there. Set DISPLAY to an X display to play on that");
    return false;
}

} // namespace

Rectangle placeWindow(int width, int height, const Rectangle& usable, const WindowFrame& frame) {
    const auto roomWidth = static_cast<std::int64_t>(usable.width) - frame.left - frame.right;
    const auto roomHeight = static_cast<std::int64_t>(usable.height) - frame.top - frame.bottom;
    std::int64_t fittedWidth = width;
    std::int64_t fittedHeight = height;
    if (roomWidth < width || roomHeight < height) {
        // Whole pixels, rounded down, so that the shape is kept as nearly as they allow.
        const bool widthLimits = roomWidth * height <= roomHeight * width;
        fittedWidth = widthLimits ? roomWidth : roomHeight * width / height;
        fittedHeight = widthLimits ? roomWidth * height / width : roomHeight;
    }
    fittedWidth = std::max<std::int64_t>(fittedWidth, 1);
    fittedHeight = std::max<std::int64_t>(fittedHeight, 1);
    const auto centred = [](double start, std::int64_t room, int before, std::int64_t length) {
        return start + before + static_cast<double>((room - length) / 2);
    };
    return {centred(usable.x, roomWidth, frame.left, fittedWidth),
            centred(usable.y, roomHeight, frame.top, fittedHeight), static_cast<double>(fittedWidth),
            static_cast<double>(fittedHeight)};
}

GlWindow::Video::Video(Kind kind) {
    // Fingers and the pointer arrive apart; the input router makes pointer events of the first finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (kind == Kind::Offscreen) {
        if (SDL_VideoInit("offscreen") != 0)
            fail("No display");
    } else if (requested && *requested) {
        if (!startVideo(requested))
            fail("No display");
    } else {
        // Left to choose, SDL would fall back on a driver that shows nothing.
        const std::string drivers = visibleDrivers();
        if (drivers.empty() || !startVideo(drivers))
            throw Error("No display: neither DISPLAY nor WAYLAND_DISPLAY leads to one");
    }
    SDL_StopTextInput();
}

GlWindow::Video::~Video() {
    SDL_VideoQuit();
}

GlWindow::GlWindow(Kind kind, const std::string& title, int width, int height)
    : _video(kind), _window(nullptr, SDL_DestroyWindow), _context(nullptr, SDL_GL_DeleteContext),
      _handCursor(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND), SDL_FreeCursor) {
    requestContextAttributes();
    const std::string failure = open(title, width, height);
    if (!failure.empty()) {
        // A display without GLX, or one that refuses its contexts, may still serve OpenGL ES through EGL.
        if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0 ||
            SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
            throw Error("Cannot open a window with OpenGL ES 2: " + failure + ". " + DRIVER_ADVICE);
        // SDL reads the choice only as its video system starts, which also frees the cursors that it made.
        _handCursor.release();
        SDL_VideoQuit();
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_VideoInit("x11") != 0)
            fail("No display");
        SDL_StopTextInput();
        _handCursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
        if (const std::string throughEgl = open(title, width, height); !throughEgl.empty())
            throw Error("Cannot open a window with OpenGL ES 2: " + failure +
                        ", and through EGL: " + throughEgl + ". " + DRIVER_ADVICE);
    }
    if (kind == Kind::Visible)
        fitDisplay(width, height);
}

std::string GlWindow::open(const std::string& title, int width, int height) {
    const DisplayTrial trial;
    _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (_window)
        _context.reset(SDL_GL_CreateContext(_window.get()));
    if (_window && _context && !trial.refusal())
        return {};
    std::string failure = trial.refusal().value_or(SDL_GetError());
    _context.reset();
    _window.reset();
    SDL_GL_UnloadLibrary();
    return failure;
}

void GlWindow::fitDisplay(int width, int height) {
    // The frame is known only once the window is shown, and the window system may place it anywhere.
    SDL_PumpEvents();
    const Rectangle usable = usableBounds(SDL_GetWindowDisplayIndex(_window.get()));
    if (usable.isEmpty())
        return;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(_window.get(), &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = {};
    const Rectangle place = placeWindow(width, height, usable, frame);
    int shownWidth = 0;
    int shownHeight = 0;
    SDL_GetWindowSize(_window.get(), &shownWidth, &shownHeight);
    if (shownWidth != place.width || shownHeight != place.height)
        SDL_SetWindowSize(_window.get(), static_cast<int>(place.width), static_cast<int>(place.height));
    SDL_SetWindowPosition(_window.get(), static_cast<int>(place.x), static_cast<int>(place.y));
}

GlWindow::~GlWindow() = default;

bool GlWindow::isFullScreen() const {
    return SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN;
}

void GlWindow::setFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(_window.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GlWindow::setPointerVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

double GlWindow::dotsPerInch() const {
    return UNITS_PER_INCH * pixelDensity();
}

bool GlWindow::supportsTouch() const {
    for (int index = 0; index < SDL_GetNumTouchDevices(); ++index)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(index)) == SDL_TOUCH_DEVICE_DIRECT)
            return true;
    return false;
}

int GlWindow::width() const {
    int width = 0;
    SDL_GL_GetDrawableSize(_window.get(), &width, nullptr);
    return width;
}

int GlWindow::height() const {
    int height = 0;
    SDL_GL_GetDrawableSize(_window.get(), nullptr, &height);
    return height;
}

double GlWindow::pixelDensity() const {
    int units = 0;
    SDL_GetWindowSize(_window.get(), &units, nullptr);
    return units > 0 && width() > 0 ? static_cast<double>(width()) / units : 1;
}

bool GlWindow::isMinimized() const {
    return SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
}

void GlWindow::setHandCursor(bool hand) {
    if (hand != _showsHand && _handCursor)
        SDL_SetCursor(hand ? _handCursor.get() : SDL_GetDefaultCursor());
    _showsHand = hand;
}

bool GlWindow::lockToDisplay(double frameRate) {
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window.get()), &mode);
    if (std::abs(mode.refresh_rate - frameRate) <= 1 && SDL_GL_SetSwapInterval(1) == 0)
        return true;
    SDL_GL_SetSwapInterval(0);
    return false;
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(_window.get());
}

std::optional<std::string> GlWindow::lostDisplay() const {
    if (!hasLostCompositor(_window.get()))
        return std::nullopt;
    return compositorName();
}

bool GlWindow::hasLostContext() const {
    return glGetError() == GL_CONTEXT_LOST_KHR;
}

void GlWindow::recreateContext() {
    _context.reset();
    _context.reset(SDL_GL_CreateContext(_window.get()));
    if (!_context)
        fail("OpenGL ES 2 is not available");
}

} // namespace platform
