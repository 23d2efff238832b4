#include "kiv/Managers.h"

#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/errors/ErrorManager.h"
#include "kiv/game/graphics/gpu/DrawingAhead.h"
#include "kiv/input/InputManager.h"
#include "kiv/media/MusicManager.h"
#include "kiv/media/SoundManager.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/resources/ResourceManager.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/ui/FocusManager.h"

namespace kiv {

void shutdownManagers() {
    // Views and models go first, because they call the other managers as they stop.
    ViewManager::shutdown();
    ModelManager::shutdown();
    // What was drawn ahead for the levels that have gone may draw on under the managers below.
    DrawingAhead::endAll();
    MusicManager::shutdown();
    SoundManager::shutdown();
    ResourceManager::shutdown();
    SettingsManager::shutdown();
    FocusManager::shutdown();
    InputManager::shutdown();
    ConfigurationManager::shutdown();
    ErrorManager::shutdown();
}

} // namespace kiv
