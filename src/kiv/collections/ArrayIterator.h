#pragma once

#include <vector>

namespace kiv {

/// Walks an array by index and reads its length at every step, so the array may change on the way.
template <class T>
class ArrayIterator {
public:
    explicit ArrayIterator(const std::vector<T>& array) : _array(&array) {}

    bool hasNext() const { return _index < _array->size(); }
    /// `T{}` at the end.
    T next() { return hasNext() ? (*_array)[_index++] : T{}; }

private:
    const std::vector<T>* _array;
    std::size_t _index = 0;
};

} // namespace kiv
