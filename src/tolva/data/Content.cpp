#include "tolva/data/Content.h"

#include "tolva/data/Configuration.h"
#include "tolva/data/Effects.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/Levels.h"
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

} // namespace tolva::Content
