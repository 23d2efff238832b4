#pragma once

#include "kiv/Prelude.h"

namespace kiv {

class GameObject;
class SceneGraphObjectBase;

/// An object has entered the scene, or is about to leave it. Effects announce only their leaving.
class SceneGraphObjectEvent : public Event {
public:
    /// On the graph, once the object has been initialised.
    static constexpr EventType<SceneGraphObjectEvent> OBJECT_ADDED{"sceneGraphObjectAdded"};
    /// On the object, after `OBJECT_ADDED`.
    static constexpr EventType<SceneGraphObjectEvent> ADDED_TO_SCENE_GRAPH{"addedToSceneGraph"};
    /// On the object, while it is still whole and in the scene.
    static constexpr EventType<SceneGraphObjectEvent> REMOVED_FROM_SCENE_GRAPH{"removedFromSceneGraph"};
    /// On the graph, after `REMOVED_FROM_SCENE_GRAPH` and before the object is deinitialised.
    static constexpr EventType<SceneGraphObjectEvent> OBJECT_REMOVED{"sceneGraphObjectRemoved"};

    SceneGraphObjectEvent(EventType<SceneGraphObjectEvent> type, SceneGraphObjectBase* object)
        : Event(type), object(object) {}

    /// Null when the object is an effect.
    GameObject* gameObject() const;

    SceneGraphObjectBase* object;
};

} // namespace kiv
