#pragma once

#include "kiv/game/objects/SceneGraphObjectBase.h"

namespace kiv {

/// The way to remember a game object or an effect, or one of its parts, beyond the current call.
///
/// An object that leaves the scene is pooled and comes back as another, so a `weak_ptr` would go on to
/// name a stranger. This reference lapses for good once the object's removal is complete; it still holds
/// during the removal events.
///
///     SceneRef<GameObject> _player = sceneGraph()->getObject("player");
///     SceneRef<IPhysicsBehavior> _physics(player, player->getBehaviorByType<IPhysicsBehavior>());
///     if (const auto player = _player.lock()) ...
template <class T>
class SceneRef {
public:
    SceneRef() = default;
    SceneRef(std::nullptr_t) {}
    SceneRef(T* object) : SceneRef(share(object)) {}
    SceneRef(const std::shared_ptr<T>& object) : SceneRef(object, object) {}

    /// Refers to a behaviour or graphic for as long as its owner stays in the scene.
    SceneRef(const std::shared_ptr<const SceneGraphObjectBase>& owner, const std::shared_ptr<T>& part) {
        if (!owner || !owner->sceneGraph())
            return;
        _owner = owner;
        _target = part;
        _generation = owner->generation();
    }

    /// Null once the reference has lapsed.
    std::shared_ptr<T> lock() const {
        const auto owner = _owner.lock();
        return owner && owner->generation() == _generation ? _target.lock() : nullptr;
    }

    explicit operator bool() const { return lock() != nullptr; }
    bool refersTo(const T* object) const { return object && lock().get() == object; }
    void reset() { *this = {}; }

private:
    std::weak_ptr<const SceneGraphObjectBase> _owner;
    std::weak_ptr<T> _target;
    unsigned _generation = 0;
};

} // namespace kiv
