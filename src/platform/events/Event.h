#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace platform {

class EventDispatcher;

/// What listeners are filed under: a type string together with the event class that it promises.
struct EventKey {
    std::string_view name;
    const std::type_info* eventClass;

    bool operator==(const EventKey& other) const {
        return name == other.name && *eventClass == *other.eventClass;
    }
};

/// The type of an event of class `E`. Declared as a constant, so the name outlives every use.
template <class E>
struct EventType {
    std::string_view name;

    EventKey key() const { return {name, &typeid(E)}; }
};

enum class EventPhase { Capturing, AtTarget, Bubbling };

struct EventOptions {
    bool bubbles = false;
    bool cancelable = false;
};

/// Something that happened. Events are made on the stack and live for one dispatch.
class Event {
public:
    static constexpr EventType<Event> ACTIVATE{"activate"};
    static constexpr EventType<Event> ADDED_TO_STAGE{"addedToStage"};
    static constexpr EventType<Event> CHANGE{"change"};
    static constexpr EventType<Event> COMPLETE{"complete"};
    static constexpr EventType<Event> DEACTIVATE{"deactivate"};
    static constexpr EventType<Event> ENTER_FRAME{"enterFrame"};
    static constexpr EventType<Event> INIT{"init"};
    static constexpr EventType<Event> REMOVED_FROM_STAGE{"removedFromStage"};
    static constexpr EventType<Event> RESIZE{"resize"};

    explicit Event(EventType<Event> type, EventOptions options = {}) : _key(type.key()), _options(options) {}

    std::string_view type() const { return _key.name; }
    template <class E>
    bool is(EventType<E> type) const {
        return _key == type.key();
    }

    /// Where the event was dispatched.
    EventDispatcher* target() const { return _target; }
    /// Whose listener is being called.
    EventDispatcher* currentTarget() const { return _currentTarget; }
    EventPhase eventPhase() const { return _phase; }

    /// Has no effect on an event that is not cancelable.
    void preventDefault() { _defaultPrevented = _options.cancelable; }
    bool isDefaultPrevented() const { return _defaultPrevented; }
    /// The remaining listeners of the current target still hear the event.
    void stopPropagation() { _stopped = true; }
    void stopImmediatePropagation() { _stopped = _stoppedImmediately = true; }

protected:
    /// A subclass's constructor takes its own `EventType` and passes it on.
    template <class E>
    explicit Event(EventType<E> type, EventOptions options = {}) : _key(type.key()), _options(options) {}

private:
    friend class EventDispatcher;

    EventKey _key;
    EventOptions _options;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    EventPhase _phase = EventPhase::AtTarget;
    bool _defaultPrevented = false;
    bool _stopped = false;
    bool _stoppedImmediately = false;
};

/// A failure that is reported instead of thrown.
class ErrorEvent : public Event {
public:
    static constexpr EventType<ErrorEvent> ERROR{"error"};

    ErrorEvent(EventType<ErrorEvent> type, std::string text) : Event(type), text(std::move(text)) {}

    std::string text;
};

} // namespace platform
