#pragma once

union SDL_Event;

namespace platform {

class GlWindow;
class InputRouter;

/// Passes a key, pointer or finger event of the window on to the router, and ignores any other event.
void translateInput(const SDL_Event& event, const GlWindow& window, InputRouter& router);

} // namespace platform
