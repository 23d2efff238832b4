/*
 * Checks an object that keeps position, rotation and scale, builds one matrix from them on update
 * or when its state is set, and passes events on to subscribers until it is disposed.
 */
#include "kiv/game/objects/TransformObject.h"

#include "kiv/events/ValueEvent.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(TransformObject, RotatesThenScalesThenTranslatesIntoOneMatrix) {
    TransformObject object;
    const Matrix& matrix = object.transform();
    // (1, 2) turns to (-2, 1), scales to (2, 3) and moves to (12, 3). The setters leave the matrix
    // alone until update runs.
    object.setScaleX(-1);
    object.setScaleY(3);
    object.setRotation(PI / 2);
    object.setX(10);
    EXPECT_EQ(matrix, Matrix{});

    object.update(0);
    const Point mapped = matrix.transformPoint({1, 2});
    EXPECT_NEAR(mapped.x, 12, 1e-12);
    EXPECT_NEAR(mapped.y, 3, 1e-12);
}

TEST(TransformObject, RestoresOnlyWhatAStateHoldsButInitializesAfresh) {
    TransformObject object;
    const Value state = ValueMap{
        {"position", ValueMap{{"x", 5}, {"y", 7}}}, {"rotation", 1}, {"scale", ValueMap{{"x", 2}, {"y", 3}}}};
    object.initialize(state);
    EXPECT_EQ(object.getState(), state);

    // The missing position and the null scale both keep their values; initialize without a state
    // goes back to the identity.
    object.restoreState(ValueMap{{"rotation", 0}, {"scale", nullptr}});
    EXPECT_EQ(object.transform(), (Matrix{2, 0, 0, 3, 5, 7}));

    object.initialize();
    EXPECT_EQ(object.transform(), Matrix{});
}

TEST(TransformObject, SendsEventsUntilItIsDisposed) {
    TransformObject object;
    ValueArray heard;
    const auto subscription = object.subscribe(ValueEvent::VALUE_CHANGED, [&](ValueEvent& event) {
        heard.insert(heard.end(), {event.propertyName, event.newValue, event.oldValue});
    });
    object.dispatchEvent(ValueEvent(ValueEvent::VALUE_CHANGED, "x", 2));
    object.dispose();
    object.dispatchEvent(ValueEvent(ValueEvent::VALUE_CHANGED, "x", 3));
    EXPECT_EQ(heard, (ValueArray{"x", 2, nullptr}));
}

} // namespace
} // namespace kiv
