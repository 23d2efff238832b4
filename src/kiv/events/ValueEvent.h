/*
 * Carries a property's name and both its values, so that a listener can compare them without
 * asking the sender.
 */
#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A named property changed its value.
class ValueEvent : public Event {
public:
    static constexpr EventType<ValueEvent> VALUE_CHANGED{"valueChanged"};

    // The new value comes before the old one. Both are `Value`, so the compiler accepts them
    // swapped.
    explicit ValueEvent(EventType<ValueEvent> type, std::string propertyName = {}, Value newValue = {},
                        Value oldValue = {})
        : Event(type), propertyName(std::move(propertyName)), newValue(std::move(newValue)),
          oldValue(std::move(oldValue)) {}

    std::string propertyName;
    Value newValue;
    Value oldValue;
};

} // namespace kiv
