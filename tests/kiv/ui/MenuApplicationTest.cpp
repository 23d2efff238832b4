/*
 * Runs the application from the configuration that `screens` returns, feeds it keys and clicks,
 * and judges it by pixels and by the loudness of captured audio. Controllers change scenes through
 * `ViewManager`, whose scene ids lead to views and their controller types. The mute state goes
 * through `MusicSettings` into a store folder that outlasts a restart.
 */
#include "kiv/game/controllers/MenuControllerBase.h"
#include "kiv/game/input/MenuActions.h"
#include "kiv/game/views/MenuViewBase.h"
#include "kiv/media/MusicManager.h"
#include "kiv/media/SoundManager.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/resources/ResourceManager.h"
#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/support/TestApplication.h"
#include "kiv/ui/Widgets.h"
#include "kiv/ui/controls/CheckBox.h"
#include "kiv/ui/layout/HeightConstraint.h"
#include "kiv/ui/layout/WidthConstraint.h"
#include "kiv/ui/layout/XPositionConstraint.h"
#include "kiv/ui/layout/YPositionConstraint.h"
#include "kiv/ui/transitions/ColorFadeTransition.h"
#include "platform/assets/GraphicAssets.h"
#include "platform/input/MouseEvent.h"

#include <gtest/gtest.h>

// A whole small application: a green title screen with music, a start button and a mute box, and a red
// second screen that Escape leaves again.

namespace kiv {
namespace {

constexpr std::uint32_t GREEN = 0x00C800, RED = 0xFF0000, BLACK = 0x000000, YELLOW = 0xFFFF00,
                        WHITE = 0xFFFFFF;
// Peaks above this count as sound, and those below it as silence.
constexpr double AUDIBLE = 0.005;

struct TitleView final : MenuViewBase {
    // The members that look up the children are initialised after the base has received the
    // graphic and before this body runs, so both controls can be used here.
    TitleView() : MenuViewBase(GraphicAssets::get("TitleScreen")) {
        startButton->setTabIndex(0);
        muteBox->setTabIndex(1);
    }

    void initLayout() override {
        MenuViewBase::initLayout();
        layoutManager()->add<WidthConstraint>(*requireChild("background"), *stage());
        layoutManager()->add<HeightConstraint>(*requireChild("background"), *stage());
        // The anchor is the stage's far edge and the offset is the negative designed distance to
        // it, so the box keeps its gap to the corner when the stage outgrows the design.
        layoutManager()->add<XPositionConstraint>(*muteBox, *stage(), 1, muteBox->x() - DESIGN_WIDTH);
        layoutManager()->add<YPositionConstraint>(*muteBox, *stage(), 1, muteBox->y() - DESIGN_HEIGHT);
    }

    std::shared_ptr<Button> startButton = requireChild<Button>("startButton");
    std::shared_ptr<CheckBox> muteBox = requireChild<CheckBox>("muteBox");
};

struct TitleController final : MenuControllerBase {
    using MenuControllerBase::MenuControllerBase;

    void initialize(const Value& state) override {
        MenuControllerBase::initialize(state);
        title().startButton->addEventListener(MouseEvent::CLICK, this, &TitleController::onStart);
        // The box takes its mark from the stored setting, which is how it shows a mute from an
        // earlier run.
        title().muteBox->setChecked(music->muted());
        title().muteBox->addEventListener(Event::CHANGE, this, &TitleController::onMuteChanged);
        MusicManager::setMusic(ResourceManager::getSound("test.sounds.WindLoop"));
    }

    void onStart() {
        SoundManager::playSoundEffect(ResourceManager::getSound("test.sounds.CheckPoint"));
        ViewManager::loadScene("second");
    }

    void onMuteChanged() { music->setMuted(title().muteBox->checked()); }
    // The cast relies on the configuration pairing this controller with `TitleView`.
    TitleView& title() const { return *as<TitleView>(view()); }

    std::shared_ptr<MusicSettings> music = SettingsManager::getSettings<MusicSettings>();
};

struct SecondView final : MenuViewBase {
    SecondView() { addChild(makeBox("background", {0, 0, DESIGN_WIDTH, DESIGN_HEIGHT})); }
};

struct SecondController final : MenuControllerBase {
    using MenuControllerBase::MenuControllerBase;

