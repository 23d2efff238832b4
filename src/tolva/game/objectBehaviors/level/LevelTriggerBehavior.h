#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace tolva {

/// Opens another level when anything touches the object's body. It waits for the end of that update,
/// because the change of scene unloads this level.
class LevelTriggerBehavior final : public BodyBehaviorBase, public virtual kiv::IConfigurable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    /// Key: `level`.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

private:
    void onContact(const kiv::Contact& contact) override;
    void onLevelUpdate();

    std::string _levelID;
};

} // namespace tolva
