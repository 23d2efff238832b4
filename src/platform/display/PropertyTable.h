#pragma once

#include "platform/core/Value.h"

#include <span>

namespace platform {

/// A row of the table behind a display class's `getProperty` and `setProperty`.
template <class Owner>
struct Property {
    std::string_view name;
    Value (*read)(const Owner&);
    void (*write)(Owner&, const Value&);
};

/// A row for a pair of accessors. Null writes the empty value of the property's type.
template <class Owner, auto getter, auto setter>
constexpr Property<Owner> property(std::string_view name) {
    using Held = std::remove_cvref_t<std::invoke_result_t<decltype(getter), const Owner&>>;
    return {name, [](const Owner& owner) { return Value((owner.*getter)()); },
            [](Owner& owner, const Value& value) {
                (owner.*setter)(value.isNull() ? Held{} : value.as<Held>());
            }};
}

template <class Owner>
std::optional<Value> readProperty(std::span<const Property<Owner>> table, const Owner& owner,
                                  std::string_view name) {
    const auto row = std::ranges::find(table, name, &Property<Owner>::name);
    if (row == table.end())
        return std::nullopt;
    return row->read(owner);
}

template <class Owner>
bool writeProperty(std::span<const Property<Owner>> table, Owner& owner, std::string_view name,
                   const Value& value) {
    const auto row = std::ranges::find(table, name, &Property<Owner>::name);
    if (row != table.end())
        row->write(owner, value);
    return row != table.end();
}

} // namespace platform
