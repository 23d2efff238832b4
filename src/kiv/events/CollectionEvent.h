/*
 * Carries the details of a change in a collection to listeners, while the event type tells which
 * change it was.
 */
#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// An item was added to or removed from a named collection.
class CollectionEvent : public Event {
public:
    static constexpr EventType<CollectionEvent> ITEM_ADDED{"itemAdded"};
    static constexpr EventType<CollectionEvent> ITEM_REMOVED{"itemRemoved"};
    static constexpr EventType<CollectionEvent> SORTED{"collectionSorted"};

    // Only the type is required. An event about no single item can leave `itemIndex` at -1, which
    // is no valid position.
    explicit CollectionEvent(EventType<CollectionEvent> type, Value collectionName = {}, Value item = {},
                             int itemIndex = -1)
        : Event(type), collectionName(std::move(collectionName)), item(std::move(item)),
          itemIndex(itemIndex) {}

    Value collectionName;
    Value item;
    int itemIndex;
};

} // namespace kiv
