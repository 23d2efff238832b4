#pragma once

#include "kiv/collections/VectorUtility.h"
#include "kiv/math/MathUtility.h"

#include <ranges>

/// Operations on collections: standard ranges, and whatever offers an `iterator()` as `Stack` does.
namespace kiv::CollectionUtility {

/// The elements in walking order.
template <class Collection>
auto toArray(const Collection& collection) {
    if constexpr (std::ranges::range<Collection>) {
        return std::vector<std::ranges::range_value_t<Collection>>(std::ranges::begin(collection),
                                                                   std::ranges::end(collection));
    } else {
        auto iterator = collection.iterator();
        std::vector<decltype(iterator.next())> elements;
        while (iterator.hasNext())
            elements.push_back(iterator.next());
        return elements;
    }
}

/// The position of the first element for which `matches(item, element)` holds, or -1.
template <class Collection, class Item, class Comparison = std::equal_to<>>
int indexOf(const Collection& collection, const Item& item, Comparison matches = {}) {
    if constexpr (std::ranges::range<Collection>) {
        const auto found =
            std::ranges::find_if(collection, [&](const auto& element) { return matches(item, element); });
        return found == std::ranges::end(collection)
                   ? -1
                   : static_cast<int>(std::distance(std::ranges::begin(collection), found));
    } else {
        auto iterator = collection.iterator();
        for (int index = 0; iterator.hasNext(); ++index) {
            if (matches(item, iterator.next()))
                return index;
        }
        return -1;
    }
}

/// The function's results in walking order. The collection may be given by pointer; null is an error.
template <class Collection, class Function>
auto mapArray(const Collection& collection, Function function) {
    if constexpr (std::is_pointer_v<Collection>) {
        if (!collection)
            throw Error("Array cannot be null");
        return mapArray(*collection, function);
    } else {
        const auto elements = toArray(collection);
        std::vector<std::decay_t<decltype(function(elements.front()))>> results;
        std::ranges::transform(elements, std::back_inserter(results), function);
        return results;
    }
}

/// The values of a map in the order of its keys.
template <class Map>
auto dictionaryValues(const Map& map) {
    return mapArray(map, [](const auto& entry) {
        const auto& [key, value] = entry;
        return value;
    });
}

/// `T{}` for an empty array.
template <class T>
T randomItem(const std::vector<T>& array) {
    return array.empty() ? T{} : array[MathUtility::random(0, static_cast<int>(array.size()) - 1)];
}

using MathUtility::randomize;

/// Removes one occurrence, the first, for each element of the collection.
template <class T, class Collection>
void removeAll(std::vector<T>& array, const Collection& collection) {
    for (const auto& element : toArray(collection))
        VectorUtility::remove(array, element);
}

/// Lets go of every element; the length stays.
template <class T>
void disposeArray(std::vector<T>& array) {
    std::ranges::fill(array, T{});
}

/// Inserts the elements together, in walking order, from the index on.
template <class T, class Collection>
void insertItems(std::vector<T>& array, const Collection& collection, int index) {
    for (const auto& element : toArray(collection))
        VectorUtility::insert(array, element, index++);
}

} // namespace kiv::CollectionUtility
