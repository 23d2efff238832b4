#pragma once

#include "kiv/ui/controls/CheckBox.h"
#include "tolva/Prelude.h"

namespace tolva {

// Two classes, so that artwork can place each by name. Checked means muted.

class MuteMusicCheckBox final : public kiv::CheckBox {
public:
    using CheckBox::CheckBox;
};

class MuteSoundEffectsCheckBox final : public kiv::CheckBox {
public:
    using CheckBox::CheckBox;
};

/// Must come before the first screen that has them is built.
void registerMuteCheckBoxes();

} // namespace tolva
