#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/RendererHandle.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Holds the level's sprite sheets and largest pictures from its load on, and prepares its clips that are
/// drawn one frame at a time. Each takes many frames' time to rasterise, which would stall play at the moment
/// when it comes into view.
class PreloadBehavior final : public kiv::LevelBehaviorBase, public virtual kiv::IConfigurable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    /// Keys: `sheetGraphics`, whose sprite sheets are held, `sprites` and `repeatingSprites`, whose renderers
    /// are held, and `streamingClips`, for `kiv::StreamingAnimationGraphic`. Each lists resource IDs.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

private:
    void acquirePictures();

    std::vector<std::string> _sheetGraphicIDs;
    std::vector<std::string> _spriteIDs;
    std::vector<std::string> _repeatingSpriteIDs;
    std::vector<std::string> _streamingClipIDs;
    std::vector<kiv::RendererHandle<kiv::IRenderer>> _renderers;
};

} // namespace tolva
