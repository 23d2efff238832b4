#pragma once

#include "platform/core/Object.h"
#include "platform/events/Event.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace platform {

struct ListenerOptions {
    /// Higher first; equal priorities in order of adding.
    int priority = 0;
    /// Hear events on their way down to a descendant, instead of at the target and on the way up.
    bool useCapture = false;
};

/// Keeps a function that was given to `subscribe` listening for as long as it is held.
using Subscription = std::shared_ptr<Object>;

/// Delivers events to listeners, at once and without allocating.
///
/// A listener is a receiver and one of its member functions, which takes the event or nothing. Adding it
/// twice does nothing, and it lapses with its receiver. One added during a delivery does not hear that
/// delivery; one removed during it still does. Dispatcher and receiver are kept alive for the call.
class EventDispatcher : public virtual Object {
public:
    EventDispatcher();
    /// A copy starts without listeners.
    EventDispatcher(const EventDispatcher& other);
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    template <class E, class Receiver, class Handler>
    void addEventListener(EventType<E> type, Receiver* receiver, Handler handler,
                          ListenerOptions options = {}) {
        static_assert(std::is_invocable_v<Handler, Receiver*, E&> || std::is_invocable_v<Handler, Receiver*>,
                      "The handler does not take this type's event");
        add(type.key(), options.useCapture,
            {receiver, receiver, bytesOf(handler), &invoke<E, Receiver, Handler>, options.priority});
    }

    template <class E, class Handler>
    void removeEventListener(EventType<E> type, const Object* receiver, Handler handler,
                             bool useCapture = false) {
        remove(type.key(), useCapture, receiver, bytesOf(handler));
    }

    /// Removes every listener that `receiver` has here.
    void removeEventListeners(const Object* receiver);

    /// Listens with any function, for code that has no object of its own to receive the event.
    template <class E>
    [[nodiscard]] Subscription subscribe(EventType<E> type,
                                         std::type_identity_t<std::function<void(E&)>> function,
                                         ListenerOptions options = {}) {
        struct Receiver : Object {
            std::function<void(E&)> function;
            void receive(E& event) { function(event); }
        };
        auto receiver = std::make_shared<Receiver>();
        receiver->function = std::move(function);
        addEventListener(type, receiver.get(), &Receiver::receive, options);
        return receiver;
    }

    template <class E>
    bool hasEventListener(EventType<E> type) const {
        return hasListener(type.key());
    }

    /// Whether this dispatcher or an ancestor has a listener for the type.
    template <class E>
    bool willTrigger(EventType<E> type) const {
        return hasListener(type.key()) || (eventParent() && eventParent()->willTrigger(type));
    }

    /// Returns false when a listener cancelled the event.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

protected:
    /// The next dispatcher on the way to the root of a tree, for capturing and bubbling.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    /// Called after a listener was added.
    virtual void onListenerAdded(const EventKey&) {}
    void removeAllEventListeners();
    /// Delivers to this dispatcher's own listeners, without capturing or bubbling.
    void dispatchAtTarget(Event& event);
    /// Delivers to this dispatcher's capturing listeners and then to its others, as if from a descendant.
    void dispatchThroughAllPhases(Event& event);

private:
    using HandlerBytes = std::array<char, 2 * sizeof(void*)>;

    struct Callback {
        Object* identity;
        void* receiver;
        HandlerBytes handler;
        void (*invoke)(const Callback&, Event&);
        int priority;
    };
    struct Listener;
    struct Channel;
    struct PathStep;

    template <class Handler>
    static HandlerBytes bytesOf(Handler handler) {
        static_assert(std::is_member_function_pointer_v<Handler> && sizeof handler <= sizeof(HandlerBytes));
        HandlerBytes bytes{};
        std::memcpy(bytes.data(), &handler, sizeof handler);
        return bytes;
    }

    template <class E, class Receiver, class Handler>
    static void invoke(const Callback& callback, Event& event) {
        Handler handler;
        std::memcpy(&handler, callback.handler.data(), sizeof handler);
        Receiver* receiver = static_cast<Receiver*>(callback.receiver);
        if constexpr (std::is_invocable_v<Handler, Receiver*, E&>)
            (receiver->*handler)(static_cast<E&>(event));
        else
            (receiver->*handler)();
    }

    void add(const EventKey& key, bool useCapture, const Callback& callback);
    void remove(const EventKey& key, bool useCapture, const Object* receiver, const HandlerBytes& handler);
    bool hasListener(const EventKey& key) const;
    Channel* findChannel(const EventKey& key, bool useCapture);
    void deliver(Event& event, EventPhase phase);
    void dispatchAlong(Event& event, PathStep& top);

    std::vector<Channel> _channels;
};

} // namespace platform
