#pragma once

union SDL_Event;

namespace platform {

class GlWindow;
class InputRouter;

/// Passes a key, pointer or finger event of the window on to the router, and ignores any other event.
/// `stageWidth` and `stageHeight` may differ from the window's while a new size is held back: the stage is
/// then shown where the screen fits a picture of its size, and positions are carried onto it.
void translateInput(const SDL_Event& event, const GlWindow& window, InputRouter& router, int stageWidth,
                    int stageHeight);

} // namespace platform