    // Escape arrives here as the `PAUSE` action.
    void onInputAction(InputEvent& event) override {
        if (event.action == MenuActions::PAUSE)
            ViewManager::loadScene("title");
    }
};

// A scene lists views by id, and a view entry names the view type and its controller type. The
// same fade serves for leaving and entering, and 0.25 seconds is 15 frames at 60 a second, so a
// change takes about 30 frames and is whitest in the middle.
Value screens() {
    const ValueMap fade{{"type", typeOf<ColorFadeTransition>()},
                        {"configuration", ValueMap{{"duration", 0.25}, {"color", WHITE}}}};
    const auto scene = [](const char* view) { return ValueMap{{"views", ValueArray{view}}}; };
    const auto view = [](const Type* type, const Type* controller) {
        return ValueMap{{"type", type}, {"controllerType", controller}};
    };
    return ValueMap{
        {"defaultSceneID", "title"},
        {"transitions",
         ValueMap{{"sceneDefaults", ValueMap{{"inTransition", fade}, {"outTransition", fade}}}}},
        {"scenes", ValueMap{{"title", scene("title")}, {"second", scene("second")}}},
        {"views", ValueMap{{"title", view(typeOf<TitleView>(), typeOf<TitleController>())},
                           {"second", view(typeOf<SecondView>(), typeOf<SecondController>())}}},
    };
}

class MenuApplication : public testing::Test {
protected:
    MenuApplication() {
        // The classes must be registered before the title screen is created, since `TitleView`
        // requires its children to be of these types.
        GraphicAssets::registerClass<Button>("Button");
        GraphicAssets::registerClass<CheckBox>("CheckBox");
        restart();
    }

    /// At this size the screens are shown at a tenth of their design.
    void restart() {
        // The old application is gone before the new one is given the same store folder, as in a
        // real restart.
        app.reset();
        app.emplace(ValueMap{{"view", screens()}}, HarnessOptions{.width = 70,
                                                                  .height = 70,
                                                                  .draw = true,
                                                                  .captureAudio = true,
                                                                  .storeFolder = store.path(),
                                                                  .assetFolder = UI_ASSET_FOLDER});
        app->step();
    }

    double loudnessOfNextSecond() {
        // Audio captured so far is thrown away, so the peak covers just the 60 frames that follow.
        app->takeAudio();
        app->fastForward(60);
        return app->takeAudioPeak();
    }

    // Declared before `app`, the folder is destroyed after it and stays the same through
    // `restart`.
    TemporaryFolder store;
    std::optional<TestApplication> app;
};

TEST_F(MenuApplication, KeysChangeTheSceneThroughWhite) {
    // Down moves the focus to the start button, whose focused look is yellow, and Enter then
    // presses it.
    app->pressKey(Key::DOWN);
    EXPECT_EQ(app->pixel(20, 15), YELLOW);
    app->pressKey(Key::ENTER);

    // Neither screen has any blue, so that channel measures the fade.
    std::vector<std::uint32_t> whiteness;
    for (int frame = 0; frame < 40; ++frame, app->step())
        whiteness.push_back(app->pixel(40, 40) & 0xFF);
    // This is the first of the whitest frames. The blue channel must climb up to it and fall after
    // it, and eight frames to either side, about half of a fade, it should be near 0x80.
    const auto whitest = std::ranges::max_element(whiteness);
    EXPECT_EQ(*whitest, 0xFFu);
    EXPECT_NEAR(whitest - whiteness.begin(), 15, 2);
    EXPECT_TRUE(std::is_sorted(whiteness.begin(), whitest));
    EXPECT_TRUE(std::is_sorted(whitest, whiteness.end(), std::greater()));
    EXPECT_NEAR(whitest[-8], 0x80, 0x20);
    EXPECT_NEAR(whitest[8], 0x80, 0x20);
    EXPECT_EQ(app->pixel(40, 40), RED);

    app->pressKey(Key::ESCAPE);
    app->fastForward(40);
    EXPECT_EQ(app->pixel(40, 40), GREEN);
}

TEST_F(MenuApplication, TheMuteBoxFollowsAResizeAndIsRememberedAfterARestart) {
    EXPECT_GT(loudnessOfNextSecond(), AUDIBLE);

    // The scale is now 140 / 700 = 0.2, so the mute box's designed gap of 90 units is 18 pixels
    // and puts it at (262, 122). At 70 × 70 the gap is 9 pixels, hence (61, 61) after the restart.
    // The green corner shows that the background fills the wider stage.
    app->resize(280, 140);
    app->step();
    EXPECT_EQ(app->pixel(278, 138), GREEN);
    EXPECT_EQ(app->pixel(262, 122), BLACK);
    app->click({262, 122});
    EXPECT_EQ(app->pixel(262, 122), RED);

    restart();
    EXPECT_EQ(app->pixel(61, 61), RED);
    EXPECT_LT(loudnessOfNextSecond(), AUDIBLE);

    // This presses the start button. The music is still muted, so what is heard must be its sound
    // effect.
    app->click({20, 15});
    EXPECT_GT(loudnessOfNextSecond(), AUDIBLE) << "effects have a setting of their own";
    EXPECT_EQ(ViewManager::currentSceneID(), "second");
}

} // namespace
} // namespace kiv
