#pragma once

#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/input/TouchEvent.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class InteractiveObject;
class Stage;

/// Turns raw input into events of the display tree. Positions are in the stage's pixels.
class InputRouter {
public:
    explicit InputRouter(Stage& stage) : _stage(stage) {}

    void key(KeyboardEvent event);

    void pointerMove(Point position);
    void pointerDown(Point position);
    void pointerUp(Point position);
    void pointerLeave();

    /// The router itself makes pointer events of the first finger: the window system must not.
    void touchBegin(std::int64_t finger, Point position);
    void touchMove(std::int64_t finger, Point position);
    void touchEnd(std::int64_t finger, Point position);

    /// Ends the press of the pointer and of every finger, without clicks or taps.
    void releaseAll();
    /// Notices what has come or gone beneath a pointer or a finger that rests.
    void refresh();

    /// Where the pointer is, or was when it left the window.
    Point pointerPosition() const { return _pointer.position; }
    /// Whether the pointer is over a button.
    bool wantsHandCursor() const;

private:
    /// The pointer, or one finger.
    struct Contact {
        /// None for the pointer.
        std::optional<std::int64_t> finger;
        Point position;
        bool present = false;
        bool down = false;
        /// The object under it and that object's ancestors, as they were on entering.
        std::vector<std::weak_ptr<InteractiveObject>> path;
        std::weak_ptr<InteractiveObject> pressed;
    };

    std::shared_ptr<InteractiveObject> track(Contact& contact);
    void changePath(Contact& contact, const std::shared_ptr<InteractiveObject>& target);
    void roll(const Contact& contact, InteractiveObject& object, bool over);
    void send(InteractiveObject& target, EventType<MouseEvent> type,
              EventOptions options = {.bubbles = true});
    void send(InteractiveObject& target, EventType<TouchEvent> type, const Contact& contact,
              EventOptions options = {.bubbles = true});
    void deliver(InteractiveObject& target, Event&& event);
    void releasePointer(bool mayClick);
    void liftFinger(std::int64_t finger, Point position, bool mayTap);
    std::shared_ptr<Contact> findFinger(std::int64_t finger) const;

    Stage& _stage;
    Contact _pointer;
    std::vector<std::shared_ptr<Contact>> _fingers;
    /// The finger that acts as the pointer.
    std::optional<std::int64_t> _primaryFinger;
};

} // namespace platform
