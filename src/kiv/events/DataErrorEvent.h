#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Loading or saving stored data failed.
class DataErrorEvent : public Event {
public:
    static constexpr EventType<DataErrorEvent> DATA_LOAD_ERROR{"dataLoadError"};
    static constexpr EventType<DataErrorEvent> DATA_SAVE_ERROR{"dataSaveError"};

    explicit DataErrorEvent(EventType<DataErrorEvent> type, Value error = {}, Value referenceObject = {},
                            Value errorID = {})
        : Event(type), error(std::move(error)), referenceObject(std::move(referenceObject)),
          errorID(std::move(errorID)) {}

    Value error;
    /// What the operation was about.
    Value referenceObject;
    Value errorID;
};

} // namespace kiv
