/*
 * Checks the hair, cloth, wires, skins and parachute that the player wears, by stepping a Field
 * and reading the chains and outlines of her graphic behaviours. romp takes her through a fixed
 * run so that limits can be checked after every frame, and reachOf reduces a chain to one vector
 * that does not depend on where she stands. The outfit string lists her graphics from back to
 * front, with a + for each one that the bobbers or the parachute add.
 */
#include "kiv/game/events/PositionEvent.h"
#include "kiv/mvc/ModelManager.h"
#include "support/Allocations.h"
#include "tolva/game/objectBehaviors/player/BobbersGraphicBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerCapeGraphicBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerDressGraphicBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerHairGraphicBehavior.h"
#include "tolva/models/IGameModel.h"
#include "tolva/player/Field.h"

namespace tolva {
namespace {

using Hair = PlayerHairGraphicBehavior;
using Cape = PlayerCapeGraphicBehavior;
using Dress = PlayerDressGraphicBehavior;
using Bobbers = BobbersGraphicBehavior;

constexpr std::string_view NORMAL_SKIN = "hair bodyBackground dress bodyForeground";
constexpr std::string_view HIDDEN_SKIN = "hair cape bodyForeground";

void collectBobbers(Field& game) {
    kiv::ModelManager::getModel<IGameModel>()->setBobbersCollected(true);
    game.player().activateBehavior("bobbers");
}

/// From the root of the behaviour's first chain to its tip.
template <class Behavior>
Point reachOf(const Field& game) {
    const Chain& chain = game.her<Behavior>().chains().at(0);
    return chain.tip() - chain[0];
}

template <class Behavior>
void forEachLink(const Field& game, const std::function<void(double length)>& visit) {
    for (const Chain& chain : game.her<Behavior>().chains()) {
        for (int index = 1; index < chain.size(); ++index)
            visit((chain[index] - chain[index - 1]).length());
    }
}

/// Runs, turns, jumps and lands, and calls `check` after every frame.
void romp(Field& game, const std::function<void()>& check) {
    // Right for 30 frames, left for the next 60, and the jump key for the single frame 60, in the
    // middle of the run to the left. The last 60 frames have no key at all, which leaves time for
    // the landing.
    for (int frame = 0; frame < 150; ++frame) {
        game.setKey(Key::RIGHT, frame < 30);
        game.setKey(Key::LEFT, frame >= 30 && frame < 90);
        game.setKey(Key::UP, frame == 60);
        game.step();
        check();
    }
}

TEST(PlayerHair, HangsBehindHerTrailsWhenSheRunsAndBlowsInTheWind) {
    Field game;
    EXPECT_LT(reachOf<Hair>(game).x, -5);
    EXPECT_GT(reachOf<Hair>(game).y, 10);

    game.pressKey(Key::LEFT, 40);
    EXPECT_GT(reachOf<Hair>(game).x, 24);

    game.her<Hair>().blow(0, -200);
    game.step(60);
    EXPECT_LT(reachOf<Hair>(game).x, -15);
}

TEST(PlayerChains, SoftLinksNeverStretchAndWiresKeepTheirLength) {
    Field game;
    collectBobbers(game);
    game.switchSkin();
    romp(game, [&] {
        // An ASSERT leaves only the function it stands in, so after a failure the romp goes on.
        // Hair and cape have an upper bound alone and may go slack, while a wire is held to 3 from
        // both sides.
        forEachLink<Hair>(game, [](double length) { ASSERT_LT(length, 3.001); });
        forEachLink<Cape>(game, [](double length) { ASSERT_LT(length, 4.001); });
        forEachLink<Bobbers>(game, [](double length) { ASSERT_NEAR(length, 3, 0.001); });
    });
}

TEST(PlayerChains, GoAlongWhenSheIsRepositioned) {
    Field game;
    collectBobbers(game);
    game.step(30);
    const Point hair = reachOf<Hair>(game);
    const Point wire = reachOf<Bobbers>(game);

    const Point offset{-2000, 0};
    // The event goes out while position() still gives the old place, and only then is she moved. A
    // chain that did not shift with her would trail towards the old place, and its reach would
    // change by far more than 1.
    game.player().dispatchEvent(
        kiv::PositionEvent(kiv::PositionEvent::REPOSITIONED, game.player().position() + offset));
    game.movePlayer(game.feet() + offset);
    game.step();
    EXPECT_LT((reachOf<Hair>(game) - hair).length(), 1);
    EXPECT_LT((reachOf<Bobbers>(game) - wire).length(), 1);
}

TEST(PlayerChains, MoveWithoutAllocating) {
    // Ground of this material makes no sounds, so none can fall into the count. The 30 steps
    // before each measurement take in whatever a start or a change of skin still has to set up.
    Field game({.material = MaterialType::None});
    collectBobbers(game);
    game.keyDown(Key::RIGHT);
    for (const char* skin : {"normal", "hidden"}) {
        game.step(30);
        EXPECT_EQ(allocationsOf([&] { game.step(60); }), 0u) << skin;
        game.switchSkin();
    }
}

TEST(PlayerDress, NeverFoldsInwardOrFliesOverHerHead) {
    Field game;
    game.her<Dress>().blow(0, 300);
    romp(game, [&] {
        const auto& outline = game.her<Dress>().outline();
        ASSERT_EQ(outline.size(), 12u);
        for (std::size_t index = 1; index < 5; ++index) {
            const Point left = outline[index];
            // Points 1 to 4 run down the left side and 10 to 7 down the right one, so 11 - index
            // is the opposite point. At index 4 both must be more than 9.16 from the middle and
            // lower than 24, give or take the 0.001.
            const Point right = outline[11 - index];
            const double step = static_cast<double>(index);
            ASSERT_GT(std::min(-left.x, right.x), 5 + 1.04 * step - 0.001);
            ASSERT_GT(std::min(left.y, right.y), 14 + 2.5 * step - 0.001);
        }
        ASSERT_NEAR(outline[5].y - outline[0].y, 25, 0.001) << "the hem";
    });
}

TEST(PlayerCape, GoesBehindEverythingWhileItFliesAboveHerShoulders) {
    Field game;
    game.switchSkin();
    game.throwHer({0, 600});
    game.step(20);
    EXPECT_EQ(game.outfit(), "cape hair bodyForeground");
    game.dropHer({0, 100});
    game.step(60);
    EXPECT_EQ(game.outfit(), HIDDEN_SKIN);
}

TEST(PlayerBobbers, ShowOnceCollectedAndStayThroughAChangeOfSkin) {
    Field game;
    EXPECT_FALSE(game.her<Bobbers>().active());
    EXPECT_EQ(game.outfit(), NORMAL_SKIN);

    collectBobbers(game);
    // Two of the four added graphics first lie between the body and the dress and two in front of
    // everything; after a change of skin all four lie in front.
    EXPECT_EQ(game.outfit(), "hair bodyBackground + + dress bodyForeground + +");
    game.step(30);
    EXPECT_LT(reachOf<Bobbers>(game).y, -9);

    game.switchSkin();
    EXPECT_EQ(game.outfit(), std::string(HIDDEN_SKIN) + " + + + +");
    game.switchSkin();
    EXPECT_EQ(game.outfit(), std::string(NORMAL_SKIN) + " + + + +");
    game.player().deactivateBehavior("bobbers");
    EXPECT_EQ(game.outfit(), NORMAL_SKIN);
}

TEST(PlayerBobbers, ALinkWhosePullsCancelTakesItsRestDirection) {
    Field game;
    kiv::ModelManager::getModel<IGameModel>()->setBobbersCollected(true);
    const auto bobbers = std::make_shared<Bobbers>("limp", &game.player());
    // A link of 4 in direction 0 is (4, 0), and a gravity of (-4, 0) over one update cancels just
    // that. What is left has no direction to stretch to the link's length, so the rest direction
    // must step in. The test makes this behaviour by hand and therefore disposes of it too.
    bobbers->configure(ValueMap{
        {"wires", ValueArray{ValueMap{{"position", Point{}}, {"direction", 0}}}},
        {"wireSegmentLength", 4},
        {"wireStrength", 0},
        {"gravity", Point{-4, 0}},
        {"wireGraphic", ValueMap{{"depth", 0}, {"resourceID", graphicID("BobberWire")}}},
        {"bobberGraphic", ValueMap{{"resourceID", graphicID("Bobber")}}},
    });
    bobbers->activate();
    bobbers->update(1);
    const Chain& wire = bobbers->chains().at(0);
    EXPECT_EQ(wire[1] - wire[0], (Point{4, 0}));
    bobbers->dispose();
}

TEST(HiddenSkin, OnlyTheUnbrokenSequenceSwitches) {
    const struct {
        const char* keys;
        std::string_view outfit;
    } cases[] = {{"KIVSECRETS", HIDDEN_SKIN},
                 {"KIVSECRETXKIVSECRETS", HIDDEN_SKIN},
                 {"KIVSEXCRETS", NORMAL_SKIN},
                 {"KKIVSECRETS", NORMAL_SKIN},
                 {"KIVSECRETSKIVSECRETS", NORMAL_SKIN}};
    for (const auto& [keys, outfit] : cases) {
        Field game;
        game.type(keys);
        game.step();
        EXPECT_EQ(game.outfit(), outfit) << keys;
        EXPECT_EQ(game.her<Cape>().active(), outfit == HIDDEN_SKIN) << keys;
        EXPECT_EQ(game.her<Dress>().active(), outfit == NORMAL_SKIN) << keys;
    }
}

TEST(HiddenSkin, IsChosenWithoutALevelAndHoldsForEveryLevelAfter) {
    Field game({}, {.placements = {{.id = "player", .typeID = "player"}}});
    game.unload();
    game.switchSkin();
    for (int life = 0; life < 2; ++life) {
        game.load("test");
        EXPECT_EQ(game.outfit(), HIDDEN_SKIN);
    }
    game.switchSkin();
    game.step();
    EXPECT_EQ(game.outfit(), NORMAL_SKIN);
}

TEST(PlayerOutfit, ClothIsFilledAgainAfterAResizeWithoutAnUpdate) {
    Field game({}, {.draw = true});
    // She moves only before the resize. After it the level is paused, so what is drawn then must
    // come from filling the cloth again without an update.
    const auto resizePaused = [&](int size) {
        game.levelModel().setPaused(false);
        game.fastForward(30);
        game.levelModel().setPaused(true);
        game.resize(size, size);
        game.step(2);
        game.scene().invalidate();
    };

    game.switchSkin();
    resizePaused(800);
    const auto screen = game.screenshot();
    EXPECT_GT(std::ranges::count(screen->pixels(), 0xFF330033u), 150) << "pixels of the cape";

    game.switchSkin();
    resizePaused(700);
    EXPECT_GT(game.player().getGraphicByID("dress")->getBounds().height, 20);
}

TEST(PlayerParachute, OpensBehindHerAndBrakesHerFall) {
    Field game;
    game.throwHer({101, 900});
    game.player().activateBehavior("parachute");
    EXPECT_EQ(game.outfit(), "+ " + std::string(NORMAL_SKIN));
    EXPECT_EQ(game.timesHeard("ParachuteOpen"), 1);

    game.step(10);
    EXPECT_NEAR((game.velocity() - Point{81, 300}).length(), 0, 0.01);
    // She loses 2 per step sideways: 101 - 20 is 81, and 41 more steps would give -1, so the speed
    // must stop at 0 and not pass it.
    game.step(41);
    EXPECT_EQ(game.velocity().x, 0);
    EXPECT_EQ(game.player().rotation(), 0);

    game.player().deactivateBehavior("parachute");
    EXPECT_EQ(game.outfit(), NORMAL_SKIN);
}

TEST(PlayerParachute, RunInputSwingsHerToAndFroWithinTheLimit) {
    Field game;
    game.throwHer();
    game.player().activateBehavior("parachute");
    double least = 0;
    double most = 0;
    for (int frame = 0; frame < 700; ++frame) {
        // Leaning into every swing pumps it up.
        const bool clockwise = bodyOf(game.player()).angularVelocity() >= 0;
        game.setKey(Key::RIGHT, clockwise);
        game.setKey(Key::LEFT, !clockwise);
        game.step();
        least = std::min(least, game.player().rotation());
        most = std::max(most, game.player().rotation());
    }
    EXPECT_NEAR(most, PI / 4, 0.03);
    EXPECT_NEAR(least, -PI / 4, 0.03);
}

} // namespace
} // namespace tolva
