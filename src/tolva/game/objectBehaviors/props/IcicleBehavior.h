#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IPersistent.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace platform {
class Sound;
}

namespace kiv {
struct GameObjectSetup;
}

namespace tolva {

/// A hanging icicle. The first touch breaks it: a stub stays, and the rest falls as an object of its own.
class IcicleBehavior final : public BodyBehaviorBase,
                             public virtual kiv::IConfigurable,
                             public virtual kiv::IPersistent {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    bool broken() const { return _broken; }

    /// An unknown `icicleType` is an error.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;

    Value getState() const override;
    void restoreState(const Value& state) override;

private:
    void onContact(const kiv::Contact& contact) override;
    void setBroken(bool broken);

    std::shared_ptr<const kiv::GameObjectSetup> _icicleType;
    std::shared_ptr<Sound> _breakSound;
    std::string _mainGraphicID;
    std::string _brokenGraphicID;

    bool _broken = false;
};

} // namespace tolva
