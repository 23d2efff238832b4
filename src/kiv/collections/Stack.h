#pragma once

#include "kiv/IDisposable.h"
#include "kiv/collections/ArrayIterator.h"

namespace kiv {

/// Walks a stack from the bottom up, and reaches what is pushed on the way.
template <class T>
using StackIterator = ArrayIterator<T>;

/// A last-in-first-out store that keeps its storage until it is disposed.
/// Elements are pointers of some kind, and `T{}` stands for none.
template <class T>
class Stack final : public IDisposable {
public:
    int length() const { return static_cast<int>(_items.size()); }
    /// Index 0 is the bottom; none outside the stack.
    T get(int index) const { return index >= 0 && index < length() ? _items[index] : T{}; }
    bool contains(const T& item) const { return std::ranges::find(_items, item) != _items.end(); }
    StackIterator<T> iterator() const { return StackIterator<T>(_items); }

    void push(T item) { _items.push_back(std::move(item)); }
    /// Makes room, so that pushing up to `count` items allocates nothing.
    void reserve(int count) { _items.reserve(static_cast<std::size_t>(count)); }

    /// None for an empty stack.
    T pop() {
        if (_items.empty())
            return T{};
        T item = std::move(_items.back());
        _items.pop_back();
        return item;
    }

    void clear() { _items.clear(); }
    void dispose() override { std::vector<T>().swap(_items); }

private:
    std::vector<T> _items;
};

} // namespace kiv
