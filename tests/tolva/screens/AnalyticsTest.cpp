/*
 * Plays through the menus and a climb and checks which events reach an analytics model. The
 * fixture adds Diary to the shared configuration before a test creates its harness and takes it
 * out afterwards; Diary turns each call into a line of text, which the tests compare in order.
 */
#include "kiv/mvc/ModelManager.h"
#include "tolva/data/Configuration.h"
#include "tolva/models/IAnalyticsModel.h"
#include "tolva/screens/Screens.h"

#include <fmt/format.h>

namespace tolva {
namespace {

class Diary final : public IAnalyticsModel {
public:
    void logPlay(const Label& value, const Label&) override { write("play {}", value.value_or("-")); }
    void logDeath(const Label& gameType, const Label& checkPointID) override {
        write("death {} {}", gameType.value_or("-"), checkPointID.value_or("-"));
    }
    // The time is left out of the entry, as it is in logCheckPoint, so that the text does not
    // depend on how long the play took.
    void logWon(const Label& gameType, double, int deaths) override {
        write("won {} {}", gameType.value_or("-"), deaths);
    }
    void logCheckPoint(const Label& gameType, const std::string& checkPointID, double, int deaths) override {
        write("crossed {} {} {}", gameType.value_or("-"), checkPointID, deaths);
    }

    Names entries;

private:
    // The fields are checked against the format string when this is compiled.
    template <class... Fields>
    void write(fmt::format_string<Fields...> text, Fields&&... fields) {
        entries.push_back(fmt::format(text, std::forward<Fields>(fields)...));
    }
};

/// The game lists no analytics model, so one is added for the length of the test.
class Analytics : public testing::Test {
protected:
    void SetUp() override { models().push_back(ValueMap{{"type", typeOf<Diary>()}}); }
    void TearDown() override { models().pop_back(); }

    // A reference into the shared configuration, so what SetUp adds must be removed again or later
    // tests would get it too.
    static ValueArray& models() { return Configuration::sections()["models"].array(); }
};

TEST_F(Analytics, HearsOfEachStartDeathCheckPointAndWin) {
    constexpr Point ABOVE_FIRST_CHECK_POINT{1961, -426.5};
    GameHarness game(SavedGame{});
    game.reachMainMenu();
    game.press("newGameButton");
    game.press("confirmNewGameButton");
    game.settle();
    // She dies before a checkpoint is crossed, which gives the dash in the second entry.
    fallToDeath(game);
    game.settle();
    game.movePlayerTo(ABOVE_FIRST_CHECK_POINT);
    game.step(30);
    fallToDeath(game);
    game.settle();
    reachTheTop(game);
    EXPECT_EQ(kiv::ModelManager::getModel<Diary>()->entries,
              (Names{"play normal", "death normal -", "crossed normal checkPoint1 1",
                     "death normal checkPoint1", "won normal 2"}));
}

TEST_F(Analytics, HearsOnceFromWhereAGameIsTakenUp) {
    GameHarness game(SavedGame{.checkPoint = "checkPoint1"});
    game.play();
    // Going to the menu and continuing within the same session must not add a second play entry.
    game.pressKey(Key::ESCAPE);
    game.settle();
    game.press("mainMenuButton");
    game.settle();
    game.press("continueButton");
    ASSERT_TRUE(game.hasView("hud"));
    EXPECT_EQ(kiv::ModelManager::getModel<Diary>()->entries, Names{"play checkPoint1"});
}

} // namespace
} // namespace tolva
