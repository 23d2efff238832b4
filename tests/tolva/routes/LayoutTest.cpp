// What an edit of the main level can break without breaking a route. See docs/levels.md.

#include "kiv/game/objects/GameObjectSetup.h"
#include "routes/Trip.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/Levels.h"
#include "tolva/data/levels/LevelRecords.h"

#include <gmock/gmock.h>
#include <map>
#include <set>

namespace tolva {
namespace {

using Placement = kiv::LevelObjectSetup;
using Names = std::vector<std::string>;
using testing::Contains;

Point positionOf(const Placement& piece) {
    return piece.state.get<Point>("position");
}

Rectangle boxOf(const Placement& piece) {
    return piece.metaData.get<Rectangle>("bounds");
}

Names groupOf(const Placement& piece) {
    return piece.metaData.get<Names>("groupObjects", {});
}

const Value& recordOf(const Placement& piece, std::string_view behaviorID) {
    return piece.state["behaviors"][behaviorID];
}

/// By the beginning of its type ID, so that "smallPlatform" means those of all seasons.
bool isAnyOf(const Placement& piece, const Names& kinds) {
    return std::ranges::any_of(kinds,
                               [&](const std::string& kind) { return piece.typeID.starts_with(kind); });
}

bool isFirm(const Placement& piece) {
    return isAnyOf(piece, {"tinyPlatform", "smallPlatform", "largePlatform", "transitionPlatform"});
}

std::string describe(const Placement& piece) {
    return piece.id.value_or(piece.typeID) + " at " + Value(positionOf(piece)).toString();
}

Point spawnPointOf(const Placement& checkPoint) {
    for (const Value& entry : GameObjects::objects().array()) {
        const auto type = entry.object<kiv::GameObjectSetup>();
        for (const kiv::BehaviorSetup& behavior : type->behaviors) {
            if (type->id == checkPoint.typeID && behavior.id == "checkPoint")
                return positionOf(checkPoint) + behavior.configuration.get<Point>("playerSpawnOffset");
        }
    }
    throw Error(describe(checkPoint) + " is no checkpoint");
}

struct Layout : testing::Test {
    const Placement& named(const std::string& id) const {
        const auto piece = std::ranges::find(pieces, std::optional(id), &Placement::id);
        if (piece == pieces.end())
            throw Error("No piece is named " + id);
        return *piece;
    }

    bool hasAny(const std::function<bool(const Placement&)>& matches) const {
        return std::ranges::any_of(pieces, matches);
    }

    const std::vector<Placement> pieces = levels::readPlacements(Levels::MAIN);
};

// A piece that comes too near a loose one joins its group, and renames the members of all later groups.
TEST_F(Layout, KeepsItsPiecesAndGroups) {
    std::set<Names> groups;
    int members = 0;
    for (const Placement& piece : pieces) {
        if (const Names group = groupOf(piece); !group.empty()) {
            groups.insert(group);
            ++members;
        } else {
            EXPECT_FALSE(isAnyOf(piece, {"log", "tinyLog", "snail", "deadLeaf", "windMill"}))
                << describe(piece) << " rests on nothing";
        }
    }
    EXPECT_EQ(pieces.size(), 1038U);
    EXPECT_EQ(groups.size(), 66U);
    EXPECT_EQ(members, 212);
}

TEST_F(Layout, MoversAndPulleysHaveRecordsThatNameTheRightPieces) {
    for (const Placement& piece : pieces) {
        if (isAnyOf(piece, {"moving"})) {
            SCOPED_TRACE(describe(piece));
            const Value& movement = recordOf(piece, "movement");
            EXPECT_GE(movement.get<ValueArray>("wayPoints", {}).size(), 2U);
            if (const auto leaderID = movement.find<std::string>("startObjectID")) {
                EXPECT_TRUE(recordOf(named(*leaderID), "movement").has("startContactGroup"));
            }
        } else if (isAnyOf(piece, {"pulleyPlatform"})) {
            SCOPED_TRACE(describe(piece));
            const Placement& partner = named(recordOf(piece, "pulley").get<std::string>("otherPlatformID"));
            const Placement& axle = named(recordOf(piece, "pulley").get<std::string>("axleID"));
            EXPECT_EQ(recordOf(partner, "pulley").find<std::string>("otherPlatformID"), piece.id);
            EXPECT_THAT(groupOf(piece), testing::AllOf(Contains(partner.id), Contains(axle.id)));
            EXPECT_NEAR(boxOf(axle).center().x, boxOf(piece).center().x, 15);
            EXPECT_LT(boxOf(axle).bottom(), boxOf(piece).top());
        }
    }
}

TEST_F(Layout, PlantsStandOnFirmPlatforms) {
    for (const Placement& plant : pieces) {
        if (!isAnyOf(plant, {"smallBush", "dandelion", "seededDandelion", "blownGrass", "mushroom"}))
            continue;
        const Point root = positionOf(plant);
        const auto carries = [&](const Placement& ground) {
            const double slope = ground.state.get<double>("rotation", 0);
            const Point along = root - positionOf(ground);
            const double depth = along.y * std::cos(slope) - along.x * std::sin(slope);
            // A bush in a heap of leaves stands a little above the ground.
            return depth > -7 && depth < 3 && (isFirm(ground) || isAnyOf(ground, {"startPlatform"})) &&
                   boxOf(ground).inflated(0, 7).contains(root);
        };
        EXPECT_TRUE(hasAny(carries)) << describe(plant);
    }
}

TEST_F(Layout, IciclesHangUnderFirmPlatformsOrInTheTree) {
    for (const Placement& icicle : pieces) {
        if (icicle.typeID != "icicle")
            continue;
        const auto holds = [&](const Placement& support) {
            return (isFirm(support) || support.typeID == "treeWinter") &&
                   boxOf(support).translated({0, 2}).contains(positionOf(icicle));
        };
        EXPECT_TRUE(hasAny(holds)) << describe(icicle);
    }
}

TEST_F(Layout, CheckPointsRiseThroughTheSeasonsWithSafeGroundUnderTheSpawnPoint) {
    const std::map<int, std::string> seasonUpTo{
        {6, "SPRING"}, {13, "SUMMER"}, {20, "FALL"}, {routes::LAST_LEG, "WINTER"}};
    constexpr double EDGE_DISTANCE = 25;
    constexpr double STEP = 8;
    const Rectangle girl =
        boxOf(named(levels::PLAYER)).translated(Point{} - positionOf(named(levels::PLAYER)));

    double lastY = 0;
    for (int number = 1; number <= routes::LAST_LEG; ++number) {
        const Placement& checkPoint = named(routes::checkPointID(number));
        SCOPED_TRACE(describe(checkPoint));
        EXPECT_EQ(recordOf(checkPoint, "checkPoint")["section"], seasonUpTo.lower_bound(number)->second);
        EXPECT_LT(positionOf(checkPoint).y, std::exchange(lastY, positionOf(checkPoint).y));

        const Rectangle body = girl.translated(spawnPointOf(checkPoint));
        EXPECT_TRUE(hasAny([&](const Placement& ground) {
            const Rectangle box = boxOf(ground);
            return isFirm(ground) && !ground.typeID.ends_with("Ice") && !ground.state.has("rotation") &&
                   std::abs(box.top() - body.bottom()) <= STEP && box.left() <= body.left() - EDGE_DISTANCE &&
                   box.right() >= body.right() + EDGE_DISTANCE;
        }));
    }
}

} // namespace
} // namespace tolva
