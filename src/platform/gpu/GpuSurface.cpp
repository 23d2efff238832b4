#include "platform/gpu/GpuSurface.h"

#include "platform/gpu/GpuContext.h"

#include <utility>

namespace platform {

void GpuSurface::provideContext(const std::shared_ptr<GpuDevice>& device) {
    if (!_requested || (_context && !_context->isLost()))
        return;
    // Listeners may still refer to the lost context while they let go of it.
    const auto lost =
        std::exchange(_context, std::make_shared<GpuContext>(device, GpuContext::Target::Offscreen));
    dispatchEvent(Event(CONTEXT_CREATED));
}

} // namespace platform
