/*
 * Configures a menu view with texts and styles on top of application-wide ones, then checks which
 * value wins, how the view scales to the stage, and when its tweens run. The fixture starts the
 * application with `menuConfiguration`, and `show` attaches and initialises the view with a test's
 * own settings.
 */
#include "kiv/game/views/MenuViewBase.h"
#include "kiv/resources/ObjectTextResourceProvider.h"
#include "kiv/settings/LanguageSettings.h"
#include "kiv/support/TestApplication.h"
#include "kiv/ui/Widgets.h"
#include "kiv/ui/controls/Button.h"
#include "kiv/ui/selectors/FocusSelectorCondition.h"
#include "kiv/ui/styles/IStyleUpdater.h"
#include "kiv/ui/tweens/AlphaTween.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Registered for `x` below, so a style of 10 puts a control at 5. Other properties, such as `y`,
// take their value as it is.
struct HalvedX final : IStyleUpdater {
    void update(DisplayObject& control, const Value& value) override { control.setX(value.as<double>() / 2); }
};

// Resource and style entries share this shape and differ only in the key that holds the values.
// The target may be a single selector or a whole path.
Value entry(Value target, const char* key, ValueMap values) {
    return ValueMap{{"target", std::move(target)}, {key, std::move(values)}};
}

Value menuConfiguration() {
    const ValueMap texts{{"en", ValueMap{{"Hello", "Hello!"}, {"Bye", "Bye!"}}}};
    const ValueMap textProvider{{"type", typeOf<ObjectTextResourceProvider>()}, {"resources", texts}};
    const ValueMap language{{"type", typeOf<LanguageSettings>()}, {"defaults", ValueMap{{"language", "en"}}}};
    return ValueMap{
        {"settings", ValueMap{{"types", ValueArray{language}}}},
        {"resources",
         ValueMap{{"providers", ValueMap{{"text", textProvider}}},
                  {"globalResources", ValueArray{entry("*", "resources", {{"text", "Hello"}})}}}},
        {"style", ValueMap{{"selectorConditions", ValueMap{{"focus", typeOf<FocusSelectorCondition>()}}},
                           {"styleUpdaters", ValueMap{{"x", typeOf<HalvedX>()}}},
                           {"globalStyles", ValueArray{entry("title", "styles", {{"x", 10}, {"y", 10}})}}}},
    };
}

class MenuViewTest : public testing::Test {
protected:
    void show(const Value& configuration) {
        // The order matters: the button has to be child 1 for the path that starts with an index.
        // Everything is in place on the stage before the view is configured and initialised.
        view->addChild(title);
        view->addChild(button);
        app.root().addChild(view);
        view->configure(configuration);
        view->initialize();
    }

    TestApplication app{menuConfiguration(), {.width = 1400, .height = 350}};
    std::shared_ptr<TextField> title = makeLabel("title");
    std::shared_ptr<TextField> hint = makeLabel("overState");
    std::shared_ptr<Button> button =
        std::make_shared<Button>(std::vector<std::shared_ptr<DisplayObject>>{makeLabel("upState"), hint});
    std::shared_ptr<MenuViewBase> view = std::make_shared<MenuViewBase>();
};

TEST_F(MenuViewTest, ItsOwnTextsAndStylesComeAfterTheGlobalOnes) {
    // The path 1, ".overState" takes the second child and then reads its `overState` property. The
    // up state is not targeted and keeps the global text. For the title, y goes from the global 10
    // to 30, and to 50 while the focus condition passes.
    show(ValueMap{
        {"resources", ValueArray{entry("title", "resources", {{"text", "Bye"}}),
                                 entry(ValueArray{1, ".overState"}, "resources", {{"text", "Bye"}})}},
        {"styles", ValueArray{entry("title", "styles", {{"y", 30}}),
                              entry(ValueArray{":focus", "title"}, "styles", {{"y", 50}})}},
    });
    EXPECT_EQ(title->text(), "Bye!");
    EXPECT_EQ(hint->text(), "Bye!");
    EXPECT_EQ(as<TextField>(button->upState())->text(), "Hello!");
    EXPECT_EQ(Point(title->x(), title->y()), Point(5, 30));

    // The condition stands before "title" in the path, so it concerns the view, and focus on a
    // button within it is enough. The style changes without a further call.
    app.stage().setFocus(button);
    EXPECT_EQ(title->y(), 50);
}

TEST_F(MenuViewTest, ATextForAMissingPropertyIsAnError) {
    // Unlike a style, which skips a property the control lacks, a text resource reports it.
    const ValueMap configuration{
        {"resources", ValueArray{entry("title", "resources", {{"toolTip", "Bye"}})}}};
    EXPECT_EQ(errorOf([&] { show(configuration); }), "platform.TextField has no property toolTip");
}

TEST_F(MenuViewTest, FitsTheStageAndAnimatesUntilItIsDeinitialised) {
    show({});
    // The smaller ratio decides: 1400 / 700 = 2 against 350 / 700 = 0.5. After the first resize it
    // is 2 against 3, hence 2.
    EXPECT_EQ(view->scaleX(), 0.5);
    view->tweenManager()->add(std::make_shared<AlphaTween>(title));
    app.resize(1400, 2100);
    app.step(31);
    EXPECT_EQ(Point(view->scaleX(), view->scaleY()), Point(2, 2));
    EXPECT_NEAR(title->alpha(), 0.5, 1e-9);

    // From here on neither the resize, which would give a scale of 1, nor the ten steps of the
    // tween may have any effect.
    view->deinitialize();
    app.resize(700, 700);
    app.step(10);
    EXPECT_EQ(view->scaleX(), 2);
    EXPECT_NEAR(title->alpha(), 0.5, 1e-9);
}

} // namespace
} // namespace kiv
