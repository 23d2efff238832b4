#include "harness/Harness.h"
#include "kiv/errors/ErrorManager.h"
#include "kiv/instrumentation/CommandModel.h"
#include "kiv/instrumentation/LogEntry.h"
#include "support/Errors.h"

#include <gtest/gtest.h>
#include <system_error>

namespace kiv {
namespace {

TEST(LogEntry, LeavesOutWhatIsAbsent) {
    const Value source = std::make_shared<CommandModel>();
    EXPECT_EQ(LogEntry(LogLevel::Warning, source, "Mind").toString(), "[WARNING] kiv.CommandModel: Mind");
    EXPECT_EQ(LogEntry(LogLevel::Fatal, source).toString(), "[FATAL] kiv.CommandModel:");
    EXPECT_EQ(LogEntry(LogLevel::Info, {}, "Hello").toString(), "[INFO] Hello");
}

TEST(CommandModel, MatchesCommandsInAnyCaseAndPassesTheWordsAsTyped) {
    CommandModel model;
    const ValueFunction echo = [](const ValueArray& given) { return Value(given); };
    model.configure(ValueMap{{"commands", ValueMap{{"Echo", echo}}}});
    EXPECT_EQ(model.parseAndExecuteCommand("ECHO a \t B "), "[ECHO,[a,B,]]");

    model.addCommand("eCHO", [](const auto&, const auto&) { return "replaced"; });
    EXPECT_EQ(model.parseAndExecuteCommand("echo"), "replaced");

    EXPECT_EQ(errorOf([&] { model.parseAndExecuteCommand(" \t"); }), "No command");
    EXPECT_EQ(errorOf([&] { model.parseAndExecuteCommand("Jump"); }), "Command not found: Jump");
    EXPECT_EQ(errorOf([&] { model.parseAndExecuteCommand(" echo"); }), "Command not found: ");
}

struct ErrorManagerTest : testing::Test {
    ~ErrorManagerTest() override { ErrorManager::shutdown(); }

    ErrorManager::Listener listenerAnswering(bool handled) {
        return std::make_shared<ErrorManager::ErrorHandler>([this, handled](const Value&, int code) {
            codes.push_back(code);
            return handled;
        });
    }

    std::vector<int> codes;
};

TEST_F(ErrorManagerTest, OffersAnErrorToEveryListener) {
    EXPECT_FALSE(ErrorManager::handleError("unheard"));

    const auto handling = listenerAnswering(true);
    ErrorManager::addListener(handling);
    ErrorManager::addListener(handling);
    ErrorManager::addListener(listenerAnswering(false));
    ErrorManager::removeListener(handling);

    const Value error = std::make_shared<ErrorObject>(std::system_error(5, std::generic_category()));
    EXPECT_TRUE(ErrorManager::handleError(error));
    EXPECT_TRUE(ErrorManager::handleError(error, 9));
    EXPECT_EQ(codes, (std::vector{5, 5, 9, 9}));
}

TEST_F(ErrorManagerTest, LetsTheApplicationCarryOnOnlyAfterAHandledError) {
    Harness harness;
    ErrorManager::initialize();
    const auto failing = harness.stage().subscribe(Event::ENTER_FRAME, [](Event&) { throw Error("Broken"); });
    EXPECT_EQ(errorOf([&] { harness.step(); }), "Broken");

    ErrorManager::addListener(listenerAnswering(true));
    harness.step();
    EXPECT_EQ(codes, std::vector{0});
}

} // namespace
} // namespace kiv
