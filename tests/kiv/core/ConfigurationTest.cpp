#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/configuration/ObjectConfigurationProvider.h"
#include "platform/system/Environment.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

/// Never finishes loading by itself.
struct SlowProvider final : IConfigurationProvider {
    void load() override {}
    bool loaded() const override { return false; }
    Value getValue(const KeyPath&) const override { return {}; }
    void setValue(const KeyPath&, Value) override {}
};

struct ConfigurationTest : testing::Test {
    ~ConfigurationTest() override { ConfigurationManager::shutdown(); }

    static std::string readError() {
        return errorOf([] { ConfigurationManager::getValue({"build"}); });
    }

    int announcements = 0;
    Subscription subscription =
        ConfigurationManager::events().subscribe(Event::INIT, [this](Event&) { ++announcements; });
};

TEST_F(ConfigurationTest, AnswersKeyPathsOnceLoadedAndStampsTheVersion) {
    const Value tree = ValueMap{{"build", ValueMap{{"version", "0"}, {"debug", false}, {"name", nullptr}}}};
    ConfigurationManager::initialize(std::make_shared<ObjectConfigurationProvider>(tree));
    EXPECT_EQ(announcements, 1);

    const std::pair<KeyPath, Value> cases[] = {{{}, tree},
                                               {{"build", "version"}, applicationVersion()},
                                               {{"build", "name"}, applicationPlatform()},
                                               {{"build", "debug"}, false},
                                               {{"build", "debug", "first"}, nullptr},
                                               {{"view", "scenes"}, nullptr}};
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ConfigurationManager::getValue(path), expected) << testing::PrintToString(path);
}

TEST_F(ConfigurationTest, RefusesReadsWithoutAProvider) {
    EXPECT_EQ(errorOf([] { ConfigurationManager::initialize(nullptr); }), "Configuration cannot be empty");
    EXPECT_EQ(readError(), "Configuration has not been set");
}

TEST_F(ConfigurationTest, AnnouncesAFailedLoadOnceAndThenRefusesReads) {
    const auto provider = std::make_shared<SlowProvider>();
    ConfigurationManager::initialize(provider);
    EXPECT_EQ(announcements, 0);

    provider->dispatchEvent(ErrorEvent(ErrorEvent::ERROR, "unreadable"));
    provider->dispatchEvent(Event(Event::COMPLETE));
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(readError(), "Configuration has not finished loading");
}

TEST(ObjectConfigurationProvider, MakesTheMissingMapsAlongAPath) {
    ObjectConfigurationProvider provider(ValueMap{{"a", ValueMap{{"kept", 1}}}});
    provider.setValue({"a", "b", "c"}, 5);
    EXPECT_EQ(provider.getValue({"a"}), Value(ValueMap{{"kept", 1}, {"b", ValueMap{{"c", 5}}}}));
}

} // namespace
} // namespace kiv
