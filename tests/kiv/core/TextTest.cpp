/*
 * Checks how values, dates and time spans become text, how strings compare and what a GUID looks
 * like, largely with tables of a pattern and the exact text wanted. Names of days and months come
 * from a text provider, so that test sets up the configuration and then the resources, and shuts
 * them down in reverse order.
 */
#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/configuration/ObjectConfigurationProvider.h"
#include "kiv/resources/ResourceManager.h"
#include "kiv/util/Date.h"
#include "kiv/util/GUID.h"
#include "kiv/util/StringUtility.h"
#include "kiv/util/TimeSpan.h"
#include "support/Errors.h"

#include <ctime>
#include <gmock/gmock.h>

namespace kiv {
namespace {

/// Sunday 9 January 2005, at seven minutes and three seconds past the hour, local time.
Date sundayAt(int hour) {
    // Months count from 0 and years from 1900, and the -1 leaves it to mktime to decide on
    // daylight saving. mktime gives seconds, Date takes milliseconds.
    std::tm time{
        .tm_sec = 3, .tm_min = 7, .tm_hour = hour, .tm_mday = 9, .tm_mon = 0, .tm_year = 105, .tm_isdst = -1};
    return Date(static_cast<double>(std::mktime(&time)) * 1000);
}

// A missing argument gives "null", as does an index too large for an integer, while {x} and {0:}
// stay as they are. Fixed decimals are cut, so 1.256 gives 1.25, but {0:p} rounds 25.6 to 26%.
// Midnight is 12 for h and 0 for H.
TEST(StringUtility, FillsPlaceholdersByTheKindOfTheValue) {
    const struct {
        const char* pattern;
        Value value;
        const char* text;
    } cases[] = {{"{0} of {1}, {x} {0:}", 3, "3 of null, {x} {0:}"},
                 {"{99999999999999999999999}", 3, "null"},
                 {"{0:000}", 7, "007"},
                 {"{0:#,###}", 12345, "12,345"},
                 {"{0:#,###}", 7, ",7"},
                 {"{0:0.00}", 1.256, "1.25"},
                 {"{0:0.0#0}", -0.5, "-0.50"},
                 {"{0:0.00}", 1.5e-7, "0.00"},
                 {"{0:n}", -1234567.5, "-1,234,567.5"},
                 {"{0:n}", 999, "999"},
                 {"{0:p}", 0.256, "26%"},
                 {"{0:000}", "seven", "seven"},
                 {"{0:m:ss}", std::make_shared<TimeSpan>(0, 2, 5), "2:05"},
                 {"{0:yyyy-MM-dd HH:mm:ss}", std::make_shared<Date>(sundayAt(15)), "2005-01-09 15:07:03"},
                 {"{0:d/M/yy h H yyy}", std::make_shared<Date>(sundayAt(0)), "9/1/05 12 0 yyy"}};
    for (const auto& [pattern, value, text] : cases)
        EXPECT_EQ(StringUtility::format(pattern, {value}), text);
    EXPECT_EQ(StringUtility::format(std::optional<std::string>(), {}), std::nullopt);
    EXPECT_EQ(StringUtility::formatTime(3725), "62:05");
}

TEST(StringUtility, TakesTheNamesInADateFromTheTextResources) {
    struct Texts final : IResourceProvider {
        void load() override {}
        bool loaded() const override { return true; }
        // Gives back the ID itself, so the expected text shows which resource a token asks for.
        Value getResource(const std::string& id, ResourceKind, const Language&) override {
            return id == "PM" ? "ÖS" : id;
        }
        std::vector<std::string> getAvailableLanguages() const override { return {}; }
    };
    ConfigurationManager::initialize(std::make_shared<ObjectConfigurationProvider>(
        ValueMap{{"resources", ValueMap{{"providers", ValueMap{{"text", typeOf<Texts>()}}}}}}));
    ResourceManager::initialize();

    EXPECT_EQ(StringUtility::formatDate(sundayAt(11), "ddd dddd MMM MMMM tt"),
              "WeekDayAbbr_0 WeekDay_0 MonthAbbr_0 Month_0 AM");
    // Noon already counts as PM, and t takes the first letter whole although Ö is two bytes in
    // UTF-8.
    EXPECT_EQ(StringUtility::formatDate(sundayAt(12), "hh t"), "12 Ö");

    ResourceManager::shutdown();
    ConfigurationManager::shutdown();
}

TEST(StringUtility, ComparesWithoutRegardToCase) {
    EXPECT_EQ(StringUtility::compareStrings("abc", "ABZ"), -1);
    EXPECT_EQ(StringUtility::compareStrings("abc", "ABC"), 0);
    EXPECT_EQ(StringUtility::compareStrings("", std::nullopt), 1);
    EXPECT_EQ(StringUtility::compareStrings(std::nullopt, std::nullopt), 0);
    EXPECT_TRUE(StringUtility::isBlank(" \t"));
    EXPECT_FALSE(StringUtility::isEmpty(" "));
    EXPECT_EQ(errorOf([] { StringUtility(); }),
              "StringUtility is a static class. It should not be instantiated");
}

TEST(TimeSpan, ReplacesTheLongestTokenThatIsNotEscaped) {
    // The span is 90125.5 seconds, and hours do not wrap at 24. In mmm the longest token mm gives
    // 02 and the m left over gives 2. The backslash before x stays, because x is no token.
    const std::pair<const char*, const char*> cases[] = {{"h:mm:ss.fff", "25:02:05.500"},
                                                         {"mmm f ffff", "022 5 5000"},
                                                         {"S", "90125.5"},
                                                         {R"(\h \mm \x)", R"(h m2 \x)"}};
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(TimeSpan(25, 2, 5.5).format(pattern), text);
    EXPECT_EQ(TimeSpan(1, 2, 5.5).toString(), "01:02:05");
    // 5.25 ms is 0.00525 s, cut after four decimals.
    EXPECT_EQ(TimeSpan::formatMilliseconds("ffff", 5.25), "0052");
}

TEST(GUID, IsThirtyTwoHexadecimalDigitsAndNeverRepeats) {
    EXPECT_THAT(GUID::create(), testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(GUID::create(), GUID::create());
}

} // namespace
} // namespace kiv
