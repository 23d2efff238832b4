#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Stored data was loaded, saved or deleted.
class DataEvent : public Event {
public:
    static constexpr EventType<DataEvent> DATA_LOADED{"dataLoaded"};
    static constexpr EventType<DataEvent> DATA_SAVED{"dataSaved"};
    static constexpr EventType<DataEvent> DATA_DELETED{"dataDeleted"};

    explicit DataEvent(EventType<DataEvent> type, Value data = {}, Value referenceObject = {})
        : Event(type), data(std::move(data)), referenceObject(std::move(referenceObject)) {}

    Value data;
    /// What the operation was about.
    Value referenceObject;
};

} // namespace kiv
