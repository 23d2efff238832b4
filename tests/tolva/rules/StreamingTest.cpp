/*
 * Moves an eye through small levels and checks which placed objects are in the scene. Streaming
 * sets up the loadObjects rule with the eye in the player's place and a camera centred on it;
 * seenFrom moves the eye, updates the camera, steps once and returns the loaded IDs. The helpers
 * place, grouped and withEye build the placements, with the bounds and group data that go with
 * them. Successive calls on one game depend on each other, because what is loaded already is kept
 * farther out than it is fetched.
 */
#include "kiv/game/graphics/GraphicBase.h"
#include "support/Allocations.h"
#include "support/Errors.h"
#include "tolva/data/Levels.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/data/objectTypes/Builders.h"
#include "tolva/game/levelBehaviors/LoadObjectsBehavior.h"
#include "tolva/rules/Rules.h"

namespace tolva {
namespace {

namespace Tags = GameObjectTags;
using Placements = std::vector<kiv::LevelObjectSetup>;
using testing::ElementsAre;
using testing::IsEmpty;

// The size enters into every distance in these tests: a block placed at x 1000 covers 1000 to
// 1100, and 20 downwards.
constexpr Rectangle BLOCK{0, 0, 100, 20};

/// A graphic of an exact size.
struct Block final : kiv::GraphicBase {
    void draw(kiv::DrawContext3D&, const Matrix&, const kiv::OptionalColorTransform&) override {}
    Rectangle getBounds(const Matrix& matrix) const override {
        return BLOCK.translated({matrix.tx, matrix.ty});
    }
};

kiv::GameObjectSetup blockType(const char* id, unsigned tags) {
    return {id, 0, tags, {}, {objectTypes::graphic<Block>("main")}};
}

kiv::LevelObjectSetup place(const char* id, Point position, const char* typeID = "block") {
    return {id, typeID, kiv::stateAt(position), ValueMap{{"bounds", BLOCK.translated(position)}}};
}

// Two passes are needed, because each member carries the IDs and the united bounds of the whole
// group, which are known only after the first. Blocks at x 1000 and 1105 both get bounds from 1000
// to 1205.
Placements grouped(Placements members) {
    ValueArray ids;
    Rectangle bounds;
    for (const auto& member : members) {
        ids.emplace_back(member.id);
        bounds = bounds.united(member.metaData.get<Rectangle>("bounds"));
    }
    for (const auto& member : members) {
        member.metaData.set("groupObjects", ids);
        member.metaData.set("groupBounds", bounds);
    }
    return members;
}

// The eye has no ID, which keeps it out of the lists that loaded returns.
Placements withEye(Placements placements) {
    placements.push_back({{}, "eye", kiv::stateAt({0, 0})});
    return placements;
}

/// The view reaches 350 from the eye: objects come within 550 of it, and go beyond 650.
struct Streaming : Playground {
    explicit Streaming(const Placements& placements, Rectangle bounds = TALL_LEVEL)
        : Playground({.behaviors = {mainRule("loadObjects", {{"playerObjectTypeID", "eye"}})},
                      .placements = withEye(placements),
                      .objects = {{"eye"},
                                  blockType("block", Tags::PERSISTENT),
                                  blockType("hanging", Tags::PERSISTENT | Tags::GROUPED),
                                  blockType("litter", 0)},
                      .camera = centeredOn("eye"),
                      .bounds = bounds}) {}

    // Repositions the camera without a step, so a test sees what the jump alone has done.
    void jumpTo(Point position) {
        scene().getFirstObjectByType("eye")->setPosition(position);
        camera().reposition();
    }

    /// The IDs in the scene after the view has gone there by itself.
    std::vector<std::string> seenFrom(Point position) {
        const auto eye = scene().getFirstObjectByType("eye");
        eye->setPosition(position);
        // No time passes in this update; the step after it lets the scene answer to the new view.
        camera().update(0);
        step();
        return loaded();
    }

    std::vector<std::string> loaded() const {
        std::vector<std::string> ids;
        for (const kiv::GameObject& object : scene().objects()) {
            if (object.id())
                ids.push_back(*object.id());
        }
        // Sorted, so that expectations do not depend on the order of the scene. A doubled object
        // would still show as a repeated ID.
        std::ranges::sort(ids);
        return ids;
    }

