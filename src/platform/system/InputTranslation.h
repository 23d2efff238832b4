#pragma once

union SDL_Event;

namespace platform {

class GlWindow;
class InputRouter;

/// Passes a key, pointer or finger event of the window on to the router, and ignores any other event.
/// `stageWidth` and `stageHeight` may differ from the window's while a new size is held back: the frame is
/// then shown stretched over the window, and positions are carried onto it.
void translateInput(const SDL_Event& event, const GlWindow& window, InputRouter& router, int stageWidth,
                    int stageHeight);

} // namespace platform
