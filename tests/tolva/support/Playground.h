#pragma once

#include "kiv/game/effects/Effect.h"
#include "kiv/game/physics/IPhysicsLevelJointBehavior.h"
#include "kiv/support/TestLevel.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"

namespace tolva {

using ObjectPointer = std::shared_ptr<kiv::GameObject>;

/// The object's first behaviour that is a `T`, active or not. It is an error when there is none.
template <class T>
T& behaviorOf(const kiv::IBehaviorOwner& object) {
    const auto behavior = object.getBehaviorByType<T>(false);
    if (!behavior)
        throw Error("No behavior of type: " + typeOf<T>()->name());
    return *behavior;
}

kiv::IPhysicsBody& bodyOf(const kiv::GameObject& object);

/// What a `Playground` has besides the game's own content.
struct PlaygroundSetup {
    /// They come after the physics and the input.
    std::vector<kiv::BehaviorSetup> behaviors;
    /// Placed when the level loads.
    std::vector<kiv::LevelObjectSetup> placements;
    /// Object types of the test's own.
    std::vector<kiv::GameObjectSetup> objects;
    /// Without one the view rests with its top-left corner at the origin.
    std::optional<kiv::CameraSetup> camera;
    Rectangle bounds{-5000, -5000, 10000, 10000};
    /// Further sections of the configuration. Its `models` come first.
    Value configuration;
    /// For pixels and screenshots.
    bool draw = false;
};

/// An empty level with the game's gravity, object types and effects, in a new normal game.
///
///     Playground game;
///     game.create("largePlatform", {100, 400});
///     game.addPlayer({200, 400});
///     game.keyDown(Key::RIGHT);
///     game.step(10);
class Playground : public kiv::TestLevel {
public:
    /// From the player's position down to her feet.
    static constexpr double PLAYER_HEIGHT = 52;

    explicit Playground(const PlaygroundSetup& setup = {});

    /// Creates the player with her feet at the point.
    ObjectPointer addPlayer(Point feet);
    /// These are errors while she is not in the scene.
    kiv::GameObject& player() const;
    PlayerMovementBehavior& movement() const { return behaviorOf<PlayerMovementBehavior>(player()); }
    Point feet() const { return player().position() + Point{0, PLAYER_HEIGHT}; }
    /// Puts her feet at the point, wherever she was.
    void movePlayer(Point feet, Point velocity = {});

    /// Creates an object whose behaviour of that id starts from a state.
    ObjectPointer createWith(std::string_view typeID, Point position, std::string_view behaviorID,
                             const Value& behaviorState, std::optional<std::string> id = {});
    /// Takes the object out of the scene and into its pool, and gives the state that it had.
    Value store(kiv::GameObject& object);
    /// Stores the object and creates it again, as leaving the view and coming back does.
    ObjectPointer streamOutAndIn(kiv::GameObject& object);

    kiv::IPhysicsLevelJointBehavior& physics() const;
    std::vector<kiv::Effect*> effects(std::string_view effectID) const;
    /// How often the sound with this short name has started.
    int timesHeard(const std::string& sound) const;
};

} // namespace tolva
