#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "tolva/game/objectBehaviors/MaterialType.h"

namespace tolva {

/// Says what its object is made of, for whoever stands on it.
class MaterialBehavior final : public kiv::GameObjectBehaviorBase, public kiv::IConfigurable {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    /// `Other` for no object, and for one without an active behaviour of this class.
    static MaterialType materialOf(const kiv::GameObject* object);

    MaterialType materialType() const { return _materialType; }

    void configure(const Value& configuration) override;

private:
    MaterialType _materialType = MaterialType::Other;
};

} // namespace tolva
