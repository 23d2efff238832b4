#pragma once

#include <cstddef>

/// How many heap allocations this thread has made, by `new` and by `malloc` alike.
std::size_t allocationCount();

/// The bytes that all threads have allocated and not yet freed, a driver's included.
std::size_t heapInUse();

/// The heap allocations that `action` makes on this thread. Those of a GPU driver count too, so a frame is
/// best measured in a harness that does not draw.
template <class Action>
std::size_t allocationsOf(Action action) {
    const std::size_t before = allocationCount();
    action();
    return allocationCount() - before;
}
