#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "tolva/Prelude.h"

namespace platform {
class MovieClip;
}

namespace kiv {
class StreamingAnimationGraphic;
}

namespace tolva {

/// Holds the scene on the moon at its first frame until the ending plays it. The clip has a figure that
/// stands in for the girl: it is never drawn, but where it goes is recorded, so that she can be walked along
/// with it.
class EndingAnimationBehavior final : public kiv::GameObjectBehaviorBase,
                                      public virtual kiv::IConfigurable,
                                      public virtual kiv::IUpdateable {
public:
    struct PlayerPosition {
        /// In the clip's own space.
        Point position;
        /// -1 as the figure is drawn, 1 where it is mirrored, and 0 where it has no width.
        int lookDirectionX = 0;
    };

    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    /// One for each frame.
    const std::vector<PlayerPosition>& playerPositions() const { return _playerPositions; }

    // These four need the behaviour to be active.
    void play();
    int totalFrames() const;
    /// Counted from 0.
    int currentFrame() const;
    bool completed() const;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    void recordPlayerPositions(const MovieClip& drawnClip);
    void replacePet(MovieClip& clip) const;
    void dressClip() const;

    std::string _animationGraphicID;
    std::string _playerObjectID;
    std::optional<std::string> _petResourceID;
    std::string _petObjectID;
    std::optional<std::string> _petText;
    std::string _petTextObjectID;
    std::string _petTextFieldObjectID;

    std::shared_ptr<kiv::StreamingAnimationGraphic> _animationGraphic;
    std::vector<PlayerPosition> _playerPositions;
};

} // namespace tolva
