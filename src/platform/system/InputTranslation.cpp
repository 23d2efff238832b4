/*
 * Turns SDL's events into calls on the input router. translateInput works out where the stage lies
 * in the window, sends keys through identify for a code and location, and carries pointer and
 * finger positions onto the stage by one mapping. The pointer comes in window units and fingers as
 * fractions of the window, so both are made pixels first. Nothing is kept between calls.
 */
#include "platform/system/InputTranslation.h"

#include "platform/gpu/Screen.h"
#include "platform/input/InputRouter.h"
#include "platform/input/Key.h"
#include "platform/system/GlWindow.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace platform {

namespace {

struct NamedKey {
    SDL_Keycode symbol;
    int code;
    KeyLocation location = KeyLocation::Standard;
};

// Keys that the ranges in identify do not cover. Left and right modifiers share a code and differ
// in location alone.
constexpr NamedKey NAMED_KEYS[] = {
    {SDLK_BACKSPACE, Key::BACKSPACE},
    {SDLK_TAB, Key::TAB},
    {SDLK_RETURN, Key::ENTER},
    {SDLK_KP_ENTER, Key::ENTER, KeyLocation::NumPad},
    {SDLK_LSHIFT, Key::SHIFT, KeyLocation::Left},
    {SDLK_RSHIFT, Key::SHIFT, KeyLocation::Right},
    {SDLK_LCTRL, Key::CONTROL, KeyLocation::Left},
    {SDLK_RCTRL, Key::CONTROL, KeyLocation::Right},
    {SDLK_LALT, Key::ALT, KeyLocation::Left},
    {SDLK_RALT, Key::ALT, KeyLocation::Right},
    {SDLK_CAPSLOCK, Key::CAPS_LOCK},
    {SDLK_ESCAPE, Key::ESCAPE},
    {SDLK_SPACE, Key::SPACE},
    {SDLK_PAGEUP, Key::PAGE_UP},
    {SDLK_PAGEDOWN, Key::PAGE_DOWN},
    {SDLK_END, Key::END},
    {SDLK_HOME, Key::HOME},
    {SDLK_LEFT, Key::LEFT},
    {SDLK_UP, Key::UP},
    {SDLK_RIGHT, Key::RIGHT},
    {SDLK_DOWN, Key::DOWN},
    {SDLK_INSERT, Key::INSERT},
    {SDLK_DELETE, Key::DELETE},
    {SDLK_KP_0, Key::NUMPAD_0, KeyLocation::NumPad},
};

// Tries the table first, then runs of consecutive symbols, then the key's place on the keyboard.
// SDLK_c, for instance, gives Key::A + 2. A key without a result is dropped by translateKey.
std::optional<NamedKey> identify(const SDL_Keysym& key) {
    const SDL_Keycode symbol = key.sym;
    for (const NamedKey& named : NAMED_KEYS)
        if (named.symbol == symbol)
            return named;
    if (symbol >= SDLK_a && symbol <= SDLK_z)
        return NamedKey{symbol, Key::A + symbol - SDLK_a};
    if (symbol >= SDLK_0 && symbol <= SDLK_9)
        return NamedKey{symbol, Key::NUMBER_0 + symbol - SDLK_0};
    if (symbol >= SDLK_F1 && symbol <= SDLK_F12)
        return NamedKey{symbol, Key::F1 + symbol - SDLK_F1};
    // SDL puts the keypad's 0 after its 9, so 0 stands in the table and this run starts at 1:
    // SDLK_KP_3 gives NUMPAD_0 + 1 + 2.
    if (symbol >= SDLK_KP_1 && symbol <= SDLK_KP_9)
        return NamedKey{symbol, Key::NUMPAD_0 + 1 + symbol - SDLK_KP_1, KeyLocation::NumPad};
    // In a layout of another alphabet, a letter key counts as the Latin letter in its place.
    if (symbol > SDLK_DELETE && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return NamedKey{symbol, Key::A + key.scancode - SDL_SCANCODE_A};
    return std::nullopt;
}

void translateKey(const SDL_KeyboardEvent& raw, InputRouter& router) {
    const auto key = identify(raw.keysym);
    if (!key)
        return;
    KeyboardEvent event(raw.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, key->code);
    event.keyLocation = key->location;
    event.ctrlKey = raw.keysym.mod & KMOD_CTRL;
    event.altKey = raw.keysym.mod & KMOD_ALT;
    event.shiftKey = raw.keysym.mod & KMOD_SHIFT;
    // Up to SDLK_DELETE, 127, a symbol is itself a character code; arrows and keypad keys lie
    // above it and leave charCode alone. Shift changes only the case of letters: a becomes 65, but
    // 1 stays 49.
    if (key->symbol <= SDLK_DELETE)
        event.charCode = event.shiftKey ? std::toupper(key->symbol) : key->symbol;
    router.key(event);
}

// Expects one of the three finger events, since whatever is neither down nor motion ends the
// touch. A device of unknown type, -1 in SDL, passes as a touch screen.
template <class ToStage>
void translateFinger(const SDL_TouchFingerEvent& raw, const GlWindow& window, ToStage toStage,
                     InputRouter& router) {
    // A touch pad's fingers move the pointer instead.
    if (SDL_GetTouchDeviceType(raw.touchId) > SDL_TOUCH_DEVICE_DIRECT)
        return;
    const Point position = toStage({double{raw.x} * window.width(), double{raw.y} * window.height()});
    if (raw.type == SDL_FINGERDOWN)
        router.touchBegin(raw.fingerId, position);
    else if (raw.type == SDL_FINGERMOTION)
        router.touchMove(raw.fingerId, position);
    else
        router.touchEnd(raw.fingerId, position);
}

} // namespace

void translateInput(const SDL_Event& event, const GlWindow& window, InputRouter& router, int stageWidth,
                    int stageHeight) {
    // The stage is shown where the screen puts a picture of its size.
    const Point stageSize{static_cast<double>(stageWidth), static_cast<double>(stageHeight)};
    // A window without size counts as one pixel each way, because toStage divides by the size of
    // the fitted area.
    const Rectangle shown = fittedArea(stageSize, {static_cast<double>(std::max(window.width(), 1)),
                                                   static_cast<double>(std::max(window.height(), 1))});
    // With a stage 800 wide shown 1600 pixels wide from x = 160, pixel 960 becomes (960 - 160) *
    // 800 / 1600 = 400. Nothing is clamped, so pixel 0, in the margin, becomes -80.
    const auto toStage = [&](Point pixels) {
        return Point{(pixels.x - shown.x) * stageSize.x / shown.width,
                     (pixels.y - shown.y) * stageSize.y / shown.height};
    };
    const auto pixelsAt = [&](double x, double y) { return toStage(Point{x, y} * window.pixelDensity()); };
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(event.key, router);
        break;
    case SDL_MOUSEMOTION:
        router.pointerMove(pixelsAt(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            router.pointerDown(pixelsAt(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            router.pointerUp(pixelsAt(event.button.x, event.button.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        translateFinger(event.tfinger, window, toStage, router);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE)
            router.pointerLeave();
        break;
    default:
        break;
    }
}

} // namespace platform
