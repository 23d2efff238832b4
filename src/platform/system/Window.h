#pragma once

namespace platform {

/// What the application is shown in.
class Window {
public:
    virtual ~Window() = default;

    virtual bool isFullScreen() const = 0;
    /// A refusal leaves everything as it was.
    virtual void setFullScreen(bool fullScreen) = 0;

    virtual void setPointerVisible(bool visible) = 0;

    /// How many of the stage's pixels make an inch.
    virtual double dotsPerInch() const = 0;
    virtual bool supportsTouch() const = 0;
};

} // namespace platform
