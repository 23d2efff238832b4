/*
 * Formats values and numbers by patterns, and compares and tests optional text. `format` finds the
 * placeholders, and `formatValue` picks a formatter by the value's type. Pattern formatting of
 * numbers rests on `digitsOf`, which splits a magnitude into digit strings, and on `fillPattern`,
 * which spends those digits on a pattern.
 */
#include "kiv/util/StringUtility.h"

#include "kiv/math/MathUtility.h"
#include "kiv/util/Date.h"
#include "kiv/util/TimeSpan.h"

#include <charconv>
#include <regex>

namespace kiv {
namespace {

struct Digits {
    std::string whole;
    std::string decimals;
};

/// The shortest digits of the magnitude, never with an exponent.
Digits digitsOf(double number) {
    if (!std::isfinite(number))
        return {numberText(std::abs(number)), ""};

    // The largest double has 309 digits before the point and the smallest needs 324 decimals, so
    // the buffer holds any finite number and the error code of the result is not needed.
    char buffer[400];
    const std::string text(
        buffer, std::to_chars(buffer, std::end(buffer), std::abs(number), std::chars_format::fixed).ptr);
    const std::size_t point = text.find('.');
    return {text.substr(0, point), point == std::string::npos ? "" : text.substr(point + 1)};
}

std::string withSignOf(double number, const std::string& digits) {
    return number < 0 ? "-" + digits : digits;
}

/// Fills the pattern from the left, taking the digits that it uses off the front of `digits`.
std::string fillPattern(std::string_view pattern, std::string_view& digits) {
    std::string text;
    for (const char symbol : pattern) {
        const bool takesDigit =
            symbol == StringUtility::NUMBER_FORMAT_NUMBER || symbol == StringUtility::NUMBER_FORMAT_ZERO;
        // Once the digits run out, a `NUMBER_FORMAT_NUMBER` symbol vanishes, while
        // `NUMBER_FORMAT_ZERO` and literal characters write themselves.
        if (takesDigit && !digits.empty()) {
            text += digits.front();
            digits.remove_prefix(1);
        } else if (symbol != StringUtility::NUMBER_FORMAT_NUMBER) {
            text += symbol;
        }
    }
    return text;
}

std::string reversed(std::string_view text) {
    return {text.rbegin(), text.rend()};
}

} // namespace

StringUtility::StringUtility() {
    throw Error("StringUtility is a static class. It should not be instantiated");
}

int StringUtility::compareStrings(OptionalText a, OptionalText b) {
    // Null sorts before text: a null `a` against a text gives 0 - 1 = -1, and two nulls give 0.
    if (!a || !b)
        return a.has_value() - b.has_value();
    return MathUtility::sign(toLowerCase(*a).compare(toLowerCase(*b)));
}

bool StringUtility::isEmpty(OptionalText text) {
    return !text || text->empty();
}

bool StringUtility::isBlank(OptionalText text) {
    return !text || text->find_first_not_of(WHITE_SPACE) == std::string_view::npos;
}

std::string StringUtility::toLowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& character : lowered) {
        // Bytes outside A to Z stay as they are, so UTF-8 sequences remain whole and other
        // alphabets keep their case.
        if (character >= 'A' && character <= 'Z')
            character += 'a' - 'A';
    }
    return lowered;
}

std::string StringUtility::format(std::string_view pattern, const ValueArray& values) {
    static const std::regex placeholders(FORMAT_REGEXP);

    std::string text;
    const char* rest = pattern.data();
    const char* end = rest + pattern.size();
    // Each search goes on behind the last match, so text that a value inserts is not searched for
    // placeholders.
    for (std::cmatch match; std::regex_search(rest, end, match, placeholders); rest = match[0].second) {
        // An index too large to read stays out of range.
        Placeholder placeholder{values.size(), match[2]};
        std::from_chars(match[1].first, match[1].second, placeholder.index);
        text.append(rest, match[0].first).append(formatValue(values, placeholder));
    }
    return text.append(rest, end);
}

std::string StringUtility::formatValue(const ValueArray& values, const Placeholder& placeholder) {
    const auto& [index, specifier] = placeholder;
    const Value value = index < values.size() ? values[index] : Value();
    if (value.isNumber())
        return formatNumber(value.as<double>(), specifier);
    if (const auto date = value.object<Date>())
        return formatDate(*date, specifier.empty() ? "yyyy-MM-dd HH:mm:ss" : specifier);
    if (const auto span = value.object<TimeSpan>())
        return specifier.empty() ? span->toString() : span->format(specifier);
    return value.toString();
}

std::string StringUtility::formatNumber(double number, std::string_view specifier) {
    if (specifier.empty() || !std::isfinite(number))
        return numberText(number);
    if (specifier == "n")
        return commaSeperateThousands(number);
    if (specifier == "p")
        return formatPercentage(number);

    const std::size_t point = specifier.find(NUMBER_DECIMAL);
    // The magnitude goes in and the sign is put on at the end, since -0.5 has a whole part of 0
    // that would lose the minus.
    std::string text = formatInteger(std::abs(number), specifier.substr(0, point));
    if (point != std::string_view::npos)
        text += NUMBER_DECIMAL + formatNumberDecimal(number, specifier.substr(point + 1));
    return withSignOf(number, text);
}

std::string StringUtility::commaSeperateThousands(double number) {
    if (!std::isfinite(number))
        return numberText(number);

    auto [text, decimals] = digitsOf(number);
    // Works from the right, so an insertion does not move the places still to come: 1234567 gets
    // commas at 4 and then at 1. Stopping above 0 keeps 123 without a leading comma.
    for (auto at = std::ssize(text) - 3; at > 0; at -= 3)
        text.insert(at, 1, ',');
    if (!decimals.empty())
        text += NUMBER_DECIMAL + decimals;
    return withSignOf(number, text);
}

std::string StringUtility::formatInteger(double integer, std::string_view pattern) {
    // A pattern lines up with the units, so digits and pattern are both taken backwards. For 1234
    // and two digit symbols, 4 and 3 fill the pattern, and the remaining 21 is appended before
    // turning back, so no digit is lost.
    const std::string unitsFirst = reversed(digitsOf(integer).whole);
    std::string_view remaining = unitsFirst;
    std::string text = fillPattern(reversed(pattern), remaining);
    return withSignOf(std::trunc(integer), reversed(text.append(remaining)));
}

std::string StringUtility::formatNumberDecimal(double number, std::string_view pattern) {
    const std::string decimals = digitsOf(number).decimals;
    std::string_view remaining = decimals;
    // Digits beyond the pattern are cut off, not rounded: two digit symbols make 23 of 1.239.
    return fillPattern(pattern, remaining);
}

std::string StringUtility::formatPercentage(double number) {
    return formatFloat(100 * number, 0) + "%";
}

std::string StringUtility::formatFloat(double number, int decimals) {
    return MathUtility::formatFloat(number, decimals);
}

std::string StringUtility::formatTime(int seconds) {
    // Quotient and remainder carry the sign of `seconds`, so each is made positive and one minus
    // goes in front: -75 gives -1:15. Minutes run on past an hour, and 3675 gives 61:15.
    return withSignOf(seconds, std::to_string(std::abs(seconds / 60)) + ":" +
                                   formatInteger(std::abs(seconds % 60), "00"));
}

} // namespace kiv
