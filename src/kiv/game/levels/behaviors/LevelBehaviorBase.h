#pragma once

#include "kiv/IDisposable.h"
#include "kiv/util/IBehavior.h"

namespace kiv {

class Level;
class LevelSceneGraph;

/// The base of a level's rules. Subclasses inherit the constructor, and call the base from `activate`
/// and `deactivate`.
///
/// Behaviours start in table order, before there are any objects: look up a later one on
/// `LevelEvent::LOADED`. At unload they stop after the scene graph has been disposed, when it is empty
/// and has no camera but may still be called.
class LevelBehaviorBase : public virtual IBehavior, public virtual IDisposable {
public:
    using ConstructorArguments = Arguments<std::string, Level*>;

    LevelBehaviorBase(std::string id, Level* level) : _id(std::move(id)), _level(level) {}

    const std::string& id() const final { return _id; }
    bool active() const final { return _active; }

    /// These three are null once the behaviour has been disposed.
    IBehaviorOwner* owner() const final;
    Level* level() const { return _level; }
    LevelSceneGraph* sceneGraph() const;

    void activate(const Value& state = {}) override;
    void deactivate() override;
    void dispose() override;

    /// A new map of `active`, for a subclass that is `IPersistent` to add to.
    virtual Value getState() const;
    /// Changes only the flag: it neither activates nor deactivates.
    virtual void restoreState(const Value& state);

private:
    std::string _id;
    Level* _level;
    bool _active = false;
};

} // namespace kiv
