/*
 * Tests shapes in the world and the records that describe them. The first tests place shapes and
 * check that changes to material, filter or sensor flag affect contacts that already exist. After
 * them come the inputs that are refused, with their messages, and last the records' way through
 * plain values and back. Shapes take coordinates relative to their body, so expected world
 * positions are the body's position plus a local offset.
 */
#include "kiv/game/physics/PhysicsBehaviorConfiguration.h"
#include "kiv/game/physics/shapes/IPolygonShape.h"
#include "kiv/game/physics/shapes/IRectangleShape.h"
#include "kiv/physics/PhysicsScene.h"
#include "kiv/serialization/ObjectSerializationUtility.h"
#include "support/Errors.h"

namespace kiv {
namespace {

using PhysicsShapes = PhysicsTest;

TEST_F(PhysicsShapes, MeetRaysWhereTheirRecordsPutThem) {
    const struct {
        ShapeConfiguration record;
        double top;
    } cases[] = {
        {rectangleShape({0, 4, 20, 20}), 4},
        {circleShape({10, 15}, 8), 7},
        {polygonShape({{0, 0}, {20, 20}, {0, 20}}, {}, {5, 1}), 6},
    };
    for (const auto& [record, top] : cases) {
        const auto body = add({100, -200}, {record}, {.isStatic = true});
        const IPhysicsShape& shape = *body->shapes()[0];
        EXPECT_THAT(shape.getRayIntersection({110, -250}, {110, -150}).value(), IsNear(110, top - 200, 1e-3));
        // This ray ends above the shape and the next one passes to its left. The last starts
        // inside the shape, but has no length and so meets nothing.
        EXPECT_FALSE(shape.getRayIntersection({110, -250}, {110, -201}));
        EXPECT_FALSE(shape.getRayIntersection({90, -250}, {90, -150}));
        EXPECT_FALSE(shape.getRayIntersection({110, -190}, {110, -190}));
    }
}

TEST_F(PhysicsShapes, APolygonsNewPositionWaitsForItsVertices) {
    const Body ramp =
        add({}, {polygonShape({{-20, 0}, {20, 0}, {0, 20}}, {.restitution = 0})}, {.isStatic = true});
    const auto polygon = as<IPolygonShape>(ramp->shapes()[0]);
    polygon->setPosition({300, 0});
    // The shape still lies around x = 0: the position alone is only remembered.
    EXPECT_NEAR(polygon->getBoundingBox()->center().x, 0, 1e-3);

    // Setting the same vertices again rebuilds the polygon at its new position. Without this the
    // box would find nothing at x = 300 and fall past y = 0.
    polygon->setVertices(polygon->vertices());
    const Body box = addBox({300, -30});
    step(60);
    EXPECT_THAT(box->position(), IsNear(300, -10, 0.25));
}

TEST_F(PhysicsShapes, NewFrictionAndRestitutionReachAContactThatIsAlreadyThere) {
    addGround();
    // The fixed rotation keeps the box from tumbling when the friction returns.
    const Body box = addBox({0, -10}, {.fixedRotation = true});
    const auto material = as<IMaterialShape>(box->shapes()[0]);
    step(10);

    material->setFriction(0);
    box->setVelocity({250, 0});
    step(30);
    // The ground's own friction of 3 does not matter once the box has none.
    EXPECT_NEAR(box->velocity().x, 250, 0.01);
    material->setFriction(0.7);
    step(30);
    EXPECT_NEAR(box->velocity().x, 0, 0.01);

    material->setRestitution(1);
    box->setVelocity({0, 200});
    step();
    // With a restitution of 1 on one side, the box bounces back at nearly its full 200 px/s,
    // although the ground has none.
    EXPECT_LT(box->velocity().y, -190);
}

TEST_F(PhysicsShapes, StopBlockingAsSoonAsTheirFilterOrSensorFlagSaysSo) {
    const struct {
        void (*change)(IPhysicsShape&);
        bool blocks;
    } cases[] = {
        {[](IPhysicsShape& ground) { ground.setIsSensor(true); }, false},
        {[](IPhysicsShape& ground) { ground.setContactGroupMask(2); }, false},
        {[](IPhysicsShape& ground) { ground.setContactGroup(1); }, false},
        {[](IPhysicsShape& ground) { ground.setContactGroup(0x100000); }, true},
    };
    for (const auto& [change, blocks] : cases) {
        // A fresh world for each case, because the change stays with the ground.
        PhysicsScene scene;
        const Body ground = scene.addGround();
        const Body box = scene.addBox({0, -10}, {}, {.contactGroup = 1, .contactGroupMask = 0x100002});
        scene.step(10);
        change(*ground->shapes()[0]);
        scene.step(30);
        EXPECT_EQ(box->position().y < 0, blocks);
    }
}

TEST_F(PhysicsShapes, RefuseWhatTheEngineCannotTake) {
    const struct {
        ShapeConfiguration record;
        std::string error;
    } cases[] = {
        {polygonShape({{0, 0}, {10, 0}}), "A polygon needs three to eight vertices, not 2"},
        {polygonShape(std::vector<Point>(9)), "A polygon needs three to eight vertices, not 9"},
        {polygonShape({{0, 0}, {10, 10}, {20, 20}}), "The shape has no area"},
        {polygonShape({{0, 0}, {900, 0}, {900, 0.01}}), "The shape has no area"},
        {rectangleShape({0, 0, 100, 0}), "The shape has no area"},
        {circleShape({}, -1), "A radius must not be negative"},
        {circleShape({}, 1, {.density = -1}), "Density must not be negative"},
    };
    for (const auto& refused : cases)
        EXPECT_EQ(errorOf([&] { add({}, {refused.record}); }), refused.error);

    const Body box = addBox({});
    const auto rectangle = as<IRectangleShape>(box->shapes()[0]);
    EXPECT_EQ(errorOf([&] { box->addShape(physics.createShape<IPolygonShape>()); }), "The shape has no area");
    // The refused shape must not stay behind in the body's list.
    EXPECT_EQ(box->shapes().size(), 1u);
    EXPECT_EQ(errorOf([&] { rectangle->setBounds({0, 0, 1, 1}); }), "Not supported");
    EXPECT_EQ(errorOf([&] { rectangle->scale(2, 2); }), "Not implemented");
    EXPECT_EQ(errorOf([&] { box->setScale({2, 2}); }), "Scaling not supported");
    EXPECT_THROW(box->setPosition({std::nan(""), 0}), Error);
}

TEST(PhysicsRecords, SurviveTheirPlainForm) {
    using namespace ObjectSerializationUtility;
    const BehaviorSetup setup =
        physicsBehavior({circleShape({0, 15}, 8, {.contactGroup = 1, .id = "head"}),
                         rectangleShape({1, 2, 3, 4}, {.isSensor = true}),
                         polygonShape({{0, 0}, {9, 0}, {0, 9}}, {.friction = 3}, {5, 6})},
                        {.fixedRotation = true, .angularDamping = 0.25});
    const Value plain = serializeValue(setup.configuration);
    const auto read = deserializeAs<PhysicsBehaviorConfiguration>(plain);

    // Compares the plain forms, which covers all the fields that are written. The checks below
    // then make sure that the shapes keep their order and their own types.
    EXPECT_EQ(serializeValue(read), plain);
    EXPECT_EQ(read->body->angularDamping, 0.25);
    ASSERT_EQ(read->body->shapes.size(), 3u);
    EXPECT_EQ(read->body->shapes[0]->id, "head");
    EXPECT_EQ(as<RectangleShapeConfiguration>(read->body->shapes[1])->bounds, (Rectangle{1, 2, 3, 4}));
    // The vertices come back without the position (5, 6) added to them.
    EXPECT_EQ(as<PolygonShapeConfiguration>(read->body->shapes[2])->vertices.at(1), (Point{9, 0}));
}

TEST(PhysicsRecords, ReadMissingKeysAsEmptyAndAskTheResolverForShapeTypes) {
    const Value plain = ValueMap{{"shapes", ValueArray{ValueMap{{"type", "Ball"}, {"radius", 4}}}}};
    PhysicsBodyConfiguration record;
    // Without a resolver, an unknown type name ends the reading with an error.
    EXPECT_EQ(errorOf([&] { record.deserializeFromObject(plain); }), "Type not found: 'Ball'");

    // It ignores what it is asked and answers with the circle's type, so "Ball" is read as a
    // circle.
    const ValueFunction resolver = [](const ValueArray&) { return CircleShapeConfiguration().type; };
    record.deserializeFromObject(plain, ValueMap{{"typeResolver", resolver}});
    // Keys that are not in the plain form become false or 0. A density has to be written out if
    // the shape is to have one.
    EXPECT_FALSE(record.allowSleep);
    const auto circle = as<CircleShapeConfiguration>(record.shapes.at(0));
    EXPECT_EQ(circle->radius, 4);
    EXPECT_EQ(circle->density, 0);
}

} // namespace
} // namespace kiv
