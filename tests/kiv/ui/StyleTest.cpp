/*
 * Covers the selector paths that find controls in a tree and the style manager that uses them to
 * set properties. Definitions are added first and `apply` writes the values. After that, hover and
 * focus changes update the controls by themselves until the manager is disposed of, while property
 * conditions wait for the next application.
 */
#include "harness/Harness.h"
#include "kiv/ui/Widgets.h"
#include "kiv/ui/selectors/DisabledSelectorCondition.h"
#include "kiv/ui/selectors/FocusSelectorCondition.h"
#include "kiv/ui/selectors/HoverSelectorCondition.h"
#include "kiv/ui/styles/StyleManager.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Both `a` and `b` lie under this point. The label is moved down to y = 200 to keep clear of it.
constexpr Point OVER_PANEL{10, 10};
constexpr Point ELSEWHERE{500, 500};

TEST(Selectors, ReadAPathDownTheTree) {
    const auto root =
        makeGroup("root", {makeGroup("p", {makeLabel("a"), makeBox("b"), makeGroup("q", {makeLabel("c")})}),
                           makeBox("a"), makeBox("d")});
    // A null step means any depth, walked level by level, and "*" any direct child. A nested array
    // lists alternatives: matches come in the array's order and repeat, so "b", "a", 1 yields `b`
    // twice. Numbers are child indices from 0, and one that is out of range or fractional selects
    // nothing, as does a property that holds no control.
    const struct {
        ValueArray path;
        const char* selected;
    } cases[] = {
        {{}, ""},
        {{nullptr}, "root/p root/a root/d p/a p/b p/q q/c "},
        {{nullptr, "a"}, "root/a p/a "},
        {{"p", "a"}, "p/a "},
        {{"p", "*"}, "p/a p/b p/q "},
        {{nullptr, "p", "c"}, ""},
        {{"p", ValueArray{"b", "a", 1}}, "p/b p/a p/b "},
        {{nullptr, ValueArray{"c", "a"}}, "q/c root/a p/a "},
        {{nullptr, typeOf<TextField>()}, "p/a q/c "},
        {{2}, "root/d "},
        {{7}, ""},
        {{0.5}, ""},
        {{".alpha"}, ""},
        {{":hover"}, ""},
    };
    for (const auto& [path, selected] : cases) {
        std::string names;
        for (const auto& control : ControlUtility::getControlsBySelectorPath(path, *root))
            names += control->parent()->name() + "/" + control->name() + " ";
        EXPECT_EQ(names, selected) << Value(path).toString();
    }
}

class StyleTest : public testing::Test {
protected:
    StyleTest() {
        harness.stage().addChild(root);
        label->setY(200);
        // An alias must exist before a definition uses it, or adding the definition is an error.
        styles.addSelectorConditionAlias("hover", typeOf<HoverSelectorCondition>());
        styles.addSelectorConditionAlias("focus", typeOf<FocusSelectorCondition>());
    }

    Harness harness;
    std::shared_ptr<Sprite> a = makeBox("a");
    std::shared_ptr<Sprite> b = makeBox("b");
    std::shared_ptr<TextField> label = makeLabel("label");
    std::shared_ptr<Sprite> root = makeGroup("root", {makeGroup("panel", {a, b}), label});
    // The manager is bound to `root`, so it has to be declared after it.
    StyleManager styles{*root};
};

