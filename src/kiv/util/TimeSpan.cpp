/*
 * Derives hours, minutes, seconds and milliseconds from one total of seconds and writes them by a
 * pattern. The smaller parts are wrapped upward from zero, so they also fit together for a
 * negative duration. The pattern is read from left to right: a token is cut off and replaced, and
 * other characters are copied.
 */
#include "kiv/util/TimeSpan.h"

#include "kiv/util/StringUtility.h"

namespace kiv {
namespace {

bool isTokenLetter(char character) {
    return std::string_view("hmsSf").find(character) != std::string_view::npos;
}

/// The longest token at the start of a text that begins with a token letter.
std::string_view leadingToken(std::string_view text) {
    const std::string_view run = text.substr(0, text.find_first_not_of(text.front()));
    // So hhh is read as hh and then h, while a run of f stays whole because its length sets the
    // number of digits.
    return text.front() == 'f' ? run : run.substr(0, text.front() == 'S' ? 1 : 2);
}

double wrapped(double value, double period) {
    // fmod keeps the sign of the value: -5 against 60 leaves -5, which becomes 55.
    const double remainder = std::fmod(value, period);
    return remainder < 0 ? remainder + period : remainder;
}

} // namespace

void TimeSpan::listMembers(Description<TimeSpan>& members) {
    members.field("totalSeconds", &TimeSpan::totalSeconds);
}

int TimeSpan::hours() const {
    // One second below zero is hour -1, minute 59, second 59.
    return toInt32(std::floor(totalSeconds / 3600));
}

int TimeSpan::minutes() const {
    return toInt32(wrapped(std::floor(totalSeconds / 60), 60));
}

int TimeSpan::seconds() const {
    return toInt32(wrapped(std::floor(totalSeconds), 60));
}

double TimeSpan::milliseconds() const {
    return wrapped(totalSeconds * 1000, 1000);
}

std::string TimeSpan::format(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        if (isTokenLetter(pattern.front())) {
            const std::string_view token = leadingToken(pattern);
            text += getFormatReplacement(token);
            pattern.remove_prefix(token.size());
            continue;
        }
        // Drops only the backslash; the letter after it is then copied below without being taken
        // for a token.
        if (pattern.size() > 1 && pattern[0] == '\\' && isTokenLetter(pattern[1]))
            pattern.remove_prefix(1);
        text += pattern.front();
        pattern.remove_prefix(1);
    }
    return text;
}

std::string TimeSpan::getFormatReplacement(std::string_view token) const {
    const std::string digits(token.size(), '0');
    switch (token.empty() ? '\0' : token.front()) {
    case 'h':
        return StringUtility::formatInteger(hours(), digits);
    case 'm':
        return StringUtility::formatInteger(minutes(), digits);
    case 's':
        return StringUtility::formatInteger(seconds(), digits);
    case 'S':
        return numberText(totalSeconds);
    case 'f':
        return formatMilliseconds(token, milliseconds());
    default:
        return std::string(token);
    }
}

std::string TimeSpan::formatMilliseconds(std::string_view token, double milliseconds) {
    // Three padded digits come first and the fraction follows, so for 45.25 ms ffff gives 0452 and
    // ff gives 04.
    const std::string digits =
        StringUtility::formatInteger(milliseconds, "000") +
        StringUtility::formatNumberDecimal(milliseconds, std::string(token.size(), '0'));
    return digits.substr(0, token.size());
}

} // namespace kiv
