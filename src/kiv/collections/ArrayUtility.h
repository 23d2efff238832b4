#pragma once

#include "kiv/collections/ArrayIterator.h"
#include "kiv/collections/CollectionUtility.h"

/// Operations on arrays of any element type, `ValueArray` among them.
namespace kiv::ArrayUtility {

using CollectionUtility::indexOf;
using CollectionUtility::removeAll;
using VectorUtility::remove;

template <class T>
bool contains(const std::vector<T>& array, const std::type_identity_t<T>& item) {
    return indexOf(array, item) >= 0;
}

/// One level deep.
template <class T>
std::vector<T> copy(const std::vector<T>& array) {
    return array;
}

template <class T, class Function>
auto map(const std::vector<T>& array, Function function) {
    return CollectionUtility::mapArray(array, function);
}

/// An index past the end appends; a negative one counts back from the end.
template <class T>
void insert(std::vector<T>& array, int index, std::type_identity_t<T> item) {
    VectorUtility::insert(array, std::move(item), index < 0 ? index + static_cast<int>(array.size()) : index);
}

/// Lets go of every element; the length stays.
template <class T>
void dispose(std::vector<T>& array) {
    CollectionUtility::disposeArray(array);
}

template <class T>
ArrayIterator<T> iterator(const std::vector<T>& array) {
    return ArrayIterator<T>(array);
}

/// Marks, in a table, a list whose records differ in shape.
inline ValueArray mixed(ValueArray array) {
    return array;
}

} // namespace kiv::ArrayUtility
