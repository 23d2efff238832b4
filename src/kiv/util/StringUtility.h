#pragma once

#include "kiv/Prelude.h"

namespace kiv {

struct Date;

/// Compares texts, and turns numbers, dates and durations into text for display.
class StringUtility {
public:
    using OptionalText = std::optional<std::string_view>;

    /// Text resource IDs. The prefixes are followed by a number, from 0 for Sunday and for January.
    static constexpr std::string_view WeekDayNameResourcePrefix = "WeekDay_";
    static constexpr std::string_view WeekDayAbbreviationResourcePrefix = "WeekDayAbbr_";
    static constexpr std::string_view MonthResourcePrefix = "Month_";
    static constexpr std::string_view MonthAbbreviationResourcePrefix = "MonthAbbr_";
    static constexpr std::string_view AMResource = "AM";
    static constexpr std::string_view PMResource = "PM";

    static constexpr char NUMBER_FORMAT_NUMBER = '#';
    static constexpr char NUMBER_FORMAT_ZERO = '0';
    static constexpr char NUMBER_DECIMAL = '.';
    static constexpr char FORMAT_REGEXP[] = R"(\{(\d+)(?::([^}]+))?\})";
    static constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

    /// What stands between the braces of "{index}" or "{index:specifier}".
    struct Placeholder {
        std::size_t index = 0;
        std::string specifier;
    };

    /// Always an error.
    StringUtility();

    /// -1, 0 or 1, without regard to case. None comes before every text.
    static int compareStrings(OptionalText a, OptionalText b);
    static bool isEmpty(OptionalText text);
    static bool isBlank(OptionalText text);
    /// Changes the letters A to Z only.
    static std::string toLowerCase(std::string_view text);

    /// Fills the placeholders: "{0} of {1:n}". A specifier applies to a number, a `Date` or a `TimeSpan`.
    static std::string format(std::string_view pattern, const ValueArray& values);
    template <class Text>
    static std::optional<std::string> format(const std::optional<Text>& pattern, const ValueArray& values) {
        return pattern ? std::optional(format(*pattern, values)) : std::nullopt;
    }
    static std::string formatValue(const ValueArray& values, const Placeholder& placeholder);

    /// The specifier is "n" (grouped thousands), "p" (a percentage) or a digit pattern such as "#,##0.00".
    static std::string formatNumber(double number, std::string_view specifier = {});
    static std::string commaSeperateThousands(double number);
    /// "#" is an optional digit and "0" a required one; the pattern never shortens the number.
    static std::string formatInteger(double integer, std::string_view pattern);
    /// The digits after the point, cut to the pattern and not rounded.
    static std::string formatNumberDecimal(double number, std::string_view pattern);
    static std::string formatPercentage(double number);
    static std::string formatFloat(double number, int decimals = -1);

    /// Minutes and seconds: "62:05".
    static std::string formatTime(int seconds);
    /// Replaces the runs of y, M, d, h, H, m, s and t, in local time. M counts January as 1, ddd is the
    /// short name of the day, and a name that the text resources lack is left out.
    static std::string formatDate(const Date& date, std::string_view pattern);
};

} // namespace kiv