TEST_F(StyleTest, AConditionOverridesTheBaseWhileItPasses) {
    // A property the control does not have is passed over without an error.
    styles.addStyleDefinition({"panel", "a"}, {{"alpha", 0.5}, {"unknown", 1}});
    styles.addStyleDefinition({"panel", ":hover", "*"}, {{"alpha", 0.75}});
    styles.addStyleDefinition({"panel", "a", ":focus"}, {{"alpha", 0.25}});
    styles.apply();
    EXPECT_EQ(std::pair(a->alpha(), b->alpha()), std::pair(0.5, 1.0));

    harness.movePointer(OVER_PANEL);
    EXPECT_EQ(std::pair(a->alpha(), b->alpha()), std::pair(0.75, 0.75));
    harness.movePointer(ELSEWHERE);
    EXPECT_EQ(std::pair(a->alpha(), b->alpha()), std::pair(0.5, 0.75)) << "b has no base to return to";
    harness.stage().setFocus(a);
    EXPECT_EQ(a->alpha(), 0.25);

    // After disposal the lost focus goes unnoticed; otherwise `a` would return to its base of 0.5.
    styles.dispose();
    harness.stage().setFocus(nullptr);
    EXPECT_EQ(a->alpha(), 0.25);
}

TEST_F(StyleTest, ATakenOverEntryLeavesItsConditionToTheOthersThatHoldIt) {
    styles.addStyleDefinition({"panel", ":hover", "*"}, {{"alpha", 0.75}, {"x", 2}});
    // A later definition without a condition replaces the hover value, but only for this control
    // and property. `a` still gets x from the hover style, and `b` its alpha.
    styles.addStyleDefinition({"panel", "a"}, {{"alpha", 0.5}});
    harness.movePointer(OVER_PANEL);

    EXPECT_EQ(a->alpha(), 0.5);
    EXPECT_EQ(a->x(), 2);
    EXPECT_EQ(b->alpha(), 0.75);
}

TEST_F(StyleTest, PropertyConditionsCompareLooselyEachTimeTheStylesAreApplied) {
    // The text "3" matches the number 3, and 1 matches true. `a` gets its x after the definition
    // is added, which is early enough because the comparison waits for `apply`.
    styles.addStyleDefinition({"panel", "*", ValueMap{{"x", "3"}, {"visible", 1}}}, {{"y", 7}});
    styles.addStyleDefinition({"panel", "*", typeOf<DisabledSelectorCondition>()}, {{"y", 9}});
    a->setX(3);
    styles.apply();
    EXPECT_EQ(std::pair(a->y(), b->y()), std::pair(7.0, 0.0));

    b->setMouseEnabled(false);
    styles.applyObjectStyles(*b);
    EXPECT_EQ(b->y(), 9);
    EXPECT_EQ(errorOf([&] { styles.addStyleDefinition({":busy"}, {}); }), "Condition alias not found: busy");
}

TEST_F(StyleTest, ALanguageAppliesOnceItIsGiven) {
    styles.addStyleDefinition({"label"}, {{"x", 1}});
    styles.addStyleDefinition({"label"}, {{"x", 2}}, "sv");
    styles.addStyleDefinition({"label"}, {{"x", 3}}, "fi");
    styles.apply();
    EXPECT_EQ(label->x(), 1);
    // With no language asked for, the latest definition answers, although `apply` has used the one
    // without a language.
    EXPECT_EQ(styles.getObjectStyle(*label, "x"), Value(3));

    // Asking with a language has a lasting effect: the next `apply` uses "sv" and sets x to 2.
    EXPECT_EQ(styles.getObjectStyle(*label, "x", "sv"), Value(2));
    styles.apply();
    EXPECT_EQ(label->x(), 2);
}

TEST_F(StyleTest, RebuildingGivesATextFieldItsOwnFormatBack) {
    const double ownSize = *label->defaultTextFormat().size;
    const auto large = std::make_shared<TextFormat>();
    large->size = 40;
    styles.addStyleDefinition({"label"}, {{"defaultTextFormat", large}, {"embedFonts", true}});
    styles.apply();
    ASSERT_EQ(label->defaultTextFormat().size, 40);

    // Under its new name the label no longer matches. The rebuild drops the style, and applying
    // brings back the format and font setting the field had before, unlike a plain property, which
    // would keep its last value.
    label->setName("caption");
    styles.updateObjectStyles();
    styles.apply();
    EXPECT_EQ(label->defaultTextFormat().size, ownSize);
    EXPECT_FALSE(label->embedFonts());
}

} // namespace
} // namespace kiv
