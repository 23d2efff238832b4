#include "kiv/input/InputManager.h"

#include "kiv/Service.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"

#include <bitset>

namespace kiv {
namespace {

constexpr int KEY_COUNT = 127;

bool isTracked(int keyCode) {
    return keyCode >= 0 && keyCode < KEY_COUNT;
}

struct Input final : EventDispatcher {
    std::bitset<KEY_COUNT> keyStates;
    bool mouseIsDown = false;

    bool keyIsDown(int keyCode) const { return isTracked(keyCode) && keyStates[keyCode]; }

    void setKeyState(int keyCode, bool held) {
        if (isTracked(keyCode))
            keyStates[keyCode] = held;
    }

    void onKeyDown(const KeyboardEvent& event) {
        if (keyIsDown(event.keyCode))
            return;
        setKeyState(event.keyCode, true);
        dispatchEvent(KeyboardEvent(event));
    }

    /// The key is let go even when a control keeps the event from bubbling back to the stage.
    void onKeyUpCaptured(const KeyboardEvent& event) { setKeyState(event.keyCode, false); }

    void onKeyUp(const KeyboardEvent& event) {
        setKeyState(event.keyCode, false);
        dispatchEvent(KeyboardEvent(event));
    }

    void onMouseButton(const MouseEvent& event) {
        mouseIsDown = event.is(MouseEvent::MOUSE_DOWN);
        dispatchEvent(MouseEvent(event));
    }

    void onMouseLeave() { mouseIsDown = false; }

    void onDeactivate() {
        for (int keyCode = 0; keyCode < KEY_COUNT; ++keyCode) {
            if (keyIsDown(keyCode))
                onKeyUp(KeyboardEvent(KeyboardEvent::KEY_UP, keyCode, {.bubbles = false}));
        }
    }
};

Service<Input> input;

} // namespace

EventDispatcher& InputManager::events() {
    return *input.get();
}

void InputManager::initialize(DisplayObject& target) {
    Stage* stage = target.stage();
    if (!stage)
        throw Error("Input target is not on the stage");

    constexpr ListenerOptions capture{.useCapture = true};
    input->keyStates.reset();
    stage->addEventListener(KeyboardEvent::KEY_DOWN, input.get(), &Input::onKeyDown);
    stage->addEventListener(KeyboardEvent::KEY_UP, input.get(), &Input::onKeyUpCaptured, capture);
    stage->addEventListener(KeyboardEvent::KEY_UP, input.get(), &Input::onKeyUp);
    stage->addEventListener(MouseEvent::MOUSE_DOWN, input.get(), &Input::onMouseButton, capture);
    stage->addEventListener(MouseEvent::MOUSE_UP, input.get(), &Input::onMouseButton, capture);
    stage->addEventListener(MouseEvent::MOUSE_LEAVE, input.get(), &Input::onMouseLeave);
    stage->addEventListener(Event::DEACTIVATE, input.get(), &Input::onDeactivate);
}

void InputManager::shutdown() {
    input.reset();
}

bool InputManager::keyIsDown(int keyCode) {
    return input->keyIsDown(keyCode);
}

bool InputManager::mouseIsDown() {
    return input->mouseIsDown;
}

} // namespace kiv
