/*
 * Starts test applications from lists of model entries and checks how `ModelManager` creates,
 * configures, initialises, serves and stops the models. `CuriousModel` records what each of these
 * calls gave it, and `PlainTestModel` provides a value for it to look up. Faulty entries must make
 * the application's construction throw.
 */
#include "kiv/mvc/ModelManager.h"

#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/input/IControlSchemeModel.h"
#include "kiv/support/TestApplication.h"
#include "platform/core/ClassDefinition.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace kiv {

// Has no `configure`: its entry's `speed` arrives through the field named in `describe`. It stands
// outside the unnamed namespace, and one entry refers to it as "kiv.PlainTestModel".
struct PlainTestModel : IModel {
    static void describe(Description<PlainTestModel>& description) {
        description.field("speed", &PlainTestModel::speed);
    }

    int speed = 0;
};

namespace {

struct CuriousModel : IModel, IConfigurable, IInitializable {
    void configure(const Value& configuration) override { entry = configuration; }
    // Finds 7 only if the other model has been configured by now, although it comes later in the
    // list.
    void initialize(const Value&) override { speedSeen = ModelManager::getModel<PlainTestModel>()->speed; }
    void deinitialize() override { stopped = true; }

    Value entry;
    int speedSeen = 0;
    bool stopped = false;
};

TEST(ModelManager, ConfiguresEveryModelBeforeInitialisingAnyAndServesTheFirstThatFits) {
    const Value entry = ValueMap{{"type", typeOf<CuriousModel>()}, {"colour", "red"}};
    // Two models of one type, with speeds 7 and 8, show that the first in the list is served.
    const ValueArray models{entry, ValueMap{{"type", "kiv.PlainTestModel"}, {"speed", 7}},
                            ValueMap{{"type", typeOf<PlainTestModel>()}, {"speed", 8}}};
    // Declared outside the block so that the model outlives the application and `stopped` can
    // still be read.
    std::shared_ptr<CuriousModel> curious;
    {
        TestApplication app(ValueMap{{"models", models}});
        curious = ModelManager::getModel<CuriousModel>();
        EXPECT_EQ(curious->entry, entry);
        EXPECT_EQ(curious->speedSeen, 7);
        EXPECT_FALSE(curious->stopped);
        EXPECT_EQ(ModelManager::getModel<IControlSchemeModel>(), nullptr);
    }
    EXPECT_TRUE(curious->stopped);
    EXPECT_EQ(ModelManager::getModel<IModel>(), nullptr);
}

TEST(ModelManager, RejectsAnEntryThatNamesNoClass) {
    const std::pair<Value, std::string> cases[] = {
        {ValueMap{{"type", "kiv.Nothing"}}, "Unknown type: kiv.Nothing"},
        {ValueMap{{"type", 5}}, "Invalid model type: 5"},
        {ValueMap{}, "Invalid model type: null"},
    };
    for (const auto& [entry, message] : cases) {
        // A missing type is reported as null and a number by its value, so both differ from an
        // unknown name.
        const Value sections = ValueMap{{"models", ValueArray{entry}}};
        EXPECT_EQ(errorOf([&] { TestApplication app(sections); }), message);
    }
}

} // namespace
} // namespace kiv
