/*
 * Reads each wanted property from the control and compares it, converting to numbers when the
 * kinds differ.
 */
#include "kiv/ui/selectors/PropertiesSelectorCondition.h"

#include "platform/display/DisplayObject.h"

#include <charconv>

namespace kiv {
namespace {

std::optional<double> numberOf(const Value& value) {
    if (value.isNumber())
        return value.as<double>();
    if (value.kind() == Value::Kind::Flag)
        return value.as<bool>() ? 1 : 0;
    if (!value.isText())
        return std::nullopt;

    const std::string_view text = value.text();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must parse: "12" gives 12, but "12px" gives none.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

bool looselyEqual(const Value& a, const Value& b) {
    // Two texts compare as texts, so "1" and "1.0" differ here.
    if (a.kind() == b.kind())
        return a == b;
    const auto number = numberOf(a);
    // Two empty optionals are equal, so the first test keeps two values without a number from
    // matching.
    return number && number == numberOf(b);
}

} // namespace

bool PropertiesSelectorCondition::conditionPassed() const {
    const auto control = _control.lock();
    // An empty map passes even without a control.
    return std::ranges::all_of(_properties, [&](const ValueMap::Entry& wanted) {
        const auto value = control ? control->getProperty(wanted.key) : std::nullopt;
        return value && looselyEqual(*value, wanted.value);
    });
}

void PropertiesSelectorCondition::dispose() {
    _control.reset();
    _properties = {};
}

} // namespace kiv
