#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A numbered action began, was triggered or ended. Action numbers are positive.
class InputEvent : public Event {
public:
    static constexpr EventType<InputEvent> ACTION{"action"};
    static constexpr EventType<InputEvent> ACTION_ENDED{"actionEnded"};

    explicit InputEvent(EventType<InputEvent> type, int action = 0, std::optional<Point> position = {},
                        std::function<void()> updateAfterEvent = {})
        : Event(type), action(action), position(position), _updateAfterEvent(std::move(updateAfterEvent)) {}

    /// The later actions of the same key then arrive already handled.
    void setHandled() { handled = true; }

    /// Asks for a redraw right after this event, where its source offers one.
    void updateAfterEvent() const {
        if (_updateAfterEvent)
            _updateAfterEvent();
    }

    int action;
    /// The pointer's place on the stage; none for an action of a key.
    std::optional<Point> position;
    bool handled = false;

private:
    std::function<void()> _updateAfterEvent;
};

} // namespace kiv
