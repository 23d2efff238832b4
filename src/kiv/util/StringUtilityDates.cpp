/*
 * Writes a date as text by cutting the pattern into runs of one repeated character and replacing
 * them one after another. The date is first broken down to local time, once, so that all runs read
 * the same moment. Each run then becomes a zero-padded number, a text from the resources or, when
 * it is no token, itself.
 */
#include "kiv/resources/ResourceManager.h"
#include "kiv/util/Date.h"
#include "kiv/util/StringUtility.h"

#include <ctime>

namespace kiv {
namespace {

std::tm localTimeOf(const Date& date) {
    constexpr double LATEST = 8.64e15;
    // The comparison is negated so that NaN, for which it is false, is refused too, before the
    // cast to whole seconds.
    if (!(std::abs(date.time) <= LATEST))
        throw Error("Invalid date: " + numberText(date.time));
    // Floor and not a plain cast, which would round toward zero: -1 ms belongs to second -1, not
    // to second 0.
    const auto seconds = static_cast<std::time_t>(std::floor(date.time / 1000));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string textResource(std::string_view id) {
    return ResourceManager::getText(std::string(id)).value_or("");
}

std::string numberedResource(std::string_view prefix, int number) {
    return textResource(std::string(prefix) + std::to_string(number));
}

/// The first character with all of its UTF-8 bytes.
std::string initialOf(const std::string& text) {
    std::size_t length = 1;
    while (length < text.size() && (text[length] & 0xC0) == 0x80)
        ++length;
    return text.substr(0, length);
}

/// The number that a token of one or two letters stands for.
std::optional<int> shortField(char letter, const std::tm& time) {
    switch (letter) {
    case 'H':
        return time.tm_hour;
    case 'h':
        // Hour 0 gives 11 % 12 + 1 = 12, hour 12 gives 23 % 12 + 1 = 12, and hour 13 gives 1.
        return (time.tm_hour + 11) % 12 + 1;
    case 'm':
        return time.tm_min;
    case 's':
        return time.tm_sec;
    case 'd':
        return time.tm_mday;
    case 'M':
        return time.tm_mon + 1;
    default:
        return std::nullopt;
    }
}

/// The text for a run of one character; a run that is no token stays as it is.
std::string replacementOf(std::string_view run, const std::tm& time) {
    const std::string digits(run.size(), '0');
    // Longer runs of these letters must fall through, since ddd and MMMM stand for names.
    if (const auto number = shortField(run.front(), time); number && run.size() <= 2)
        return StringUtility::formatInteger(*number, digits);
    if (run == "yy" || run == "yyyy") {
        const int year = time.tm_year + 1900;
        // For 2005, yy pads 5 to 05.
        return StringUtility::formatInteger(run == "yy" ? year % 100 : year, digits);
    }
    if (run == "t" || run == "tt") {
        const std::string marker =
            textResource(time.tm_hour < 12 ? StringUtility::AMResource : StringUtility::PMResource);
        return run == "t" ? initialOf(marker) : marker;
    }
    if (run == "ddd")
        return numberedResource(StringUtility::WeekDayAbbreviationResourcePrefix, time.tm_wday);
    if (run == "dddd")
        return numberedResource(StringUtility::WeekDayNameResourcePrefix, time.tm_wday);
    if (run == "MMM")
        return numberedResource(StringUtility::MonthAbbreviationResourcePrefix, time.tm_mon);
    if (run == "MMMM")
        return numberedResource(StringUtility::MonthResourcePrefix, time.tm_mon);
    return std::string(run);
}

} // namespace

std::string StringUtility::formatDate(const Date& date, std::string_view pattern) {
    const std::tm time = localTimeOf(date);
    std::string text;
    while (!pattern.empty()) {
        // When the rest of the pattern is one run, the search gives npos and the run takes all of
        // it.
        const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
        text += replacementOf(run, time);
        pattern.remove_prefix(run.size());
    }
    return text;
}

} // namespace kiv
