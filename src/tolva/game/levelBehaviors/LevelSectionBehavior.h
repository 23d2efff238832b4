#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "tolva/data/LevelSection.h"

#include <map>

namespace platform {
class Sound;
}

namespace tolva {

class LevelSectionEvent;

/// Plays the music of the section that the player is in. It keeps silent until play begins, which leaves
/// the music to the main menu.
class LevelSectionBehavior final : public kiv::LevelBehaviorBase, public virtual kiv::IConfigurable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    /// Key: `sections`, a list of `section` and `music`. In a section without music the last plays on.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

private:
    void onLevelStarted();
    void onSectionEntered(LevelSectionEvent& event);
    std::optional<LevelSection> lastCheckPointSection() const;
    void enter(LevelSection section);

    std::map<LevelSection, std::shared_ptr<Sound>> _sectionMusic;
    LevelSection _currentSection = LevelSection::Spring;
};

} // namespace tolva
