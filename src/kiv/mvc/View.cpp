/*
 * Sets a view's position from its configuration and clears keyboard focus held inside it.
 */
#include "kiv/mvc/View.h"

#include "platform/display/Stage.h"

namespace kiv {

void View::configure(const Value& configuration) {
    setX(configuration.get("x", x()));
    setY(configuration.get("y", y()));
}

void View::initialize(const Value&) {}

void View::deinitialize() {
    if (!stage())
        return;
    // Testing the parent leaves focus on the view itself alone.
    const auto* focus = stage()->focus();
    if (focus && focus->parent() && contains(focus->parent()))
        stage()->setFocus(nullptr);
}

} // namespace kiv
