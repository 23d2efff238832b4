#pragma once

#include "kiv/IDisposable.h"
#include "kiv/util/IBehavior.h"

namespace kiv {

class GameObject;
class Level;
class LevelSceneGraph;

/// The base of the logic attached to a game object. Subclasses inherit the constructor, and call the base
/// from `activate` and `deactivate`.
///
/// A behaviour is configured once and then pooled with its object, so `activate` must set everything
/// that the last life may have changed, and `deactivate` must stop all listening.
class GameObjectBehaviorBase : public virtual IBehavior, public virtual IDisposable {
public:
    using ConstructorArguments = Arguments<std::string, GameObject*>;

    GameObjectBehaviorBase(std::string id, GameObject* gameObject)
        : _id(std::move(id)), _gameObject(gameObject) {}

    const std::string& id() const final { return _id; }
    bool active() const final { return _active; }

    /// These two are null once the behaviour has been disposed.
    IBehaviorOwner* owner() const final;
    GameObject* gameObject() const { return _gameObject; }

    /// These two are there from `activate` to `deactivate`, and null while the object is out of the scene.
    LevelSceneGraph* sceneGraph() const;
    Level* level() const;

    void activate(const Value& state = {}) override;
    void deactivate() override;
    void dispose() override;

private:
    std::string _id;
    GameObject* _gameObject;
    bool _active = false;
};

} // namespace kiv
