#include "tolva/data/Content.h"

#include "kiv/mvc/ModelManager.h"
#include "tolva/data/Configuration.h"
#include "tolva/data/Effects.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/Levels.h"
#include "tolva/models/IGameModel.h"
#include "tolva/touchscreen/Main.h"
#include "tolva/ui/MuteCheckBoxes.h"

namespace tolva::Content {

void start() {
    registerMuteCheckBoxes();

    // Each table builds itself on first use. Asking now makes missing data fail before anything is shown.
    Levels::stages();
    GameObjects::objects();
    Effects::effects();
    Configuration::sections();

    touchscreen::Main::main();
}

void stop() {
    touchscreen::Main::shutdown();
}

void save() {
    if (const auto game = kiv::ModelManager::getModel<IGameModel>())
        game->saveProgress();
}

} // namespace tolva::Content
