#include "harness/TemporaryFolder.h"
#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/PositionEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/mvc/IController.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Application.h"
#include "platform/system/MainLoop.h"
#include "support/OwnDisplay.h"
#include "tolva/Prelude.h"
#include "tolva/data/Content.h"
#include "tolva/game/levelBehaviors/ILevelStatusBehavior.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

namespace tolva {
namespace {

namespace fs = std::filesystem;
using platform::Process;
using platform::VirtualDisplay;

/// Set in the copy of this program that plays.
constexpr const char* CHILD_VARIABLE = "DISPLAY_LOSS_CREDITS_CHILD";
/// Where that copy says that the end credits show.
constexpr int CREDITS = 3;

DisplayObject* findNamed(DisplayObject& object, std::string_view name) {
    if (object.name() == name)
        return &object;
    if (auto* container = as<DisplayObjectContainer>(&object)) {
        for (const auto& child : container->children()) {
            if (DisplayObject* found = findNamed(*child, name))
                return found;
        }
    }
    return nullptr;
}

/// Plays the real game in its window: Play on the main menu, then she is set down above the moon's line, and
/// once the end credits of her win show it says so.
[[noreturn]] void playToTheCredits() {
    Subscription frames;
    bool pressed = false;
    bool lifted = false;
    bool said = false;
    int frame = 0;
    const auto onFrame = [&] {
        const auto levels = kiv::ModelManager::getModel<kiv::ILevelModel>();
        const auto level = levels ? levels->currentLevel() : nullptr;
        const auto menu = kiv::ViewManager::getController("mainMenu");
        // Pressed until the menu goes: a press in its fade or before its buttons are ready is not heard.
        if (menu) {
            DisplayObject* play = level ? findNamed(*menu->view(), "playButton") : nullptr;
            if (play && ++frame % 30 == 0) {
                play->dispatchEvent(MouseEvent(MouseEvent::CLICK));
                pressed = true;
            }
            return;
        }
        if (pressed && !lifted && !menu && level && level->sceneGraph()->getObject("player")) {
            kiv::GameObject& girl = *level->sceneGraph()->getObject("player");
            const Point top{girl.position().x, -24100};
            girl.dispatchEvent(kiv::PositionEvent(kiv::PositionEvent::REPOSITIONED, top));
            girl.setPosition(top);
            if (const auto physics = girl.getBehaviorByType<kiv::IPhysicsBehavior>()) {
                physics->body()->setPosition(top);
                physics->body()->setVelocity({});
            }
            level->sceneGraph()->camera()->reposition();
            lifted = true;
        }
        if (!lifted || said || !level)
            return;
        // The ending after the win waits for her at the moon, where she is not: the credits that it then
        // shows are shown at once.
        const auto status = level->getBehaviorByType<ILevelStatusBehavior>();
        if (!kiv::ViewManager::getController("endCredits")) {
            if (status && status->status() == LevelStatus::Won)
                kiv::ViewManager::addView("endCredits");
            return;
        }
        const char credits = 1;
        if (write(CREDITS, &credits, 1) == 1)
            close(CREDITS);
        said = true;
    };
    const auto start = [&] {
        Content::start();
        frames = Application::current().stage().subscribe(Event::ENTER_FRAME, [&](Event&) { onFrame(); });
    };
    std::_Exit(platform::runApplication({.name = "tolva",
                                         .title = "Tolva",
                                         .windowWidth = 320,
                                         .windowHeight = 180,
                                         .start = start,
                                         .stop = Content::stop,
                                         .save = Content::save}));
}

TEST(DisplayLoss, TheDisplayTakenAwayDuringTheEndCreditsLeavesNoWonClimbToContinue) {
    if (std::getenv(CHILD_VARIABLE))
        playToTheCredits();
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start; ./test installs it";
    const TemporaryFolder folder;
    int channel[2];
    ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
    Process game =
        platform::copyOfThisTest(CHILD_VARIABLE, folder.path(), display, false, {{channel[1], CREDITS}});
    close(channel[1]);
    ASSERT_GT(game.id(), 0);
    // The start, the fades and the ending play in real time.
    ASSERT_TRUE(platform::arrives(channel[0], std::chrono::minutes(2))) << "no end credits";
    close(channel[0]);
    // A backup from before the win, restored while the credits show, takes no unlock away.
    const auto stats = folder.path() / "tolva/stats.json";
    writeFile(folder.path() / "restored", R"({"normalModeCompleted":false})");
    fs::rename(folder.path() / "restored", stats);

    display.end();
    platform::expectEndsUnasked(game);
    EXPECT_EQ(LocalStore(stats).get("normalModeCompleted").toShortString(), "true");
    // The next start would offer any game here to Continue.
    EXPECT_EQ(LocalStore(folder.path() / "tolva/profile.json").get("games").toShortString(), "[]");
}

} // namespace
} // namespace tolva
