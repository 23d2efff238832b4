#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IPersistent.h"
#include "kiv/game/IUpdateable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace kiv {
class AnimationSetGraphic;
class AssetType;
struct EffectSetup;
} // namespace kiv

namespace tolva {

/// A dandelion clock that shakes when it is touched. In its first shake the seeds drawn in its clip fly off
/// as an effect. Its graphic needs the animations "shake" and "emptyShake".
class SeededDandelionBehavior final : public BodyBehaviorBase,
                                      public virtual kiv::IConfigurable,
                                      public virtual kiv::IPersistent,
                                      public virtual kiv::IUpdateable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

    Value getState() const override;
    void restoreState(const Value& state) override;

private:
    /// The count has reached this once a whole update has passed without a touch.
    static constexpr int LEFT_ALONE = 2;

    void onContact(const kiv::Contact& contact) override;
    void selectAnimation();
    void createSeeds();

    std::string _graphicID;
    std::string _graphicResourceID;
    /// Counted from 0.
    int _seedsFrame = 0;
    std::shared_ptr<kiv::AssetType> _seedGraphicType;
    std::shared_ptr<const kiv::EffectSetup> _seedEffectType;

    std::shared_ptr<kiv::AnimationSetGraphic> _graphic;
    bool _seedsCreated = false;
    int _framesSinceContact = 0;
};

} // namespace tolva
