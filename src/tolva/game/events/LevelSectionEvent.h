#pragma once

#include "tolva/data/LevelSection.h"

namespace tolva {

/// Sent on the level whenever she touches something that marks a section, new to her or not.
class LevelSectionEvent : public Event {
public:
    static constexpr EventType<LevelSectionEvent> LEVEL_SECTION_ENTERED{"levelSectionEntered"};

    LevelSectionEvent(EventType<LevelSectionEvent> type, LevelSection newSection)
        : Event(type), newSection(newSection) {}

    LevelSection newSection;
};

} // namespace tolva
