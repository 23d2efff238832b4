#pragma once

#include "game-harness/GameHarness.h"
#include "routes/Route.h"

#include <functional>

namespace routes {

/// The legs are numbered by the checkpoint at which they begin; the last one ends with the win.
inline constexpr int LAST_LEG = 28;

std::string checkPointID(int number);
/// Where the routes and their guides are kept.
std::filesystem::path routesFolder();

/// What a route is for: where it begins, in which mode, and what it must achieve.
///
///     const Trip trip = Trip::ofLeg(3, Mode::Flood);
///     const auto game = trip.begin();
///     EXPECT_TRUE(play(*game, trip.route()) && trip.isAchieved(*game));
struct Trip {
    enum class Kind { Leg, Climb, Secret };
    enum class Mode { Normal, Flood };

    static Trip ofLeg(int leg, Mode mode = Mode::Normal) { return {Kind::Leg, mode, leg}; }
    static Trip ofClimb(Mode mode = Mode::Normal) { return {Kind::Climb, mode}; }
    static Trip ofSecret() { return {Kind::Secret}; }

    /// The path of its own file under `routesFolder`, without the extension.
    std::string name() const;
    std::filesystem::path file() const;
    /// The file to replay: a leg in the flood makes do with the normal game's unless it has its own.
    std::filesystem::path replayedFile() const;
    /// A missing file is an error.
    Route route() const;

    /// The game as the route finds it, with drawing turned off. The window's size is not free to choose,
    /// since it decides when objects enter the world.
    std::unique_ptr<tolva::GameHarness> begin(bool canDraw = false) const;
    /// Like `begin`, but every frame is drawn, from the splash screen on. `onMenu` is called once the game
    /// shows its menu over the level, before a leg enters that level again.
    std::unique_ptr<tolva::GameHarness> beginDrawn(const std::function<void()>& onMenu = {}) const;
    /// Like `begin`, but the sounds are mixed for `takeAudio`.
    std::unique_ptr<tolva::GameHarness> beginHeard() const;
    bool isAchieved(const tolva::GameHarness& game) const;

    Kind kind = Kind::Leg;
    Mode mode = Mode::Normal;
    int leg = 0;
};

using Mode = Trip::Mode;

/// Sets the keys and steps one frame.
void press(tolva::GameHarness& game, Keys keys);
/// Stops at a death, and says whether she is alive. `afterUpdate` is called after each frame that she
/// survives.
bool play(tolva::GameHarness& game, std::span<const Keys> keys,
          const std::function<void(Keys)>& afterUpdate = {});
bool play(tolva::GameHarness& game, const Route& route, const std::function<void(Keys)>& afterUpdate = {});

} // namespace routes
