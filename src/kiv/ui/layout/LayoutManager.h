#pragma once

#include "kiv/ui/layout/ILayoutConstraint.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Applies a screen's constraints in the order of adding, each to the result of those before it.
class LayoutManager final : public IDisposable {
public:
    /// Adding a constraint twice does nothing.
    void add(std::shared_ptr<ILayoutConstraint> constraint);
    /// Makes the constraint as well: `add<WidthConstraint>(*background, *stage())`.
    template <class Constraint, class... Rest>
    void add(DisplayObject& target, DisplayObject& anchor, Rest... rest) {
        add(std::make_shared<Constraint>(target, anchor, rest...));
    }

    void update();

    /// Disposes the constraint, listed or not.
    void remove(std::shared_ptr<ILayoutConstraint> constraint);
    /// Removes the constraints that have the object as their target or anchor.
    void removeByObject(const DisplayObject& object);
    /// Disposes the constraints.
    void clear();
    void dispose() override { clear(); }

private:
    std::vector<std::shared_ptr<ILayoutConstraint>> _constraints;
};

} // namespace kiv
