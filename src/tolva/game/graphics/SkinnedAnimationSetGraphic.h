#pragma once

#include "kiv/game/graphics/AnimationSetGraphic.h"
#include "tolva/Prelude.h"

namespace tolva {

/// An animation set that can show other pictures in place of named parts of its clips.
class SkinnedAnimationSetGraphic final : public kiv::AnimationSetGraphic {
public:
    /// Adds the key `replacedGraphics`: for each animation ID, a map from a child's name to a resource ID.
    void configure(const Value& configuration) override;

private:
    void acquireRenderers() override;

    Value _replacedGraphics;
};

} // namespace tolva
