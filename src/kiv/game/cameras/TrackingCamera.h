#pragma once

#include "kiv/IDisposable.h"
#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/objects/SceneRef.h"

namespace kiv {

class GameObject;
class SceneGraphObjectEvent;

/// Centres the view on one game object, inside the level's bounds. While there is no such object it
/// stands still and waits for one. Sends `CameraEvent::REPOSITIONED`.
class TrackingCamera : public virtual ICamera,
                       public virtual EventDispatcher,
                       public virtual IConfigurable,
                       public virtual IInitializable,
                       public virtual IDisposable {
public:
    /// Null while waiting.
    std::shared_ptr<GameObject> object() const { return _object.lock(); }

    /// Keys: `objectID`, or failing that `objectTypeID`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void dispose() override;

    void update(double frameTime) override;
    void reposition() override;

    /// Makes the room in the listeners of `object`, when it is what this camera looks for, that tracking it
    /// takes, so that a switch to this camera later allocates nothing. It does not track the object yet.
    void prepareFor(GameObject& object);

protected:
    /// Tracking starts or ends. Overrides call the base.
    virtual void initObject(GameObject& object);
    virtual void deinitObject(GameObject& object);

    virtual void onSceneGraphObjectAdded(SceneGraphObjectEvent& event);
    virtual void onObjectRemovedFromSceneGraph(SceneGraphObjectEvent& event);

    /// The nearest corner that keeps the view inside the level. Where the view is the larger, its right
    /// and bottom edges hold.
    Point clampToLevel(Point corner) const;
    /// The last step of every `reposition` that had a target.
    void announceReposition();

private:
    bool looksFor(const GameObject& object) const;
    void track(GameObject& object);
    void releaseObject();
    void waitForObject();
    void centerOn(const GameObject& object);

    std::optional<std::string> _objectID;
    std::optional<std::string> _objectTypeID;
    SceneRef<GameObject> _object;
};

} // namespace kiv
