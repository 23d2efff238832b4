#pragma once

#include "kiv/Prelude.h"
#include "platform/core/ClassDefinition.h"

namespace kiv {

/// A duration. The parts of a negative one are counted down from the whole hour before it.
class TimeSpan final : public Object {
public:
    explicit TimeSpan(int hours = 0, int minutes = 0, double seconds = 0)
        : totalSeconds(seconds + minutes * 60.0 + hours * 3600.0) {}

    static void listMembers(Description<TimeSpan>& members);

    /// Not wrapped at 24.
    int hours() const;
    int minutes() const;
    int seconds() const;
    /// Keeps its fraction.
    double milliseconds() const;
    double valueOf() const { return totalSeconds; }

    void add(const TimeSpan& other) { totalSeconds += other.totalSeconds; }
    TimeSpan clone() const { return *this; }

    std::string toString() const { return format("hh:mm:ss"); }
    /// Replaces h, hh, m, mm, s, ss, S (all the seconds) and runs of f (digits of the second's fraction).
    /// A backslash before such a letter keeps the letter.
    std::string format(std::string_view pattern) const;
    std::string getFormatReplacement(std::string_view token) const;
    /// As many digits as the token has letters, cut and not rounded.
    static std::string formatMilliseconds(std::string_view token, double milliseconds);

    double totalSeconds;
};

} // namespace kiv
