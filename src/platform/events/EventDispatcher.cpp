/*
 * Files listeners in channels by event key and capture flag, and calls them in order of priority.
 * A full dispatch first fixes the path to the root, then runs capturing listeners down it, the
 * target's listeners, and bubbling ones back up if the event asks for it. A delivery iterates over
 * a shared hold on the channel's list, so changes made by listeners meanwhile go into a copy.
 * Listeners whose receiver has gone are skipped, and dropped at the next edit.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform {

struct EventDispatcher::Listener {
    Callback callback;
    // Expires with the token in the receiver's `_lifetime`, which also works for receivers that no
    // shared pointer owns.
    std::weak_ptr<void> lifetime;

    bool matches(const Object* receiver, const HandlerBytes& handler) const {
        return callback.identity == receiver && callback.handler == handler;
    }
};

/// The listeners of one type and phase. A delivery shares the list, and a change meanwhile copies it.
struct EventDispatcher::Channel {
    EventKey key;
    bool useCapture;
    std::shared_ptr<std::vector<Listener>> listeners = std::make_shared<std::vector<Listener>>();
    /// What a change during a delivery copies the list into: the list that the last such delivery held,
    /// once it is over. It is made with the channel and grows with the list, so that listeners who come and
    /// go inside their own events cost no allocation, the first time either.
    std::shared_ptr<std::vector<Listener>> spare = std::make_shared<std::vector<Listener>>();

    // A count above 1 means a delivery is reading the list. Say it reads A: A is copied into B,
    // and A becomes the spare. Further edits change B in place, until a nested delivery holds B
    // while A is still in use; then a new list is made.
    std::vector<Listener>& edit() {
        if (listeners.use_count() > 1) {
            if (spare.use_count() > 1)
                spare = std::make_shared<std::vector<Listener>>();
            *spare = *listeners;
            std::swap(listeners, spare);
        }
        std::erase_if(*listeners, [](const Listener& listener) { return listener.lifetime.expired(); });
        return *listeners;
    }

    /// After the list has grown.
    void matchSpare() {
        // A spare still held by a delivery is being iterated, and reserving could move its
        // elements.
        if (spare.use_count() == 1)
            spare->reserve(listeners->capacity());
    }

    template <class Predicate>
    void removeIf(Predicate predicate) {
        if (std::ranges::any_of(*listeners, predicate))
            std::erase_if(edit(), predicate);
    }
};

/// The path from the target to the root is a list on the call stack, fixed before any listener runs.
struct EventDispatcher::PathStep {
    EventDispatcher* dispatcher;
    std::shared_ptr<const Object> owner;
    PathStep* child = nullptr;
    PathStep* parent = nullptr;
};

namespace {

/// True between the release of the last owner and the end of the destructor.
bool isBeingDestroyed(const Object& object) {
    // An expired pointer alone could also mean an object that was never shared. Ownership order
    // tells them apart: a never-owned pointer is equivalent to an empty one, a pointer whose
    // owners have gone is not.
    const auto self = object.weak_from_this();
    const decltype(self) neverOwned;
    return self.expired() && (self.owner_before(neverOwned) || neverOwned.owner_before(self));
}

} // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::EventDispatcher(const EventDispatcher& other) : Object(other) {}
EventDispatcher::~EventDispatcher() = default;

EventDispatcher::Channel* EventDispatcher::findChannel(const EventKey& key, bool useCapture) {
    for (Channel& channel : _channels) {
        if (channel.useCapture == useCapture && channel.key == key)
            return &channel;
    }
    return nullptr;
}

void EventDispatcher::add(const EventKey& key, bool useCapture, const Callback& callback) {
    Channel* channel = findChannel(key, useCapture);
    if (!channel)
        channel = &_channels.emplace_back(Channel{key, useCapture});

    auto& listeners = channel->edit();
    // Priority is not compared: adding the same handler again with another priority keeps the
    // first.
    if (std::ranges::any_of(listeners,
                            [&](auto& other) { return other.matches(callback.identity, callback.handler); }))
        return;

    auto& lifetime = callback.identity->_lifetime;
    if (!lifetime)
        lifetime = std::make_shared<char>();
    // With priorities 5, 0, 0, a new 3 goes to position 1 and a new 0 goes last.
    const auto place = std::ranges::find_if(
        listeners, [&](auto& other) { return other.callback.priority < callback.priority; });
    listeners.insert(place, {callback, lifetime});
    channel->matchSpare();
    onListenerAdded(key);
}

void EventDispatcher::remove(const EventKey& key, bool useCapture, const Object* receiver,
                             const HandlerBytes& handler) {
    if (Channel* channel = findChannel(key, useCapture))
        channel->removeIf([&](const Listener& listener) { return listener.matches(receiver, handler); });
}

void EventDispatcher::removeEventListeners(const Object* receiver) {
    for (Channel& channel : _channels)
        channel.removeIf([&](const Listener& listener) { return listener.callback.identity == receiver; });
}

void EventDispatcher::removeAllEventListeners() {
    _channels.clear();
}

bool EventDispatcher::hasListener(const EventKey& key) const {
    return std::ranges::any_of(_channels, [&](const Channel& channel) {
        return channel.key == key && std::ranges::any_of(*channel.listeners, [](auto& listener) {
                   return !listener.lifetime.expired();
               });
    });
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event._target = this;
    event._stopped = event._stoppedImmediately = false;
    PathStep target{this, keepAlive()};
    dispatchAlong(event, target);
    return !event._defaultPrevented;
}

void EventDispatcher::dispatchAtTarget(Event& event) {
    const auto self = keepAlive();
    event._target = this;
    event._stopped = event._stoppedImmediately = false;
    deliver(event, EventPhase::AtTarget);
}

void EventDispatcher::dispatchThroughAllPhases(Event& event) {
    const auto self = keepAlive();
    event._target = this;
    event._stopped = event._stoppedImmediately = false;
    deliver(event, EventPhase::Capturing);
    deliver(event, EventPhase::AtTarget);
}

void EventDispatcher::dispatchAlong(Event& event, PathStep& top) {
    if (EventDispatcher* parent = top.dispatcher->eventParent()) {
        // Each step lives in its own call's frame, so delivery happens in the innermost call,
        // while all of them exist. For C inside B inside A, capturing runs A, B, then C is the
        // target, then bubbling runs B, A.
        PathStep above{parent, parent->keepAlive(), &top};
        top.parent = &above;
        dispatchAlong(event, above);
        top.parent = nullptr;
        return;
    }

    PathStep* step = &top;
    for (; step->child; step = step->child)
        step->dispatcher->deliver(event, EventPhase::Capturing);
    deliver(event, EventPhase::AtTarget);
    if (event._options.bubbles) {
        while ((step = step->parent))
            step->dispatcher->deliver(event, EventPhase::Bubbling);
    }
}

void EventDispatcher::deliver(Event& event, EventPhase phase) {
    const Channel* channel =
        event._stopped ? nullptr : findChannel(event._key, phase == EventPhase::Capturing);
    if (!channel)
        return;

    // Held by value, because a listener may add a channel and move `_channels`, which leaves
    // `channel` dangling.
    const auto listeners = channel->listeners;
    for (const auto& [callback, lifetime] : *listeners) {
        if (event._stoppedImmediately)
            break;
        if (lifetime.expired())
            continue;
        const auto receiver = callback.identity->keepAlive();
        // A receiver that was never shared has no owner to hold and is still called; one whose
        // destructor has begun is skipped even if its token still exists.
        if (!receiver && isBeingDestroyed(*callback.identity))
            continue;
        event._currentTarget = this;
        event._phase = phase;
        callback.invoke(callback, event);
    }
}

} // namespace platform
