#pragma once

#include "harness/Harness.h"
#include "tolva/Prelude.h"
#include "tolva/data/GameTypes.h"
#include "tolva/game/levelBehaviors/LevelStatus.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
} // namespace platform

namespace kiv {
class GameObject;
class ILevelModel;
class Level;
} // namespace kiv

namespace tolva {

class GameState;
class IGameModel;

/// What is put into the stores before the game starts.
struct SavedGame {
    /// The ID of the last checkpoint crossed; empty for the start of the climb.
    std::string checkPoint;
    std::string_view type = GameTypes::NORMAL;
    /// A flood game implies it.
    bool floodModeUnlocked = false;
    bool bobbersCollected = false;
};

/// The real game on the platform's harness. It has just begun its splash screen when it is constructed.
///
///     GameHarness game(SavedGame{.checkPoint = "checkPoint3"}, {.draw = true});
///     game.play();
///     game.pressKey(Key::RIGHT, 30);
///     game.saveScreenshot("running.png");
///
/// Whatever is asked for and is not there is an error. A death replaces the level and the player, so do
/// not keep them over a step.
class GameHarness : public Harness {
public:
    /// With whatever the store folder holds: by default, nothing.
    explicit GameHarness(const HarnessOptions& options = {});
    explicit GameHarness(const SavedGame& save, const HarnessOptions& options = {});

    /// Steps until the main menu lies over the level and the white has cleared.
    void reachMainMenu();
    /// Goes on from the splash screen or the main menu by "play" or "continue", until the menu has faded.
    void play();
    /// Opens the scene "play" on a level, as a level exit does, and settles.
    void enterLevel(const std::string& levelID);
    /// Steps until a level is loaded and no scene or view is fading.
    void settle();

    const std::string& sceneID() const;
    /// Whether the view's controller is running. One that is fading out does not count.
    bool hasView(const std::string& viewID) const;
    DisplayObjectContainer& view(const std::string& viewID) const;
    /// The object of this name at any depth in the running views, or null.
    DisplayObject* findControl(std::string_view name) const;
    DisplayObject& control(std::string_view name) const;
    /// The middle of a control, on the stage.
    Point centerOf(std::string_view name) const;
    /// Taps a control on a touch screen, and otherwise clicks it.
    void press(std::string_view name);

    kiv::ILevelModel& levelModel() const;
    /// False during the splash screen and while a scene fades to white.
    bool hasLevel() const;
    kiv::Level& level() const;
    /// `Active` in a level that cannot be won or lost.
    LevelStatus status() const;
    /// The height in the main level above which she has won.
    static double winLine();
    kiv::GameObject& player() const;
    Point playerPosition() const;
    /// Sets her down at rest somewhere else, with the camera on her.
    void movePlayerTo(Point position);

    IGameModel& gameModel() const;
    GameState& currentGame() const;
    /// What the file of the store "profile" or "stats" holds now; null while there is none.
    Value stored(std::string_view storeName) const;

private:
    /// As a member it also acts when starting fails half way.
    struct ShutdownGuard {
        ~ShutdownGuard();
    };

    void waitUntil(const std::function<bool()>& condition, std::string_view what);

    ShutdownGuard _shutdownGuard;
};

} // namespace tolva