    Value stored(const char* id) const { return behaviorOf<LoadObjectsBehavior>(level()).getObjectState(id); }
};

TEST(ObjectStreaming, ObjectsComeAtOneMarginAndGoAtAWiderOne) {
    Streaming game({place("a", {1000, 0})});
    // The rows are one walk, and each starts from what the last left loaded. The block begins at x
    // 1000, so it comes at 450 (450 + 550) and stays until 350 (350 + 650). On the far side it
    // ends at 1100, which gives 1650 and 1750; below, its edge at 20 gives 570 and 670.
    const struct {
        Point eye;
        bool loaded;
    } walk[] = {
        {{449, 0}, false},     {{450, 0}, true},     {{350, 0}, true},      {{349, 0}, false},
        {{1651, 0}, false},    {{1650, 0}, true},    {{1750, 0}, true},     {{1751, 0}, false},
        {{1000, -551}, false}, {{1000, -550}, true}, {{1000, -651}, false}, {{1000, 571}, false},
        {{1000, 570}, true},   {{1000, 670}, true},  {{1000, 671}, false},
    };
    for (const auto& [eye, loaded] : walk)
        EXPECT_EQ(game.seenFrom(eye).size(), loaded ? 1u : 0u) << "from " << eye.x << ", " << eye.y;
}

TEST(ObjectStreaming, APieceThatCannotBeCreatedIsNamedWhenItComesIntoView) {
    kiv::LevelObjectSetup broken = place("b", {0, -3000});
    // Text where a number belongs. The level must still start, as the error is due only when the
    // piece comes into view.
    broken.state.set("rotation", "upright");
    Streaming game({place("a", {0, 0}), broken});
    EXPECT_THAT(errorOf([&] {
                    game.seenFrom({0, -3000});
                }),
                testing::StartsWith("the block \"b\" at (0, -3000): Key \"rotation\""));
}

TEST(ObjectStreaming, OnlyPersistentObjectsComeBackAndAsTheyLeft) {
    Streaming game({place("kept", {0, 0}), place("dropped", {0, 100}, "litter"), place("far", {0, -9000}),
                    place("fallen", {0, 200})});
    // An object in the scene has no stored state, while one that has not been loaded yet is stored
    // with its placement.
    EXPECT_TRUE(game.stored("kept").isNull());
    EXPECT_EQ(game.stored("far").get<Point>("position"), (Point{0, -9000}));

    game.scene().getObject("kept")->setPosition({30, -40});
    // At the bottom of the level it counts as fallen out: once the view leaves, it is neither
    // stored nor brought back.
    game.scene().getObject("fallen")->setPosition({0, TALL_LEVEL.bottom()});
    EXPECT_THAT(game.seenFrom({0, -9000}), ElementsAre("far"));
    EXPECT_EQ(game.stored("kept").get<Point>("position"), (Point{30, -40}));
    EXPECT_TRUE(game.stored("fallen").isNull());

    ASSERT_THAT(game.seenFrom({0, 0}), ElementsAre("kept"));
    EXPECT_EQ(game.scene().getObject("kept")->position(), (Point{30, -40}));
}

TEST(ObjectStreaming, AGroupComesTogetherAndStaysTogetherWhileItIsTied) {
    // Block a ends at x 1100 and y 20, so 1105 leaves a gap of 5 and 1106 one of 6. The corner at
    // (1102, 22) is just 2 away on both axes, yet does not tie. The last case is 200 away and is
    // tied by its tag.
    const struct {
        const char* tie;
        Point second;
        const char* secondType;
        bool tied;
    } cases[] = {
        {"a gap of 5", {1105, 0}, "block", true},
        {"a gap of 6", {1106, 0}, "block", false},
        {"close corners", {1102, 22}, "block", false},
        {"the tag", {1300, 0}, "hanging", true},
    };
    for (const auto& [tie, second, secondType, tied] : cases) {
        SCOPED_TRACE(tie);
        Streaming game(grouped({place("a", {1000, 0}), place("b", second, secondType)}));
        // The first visit brings both even when they are not tied, since the box of the group is
        // near. From 400 the reach ends at 1050, so b stays only if a holds it. An untied b that
        // has left alone does not return with a on the last visit.
        EXPECT_THAT(game.seenFrom({460, 0}), ElementsAre("a", "b"));
        EXPECT_EQ(game.seenFrom({400, 0}).size(), tied ? 2u : 1u);
        EXPECT_THAT(game.seenFrom({0, 0}), IsEmpty());
        EXPECT_EQ(game.seenFrom({460, 0}).size(), tied ? 2u : 1u);
    }
}

TEST(ObjectStreaming, ABoxTallerThanASectionComesAsSoonAsAnEndOfItIsNear) {
    // The group's box runs from -6000 to -2980. Its ends are exactly 550 from these two eyes,
    // while its middle is more than 2,000 away.
    for (const double eyeY : {-2430.0, -6550.0}) {
        Streaming game(grouped({place("foot", {0, -3000}, "hanging"), place("head", {0, -6000})}));
        EXPECT_THAT(game.seenFrom({0, eyeY}), ElementsAre("foot", "head")) << eyeY;
    }
}

TEST(ObjectStreaming, NoPieceOfTheClimbIsMissingFromTheViewOnHerWayBackDownToTheStart) {
    // The start is one group, 1,400 pixels tall. While its top is in sight, its centre is still in a section
    // that the view's margin does not reach, so streaming must look as far as the tallest stored box.
    auto placements = levels::readPlacements(Levels::MAIN);
    // The eye stands in for the player here.
    std::erase_if(placements, [](const auto& placement) { return placement.typeID == levels::PLAYER; });
    Streaming game(placements, levels::mainLevel().bounds);
    // Steps of 20 on the way down, so that pieces come in from below as they do in a fall or
    // descent.
    for (double y = -2500; y <= 0; y += 20) {
        game.seenFrom({200, y});
        const Rectangle view = game.camera().viewPort();
        for (const kiv::LevelObjectSetup& placement : placements) {
            const auto bounds = placement.metaData.find<Rectangle>("bounds");
            if (!placement.id || !bounds || !bounds->intersects(view))
                continue;
            // A piece that has moved since it was placed may rightly be out of sight; only those that have
            // not are judged by their placements.
            const Value stored = game.stored(placement.id->c_str());
            // A stored state at the placed position means that the piece has not moved and is
            // still out of the scene, although its box meets the view.
            ASSERT_TRUE(stored.isNull() ||
                        stored.get<Point>("position") != placement.state.get<Point>("position"))
                << *placement.id << " is missing from the view at " << y;
        }
    }
}

TEST(ObjectStreaming, AMemberThatIsDestroyedLeavesItsGroup) {
    Streaming game(grouped({place("a", {0, 0}, "hanging"), place("b", {100, 0}), place("c", {200, 0})}));
    game.scene().removeObject(*game.scene().getObject("b"), true);
    // Created out of the eye's reach; the jump that follows brings the view to it before a step is
    // made.
    game.create("block", {3000, 0}, "stranger");
    game.jumpTo({3000, 0});
    EXPECT_THAT(game.loaded(), ElementsAre("stranger"));
    // The group must still come back as a whole, without waiting for b or creating it again.
    EXPECT_THAT(game.seenFrom({0, 0}), ElementsAre("a", "c"));
}

TEST(ObjectStreaming, AMovingPlatformStaysWhileItsPathIsNear) {
    const auto wayPoint = [](double x) -> Value { return ValueMap{{"time", 1000}, {"x", x}, {"y", 0}}; };
    // Placed at 0 with a path to 2000. From 2600 the wider reach ends at 1950 and still meets the
    // path; from 3000 it ends at 2350 and does not. From 2500 the narrower reach also ends at
    // 1950, so the lift comes back.
    const auto lift = place("lift", {0, 0}, "movingPlatform");
    lift.state.set("behaviors",
                   ValueMap{{"movement", ValueMap{{"wayPoints", ValueArray{wayPoint(2000), wayPoint(0)}}}}});
    Streaming game({lift});
    EXPECT_THAT(game.seenFrom({2600, 0}), ElementsAre("lift"));
    EXPECT_THAT(game.seenFrom({3000, 0}), IsEmpty());
    EXPECT_THAT(game.seenFrom({2500, 0}), ElementsAre("lift"));
}

TEST(ObjectStreaming, JumpsOfTheViewActAtOnceAndNeverDoubleAnObject) {
    // The two are 9000 apart, so one view can never hold both.
    Streaming game({place("here", {0, 0}), place("there", {0, -9000})});
    game.jumpTo({0, -9000});
    EXPECT_THAT(game.loaded(), ElementsAre("there"));
    game.jumpTo({0, 0});
    EXPECT_THAT(game.loaded(), ElementsAre("here"));
}

TEST(ObjectStreaming, CopesWithAViewTallerThanTheLevel) {
    // The level is 200 high and the view becomes 2000, so no camera position fits the view inside
    // the bounds.
    Streaming game({place("a", {2000, 0})}, {-5000, -100, 10000, 200});
    game.resize(700, 2000);
    game.step(60);
    EXPECT_THAT(game.seenFrom({2000, 0}), ElementsAre("a"));
}

TEST(ObjectStreaming, ASteadyFrameAllocatesNothing) {
    // The tag ties the pair, so the block at 2000 stays loaded far beyond its own margin, and the
    // measured frames include holding it.
    Streaming game(grouped({place("near", {0, 0}, "hanging"), place("held", {2000, 0})}));
    // These frames take the loading and first allocations out of the measurement.
    game.step(5);
    EXPECT_EQ(allocationsOf([&] { game.step(30); }), 0u);
}

} // namespace
} // namespace tolva
