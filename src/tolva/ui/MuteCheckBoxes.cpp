/*
 * Registers the two mute check box classes under the names by which artwork asks for them.
 */
#include "tolva/ui/MuteCheckBoxes.h"

#include "platform/assets/GraphicAssets.h"

namespace tolva {

void registerMuteCheckBoxes() {
    GraphicAssets::registerClass<MuteMusicCheckBox>("MuteMusicCheckBox");
    GraphicAssets::registerClass<MuteSoundEffectsCheckBox>("MuteSoundEffectsCheckBox");
}

} // namespace tolva
