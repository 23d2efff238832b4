#pragma once

#include "platform/events/EventDispatcher.h"

namespace platform {

class GpuContext;
class GpuDevice;

/// The layer behind the display tree. It shows the last frame that its context presented: one that went
/// straight into the screen's picture only in that picture, and else the last one kept.
class GpuSurface final : public EventDispatcher {
public:
    /// Sent between frames: once after `requestContext`, and again after every loss.
    static constexpr EventType<Event> CONTEXT_CREATED{"contextCreated"};

    /// Null until the first context is announced. The surface keeps it for whoever draws next.
    const std::shared_ptr<GpuContext>& context() const { return _context; }
    void requestContext() { _requested = true; }

    /// For the main loop: makes and announces the context that was asked for, or replaces a lost one.
    void provideContext(const std::shared_ptr<GpuDevice>& device);

private:
    std::shared_ptr<GpuContext> _context;
    bool _requested = false;
};

} // namespace platform
