/*
 * Feeds damaged saved games to the game and checks that it still starts, and whether the games
 * survive and the damaged file is kept aside. Each case is derived from SOUND_STORE or given as
 * raw bytes. It goes once through loadAndSave(), whose outcome is compared, and once through
 * startAndDie(), which plays on the same bytes.
 */
#include "support/Errors.h"
#include "tolva/stress/StoreTrial.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

using namespace std::string_literals;

/// The sound store with another value in place of the first one under a key. The old value stays, under a key
/// that means nothing.
std::string with(const std::string& key, const std::string& value,
                 std::string store = std::string(SOUND_STORE)) {
    // The key must occur in the store. With "deaths" and "7", the text "deaths":4 becomes
    // "deaths":7,"old deaths":4, which is still well formed. Taking the store as a parameter lets
    // calls be nested to change several keys.
    const std::string label = '"' + key + "\":";
    return store.insert(store.find(label) + label.size(), value + ",\"old " + key + "\":");
}

// A depth of 2 gives [[]].
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

struct Damage {
    const char* name;
    std::string bytes;
    bool keepsGames;
    bool isKeptAside;
};

// The test suite takes its test names from this output, so each name must be unique and made of
// letters, digits or underscores.
std::ostream& operator<<(std::ostream& stream, const Damage& damage) {
    return stream << damage.name;
}

struct DamagedStore : testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, LetsTheGameStartAndLosesNothing) {
    const LoadOutcome outcome = loadAndSave(GetParam().bytes);
    EXPECT_EQ(outcome.foundGames, GetParam().keepsGames);
    EXPECT_EQ(outcome.keptAside, GetParam().isKeptAside);
    startAndDie(GetParam().bytes);
}

// The s suffix on the binary entry keeps its zero byte, at which a plain literal would end.
// 2147483647 is the largest 32-bit signed integer and must load; 3000000000 lies beyond it and
// must not.
const Damage DAMAGES[] = {
    {"None", std::string(SOUND_STORE), true, false},
    {"Truncated", std::string(SOUND_STORE.substr(0, 200)), false, true},
    {"Empty", "", false, true},
    {"Binary", "\x89PNG\0\xFF{"s, false, true},
    {"NestedTooDeeply", with("objectStates", nested(100'000)), false, true},
    {"NestedDeeply", with("crossed", nested(56)), true, false},
    {"WrongKindInAGame", with("deaths", "\"many\""), false, true},
    {"WrongKindInTheSettings", with("muted", "[]"), true, true},
    {"HugeNumbers",
     with("deaths", "2147483647",
          with("currentCheckPointDeaths", "2147483647",
               with("elapsedTime", "1e308", with("volume", "1e308")))),
     true, false},
    {"DeathsBeyondWhatTheGameCounts", with("deaths", "3000000000"), false, true},
    {"UnknownCheckPoint", with("lastCheckPointID", "\"checkPoint99\""), true, false},
    {"AnotherObjectForACheckPoint", with("lastCheckPointID", "\"player\""), true, false},
    {"UnknownGameType", with("type", "\"drought\""), true, false},
};

INSTANTIATE_TEST_SUITE_P(Stress, DamagedStore, testing::ValuesIn(DAMAGES), testing::PrintToStringParamName());

TEST(DamagedStores, AnyKindOfValueMayStandUnderAnyKey) {
    for (const char* key :
         {"settings", "volume", "muted", "games", "id", "lastSaved", "created", "playCount", "type",
          "lastCheckPointID", "objectStates", "elapsedTime", "deaths", "normalModeCompleted"}) {
        // Only the absence of an error is asked for, in all 14 * 6 = 84 pairs, not what becomes of
        // the games.
        for (const char* value : {"null", "true", "-1e308", "\"\"", "[null]", "{}"})
            EXPECT_EQ(errorOf([&] { loadAndSave(with(key, value)); }), "no error") << key << ": " << value;
    }
}

} // namespace
} // namespace tolva
