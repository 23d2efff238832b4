/*
 * Carries out the menu actions that work the same on several screens, by changing the window or
 * the shared sound settings directly.
 */
#include "tolva/controllers/MenuCommands.h"

#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/settings/SoundSettings.h"
#include "platform/system/Application.h"
#include "tolva/Prelude.h"
#include "tolva/data/CustomMenuActions.h"

namespace tolva {

namespace {

void toggleFullScreen() {
    Window& window = Application::current().window();
    window.setFullScreen(!window.isFullScreen());
}

void toggleMute() {
    const auto music = kiv::SettingsManager::getSettings<kiv::MusicSettings>();
    const auto sound = kiv::SettingsManager::getSettings<kiv::SoundSettings>();
    // If only the music is muted, this gives true and both fall silent; the next call gives false
    // and both sound. The earlier mixture is not restored.
    const bool muted = !music->muted() || !sound->muted();
    music->setMuted(muted);
    sound->setMuted(muted);
}

} // namespace

void runCustomMenuAction(int action) {
    if (action == CustomMenuActions::FULL_SCREEN)
        toggleFullScreen();
    else if (action == CustomMenuActions::MUTE)
        toggleMute();
}

} // namespace tolva
