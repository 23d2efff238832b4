/*
 * Checks the order and lifetime rules of event delivery by letting listeners append letters to one
 * shared string, so that the string spells out who was called and when. Voice is a listener with a
 * hook that can change the dispatcher in the middle of a delivery, and Node gives a dispatcher a
 * parent so that events can travel along a chain. The tests cover priority, changes and
 * destruction during a delivery, memory use, and the way down and up the chain.
 */
#include "platform/events/EventDispatcher.h"
#include "support/Allocations.h"

#include <gtest/gtest.h>
#include <utility>

namespace platform {
namespace {

struct Node : EventDispatcher {
    Node* parent = nullptr;
    // The dispatcher follows this link from node to node to find the route of an event; null ends
    // it at the root.
    EventDispatcher* eventParent() const override { return parent; }
};

struct Voice : Object {
    Voice(std::string& heard, char letter) : heard(heard), letter(letter) {}
    // The hook runs before the letter is added, so a voice that removes itself there is still
    // heard for the current event.
    void speak() {
        if (before)
            before();
        heard += letter;
    }
    std::string& heard;
    char letter;
    std::function<void()> before;
};

TEST(EventDispatcher, CallsEachListenerOnceByPriorityThenOrder) {
    std::string heard;
    EventDispatcher source;
    Voice a(heard, 'a'), b(heard, 'b'), c(heard, 'c'), d(heard, 'd');
    source.addEventListener(Event::INIT, &a, &Voice::speak, {.priority = -1});
    source.addEventListener(Event::INIT, &b, &Voice::speak);
    source.addEventListener(Event::INIT, &c, &Voice::speak);
    // Adding the same object and method again is ignored and does not move it, so b stays ahead of
    // c. The order is d at 1, b and c at the default 0, then a at -1.
    source.addEventListener(Event::INIT, &b, &Voice::speak);
    source.addEventListener(Event::INIT, &d, &Voice::speak, {.priority = 1});
    source.dispatchEvent(Event(Event::INIT));
    source.dispatchEvent(Event(Event::COMPLETE));
    EXPECT_EQ(heard, "dbca");
}

TEST(EventDispatcher, ChangesDuringADeliveryCountFromTheNextOne) {
    std::string heard;
    EventDispatcher source;
    Voice a(heard, 'a'), removed(heard, 'r'), added(heard, '+');
    // The first delivery still calls the removed listener and not the added one, giving "ar"; the
    // second gives "a+". The hook then runs again, and its repeated removal and addition change
    // nothing.
    a.before = [&] {
        source.removeEventListener(Event::INIT, &removed, &Voice::speak);
        source.addEventListener(Event::INIT, &added, &Voice::speak);
    };
    source.addEventListener(Event::INIT, &a, &Voice::speak);
    source.addEventListener(Event::INIT, &removed, &Voice::speak);
    source.dispatchEvent(Event(Event::INIT));
    source.dispatchEvent(Event(Event::INIT));
    EXPECT_EQ(heard, "ara+");
}

TEST(EventDispatcher, AllocatesNothingOnceWarmForListenersThatLeaveInsideTheirEvent) {
    std::string heard;
    EventDispatcher source;
    Voice leaving(heard, 'l'), staying(heard, 's');
    leaving.before = [&] { source.removeEventListener(Event::COMPLETE, &leaving, &Voice::speak); };
    source.addEventListener(Event::COMPLETE, &staying, &Voice::speak);
    const auto cycle = [&] {
        source.addEventListener(Event::COMPLETE, &leaving, &Voice::speak);
        source.dispatchEvent(Event(Event::COMPLETE));
    };
    // Two rounds let the dispatcher grow whatever storage it keeps. The measured round is the
    // third, hence three times "sl", a text short enough for common string implementations to hold
    // without the heap.
    cycle();
    cycle();
    EXPECT_EQ(allocationsOf(cycle), 0U);
    EXPECT_EQ(heard, "slslsl");
}

TEST(EventDispatcher, SurvivesEverythingBeingDroppedInsideAHandler) {
    std::string heard;
    auto source = std::make_shared<EventDispatcher>();
    auto first = std::make_shared<Voice>(heard, 'a');
    auto second = std::make_shared<Voice>(heard, 'b');
    // This drops the last outside owners of the dispatcher, of the running voice and of the next
    // one. The letter a is still added afterwards, so the delivery has to keep the dispatcher and
    // the running voice alive, while b must not be called.
    first->before = [&] { source = nullptr, first = nullptr, second = nullptr; };
    source->addEventListener(Event::INIT, first.get(), &Voice::speak);
    source->addEventListener(Event::INIT, second.get(), &Voice::speak);
    source->dispatchEvent(Event(Event::INIT));
    EXPECT_EQ(heard, "a");
}

TEST(EventDispatcher, CapturesDownAndBubblesUpUntilStopped) {
    Node root, branch, leaf;
    branch.parent = &root;
    leaf.parent = &branch;
    std::string heard;
    std::vector<Subscription> subscriptions;
    for (const auto& [node, name] : {std::pair{&root, 'r'}, {&branch, 'b'}, {&leaf, 'l'}}) {
        for (const bool capture : {true, false}) {
            // Capital letters mark the capture phase and small ones the target and bubbling
            // phases.
            const char letter = capture ? static_cast<char>(std::toupper(name)) : name;
            subscriptions.push_back(node->subscribe(
                Event::CHANGE, [&heard, letter](Event&) { heard += letter; }, {.useCapture = capture}));
        }
    }
    leaf.dispatchEvent(Event(Event::CHANGE));
    // Ancestors capture even an event that does not bubble. No capital L appears, as a capturing
    // listener is not called on the target itself.
    EXPECT_EQ(std::exchange(heard, ""), "RBl");
    leaf.dispatchEvent(Event(Event::CHANGE, {.bubbles = true}));
    EXPECT_EQ(std::exchange(heard, ""), "RBlbr");

    // Added after the branch's own listener, so b is still heard; stopping the propagation keeps
    // the event from the root, and the final r is missing.
    const auto veto = branch.subscribe(Event::CHANGE, [](Event& event) {
        event.stopPropagation();
        event.preventDefault();
    });
    EXPECT_FALSE(leaf.dispatchEvent(Event(Event::CHANGE, {.bubbles = true, .cancelable = true})));
    EXPECT_EQ(heard, "RBlb");
    // The same veto has no effect on the result here, because the event was not made cancelable.
    EXPECT_TRUE(leaf.dispatchEvent(Event(Event::CHANGE, {.bubbles = true})));
}

} // namespace
} // namespace platform
