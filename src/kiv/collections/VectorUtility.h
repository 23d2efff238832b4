#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

/// Insertion and removal that keep the order of the other elements.
namespace kiv::VectorUtility {

/// An index outside 0 to the length counts as the nearer end.
template <class T>
void insert(std::vector<T>& array, std::type_identity_t<T> item, int index) {
    array.insert(array.begin() + std::clamp(index, 0, static_cast<int>(array.size())), std::move(item));
}

/// Removes the first occurrence; false when there is none.
template <class T>
bool remove(std::vector<T>& array, const std::type_identity_t<T>& item) {
    const auto found = std::ranges::find(array, item);
    if (found == array.end())
        return false;
    array.erase(found);
    return true;
}

} // namespace kiv::VectorUtility
