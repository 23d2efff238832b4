#pragma once

#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicSetup.h"
#include "kiv/mvc/IModel.h"
#include "tolva/Prelude.h"

namespace platform {
class KeyboardEvent;
}

namespace kiv {
class GameObject;
class IGraphic;
class ILevelModel;
} // namespace kiv

namespace tolva {

/// Switches the girl's hidden skin on or off whenever a secret sequence of keys is typed, anywhere in the
/// application. The choice holds for every level until the application ends. Sends `SkinEvent` on her.
class SecretsModel final : public virtual kiv::IModel,
                           public virtual kiv::IConfigurable,
                           public virtual kiv::IInitializable {
public:
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

private:
    using Graphics = std::vector<std::shared_ptr<kiv::IGraphic>>;

    /// Null while no level is loaded.
    std::shared_ptr<kiv::GameObject> findPlayer() const;
    void applySecretSkin(kiv::GameObject& player);
    void restoreNormalSkin(kiv::GameObject& player);
    void disposeSecretGraphics();

    void onKeyUp(const KeyboardEvent& event);
    void onLevelLoaded();
    void onLevelUnloaded();

    std::vector<int> _secretKeys;
    std::vector<kiv::GraphicSetup> _secretSkinGraphics;
    std::vector<std::string> _secretSkinActivateBehaviors;
    std::vector<std::string> _secretSkinDeactivateBehaviors;

    std::weak_ptr<kiv::ILevelModel> _levelModel;
    std::size_t _keysMatched = 0;
    bool _enabled = false;
    /// What this level's player wore before she first changed.
    Graphics _normalGraphics;
    Graphics _secretGraphics;
};

} // namespace tolva
