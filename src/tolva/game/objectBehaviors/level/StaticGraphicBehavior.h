#pragma once

#include "kiv/game/IPersistent.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Gives the object's first sprite the picture that its state names, so that one object type serves for
/// all decoration.
class StaticGraphicBehavior final : public kiv::GameObjectBehaviorBase, public virtual kiv::IPersistent {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    void activate(const Value& state = {}) override;

    /// Key: `graphic`, a resource ID. It is an error to restore without one.
    Value getState() const override;
    void restoreState(const Value& state) override;

private:
    std::string _graphicID;
};

} // namespace tolva
