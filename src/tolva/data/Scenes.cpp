/*
 * Describes the screens as three tables: which views make up a scene, which classes and settings
 * stand behind a view, and how scenes and views fade in and out. The tables refer to one another
 * by plain string IDs, so a view renamed in one must be renamed in the others. Each is a static
 * built on its first call, with small helpers giving the records a common shape.
 */
#include "tolva/data/Scenes.h"

#include "kiv/ui/transitions/AlphaFadeTransition.h"
#include "tolva/controllers/CreditsController.h"
#include "tolva/controllers/EndCreditsController.h"
#include "tolva/controllers/MainMenuController.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/touchscreen/controllers/HUDController.h"
#include "tolva/touchscreen/controllers/PauseController.h"
#include "tolva/touchscreen/controllers/PlayController.h"
#include "tolva/touchscreen/controllers/SplashController.h"
#include "tolva/touchscreen/views/HUDView.h"
#include "tolva/touchscreen/views/PauseView.h"
#include "tolva/touchscreen/views/SplashView.h"
#include "tolva/ui/OverlayColorFadeTransition.h"
#include "tolva/views/CreditsView.h"
#include "tolva/views/EndCreditsView.h"
#include "tolva/views/MainMenuView.h"
#include "tolva/views/PlayView.h"

namespace tolva::Scenes {

namespace {

// Scenes and views use the same length, so a change here alters both kinds of fade.
constexpr double FADE_DURATION = 0.25;
constexpr unsigned WHITE = 0xFFFFFF;
constexpr const char* PLAYER_ID = "player";

// Entering and leaving get the same transition; a screen that needs two different ones has to be
// written out without this helper.
template <class Transition>
Value inAndOut(ValueMap configuration) {
    const Value transition =
        ValueMap{{"type", typeOf<Transition>()}, {"configuration", std::move(configuration)}};
    return ValueMap{{"inTransition", transition}, {"outTransition", transition}};
}

Value scene(ValueArray viewIDs) {
    return ValueMap{{"views", std::move(viewIDs)}};
}

template <class View, class Controller>
Value view(ValueMap configuration = {}) {
    Value entry = ValueMap{{"type", typeOf<View>()}, {"controllerType", typeOf<Controller>()}};
    // A view without settings gets no "configuration" key at all, instead of an empty one.
    // "credits", for example, holds just its type and its controller type.
    if (!configuration.empty())
        entry.set("configuration", std::move(configuration));
    return entry;
}

} // namespace

const Value& transitions() {
    // The defaults cover whatever the two lists do not name. No scene is named, so scenes fade
    // through white. Among views, "endCredits" is named with null both ways, which keeps the
    // default alpha fade from being set for it.
    static const Value table = ValueMap{
        {"sceneDefaults",
         inAndOut<OverlayColorFadeTransition>({{"duration", FADE_DURATION}, {"color", WHITE}})},
        {"scenes", ValueArray{}},
        {"viewDefaults", inAndOut<kiv::AlphaFadeTransition>({{"duration", FADE_DURATION}})},
        {"views",
         ValueArray{ValueMap{{"view", "endCredits"}, {"inTransition", nullptr}, {"outTransition", nullptr}}}},
    };
    return table;
}

const Value& scenes() {
    // "start" and "play" both have the "play" view at the back and differ in what lies over it,
    // the main menu or the HUD. "credits", "pause" and "endCredits" belong to no scene in this
    // table, though `views` describes them.
    static const Value table = ValueMap{
        {"splash", scene({"splash"})},
        {"start", scene({"play", "mainMenu"})},
        {"play", scene({"play", "hud"})},
    };
    return table;
}

const Value& views() {
    // The main menu and the HUD are both given `PLAYER_ID`, so the two refer to the same object.
    static const Value table = ValueMap{
        {"play",
         view<PlayView, touchscreen::PlayController>({{"minAbsoluteScale", 0.35}, {"maxScale", 1.5}})},
        {"mainMenu",
         view<MainMenuView, MainMenuController>({{"music", musicID("Menu")}, {"playerObjectID", PLAYER_ID}})},
        {"credits", view<CreditsView, CreditsController>()},
        {"pause", view<touchscreen::PauseView, touchscreen::PauseController>()},
        {"hud", view<touchscreen::HUDView, touchscreen::HUDController>({
                    {"instructionsDuration", 5},
                    {"instructionsFadeDuration", 0.5},
                    {"playerObjectID", PLAYER_ID},
                    {"buttonFadeDuration", 0.5},
                    {"mouseHideDelay", 1},
                })},
        {"endCredits", view<EndCreditsView, EndCreditsController>({
                           {"creditsSpeed", 100},
                           {"floodModeEndText", "Watch out for snakes!"},
                       })},
        {"splash", view<touchscreen::SplashView, touchscreen::SplashController>()},
    };
    return table;
}

} // namespace tolva::Scenes
