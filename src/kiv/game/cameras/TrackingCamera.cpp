/*
 * Finds one game object by ID or type and keeps the view port centred on it. Once there is
 * something to look for, the camera either tracks an object and listens for its removal, or
 * listens to the scene graph for additions. `track`, `releaseObject` and `waitForObject` switch
 * between these two states. `configure` sets what to look for, `initialize` starts the search, and
 * `deinitialize` ends all listening and lets go of the graph.
 */
#include "kiv/game/cameras/TrackingCamera.h"

#include "kiv/game/events/CameraEvent.h"
#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"

namespace kiv {

void TrackingCamera::configure(const Value& configuration) {
    _objectID = configuration.find<std::string>("objectID");
    _objectTypeID = configuration.find<std::string>("objectTypeID");
}

void TrackingCamera::initialize(const Value&) {
    if (!_objectID && !_objectTypeID)
        return;

    // On a repeated `initialize` this takes the removal listener off the previous object, which
    // would otherwise still call this camera.
    releaseObject();
    const auto found =
        _objectID ? sceneGraph()->getObject(*_objectID) : sceneGraph()->getFirstObjectByType(*_objectTypeID);
    if (found)
        track(*found);
    else
        waitForObject();
}

void TrackingCamera::deinitialize() {
    releaseObject();
    if (sceneGraph())
        sceneGraph()->removeEventListeners(this);
    // Comes last, because the listeners above can only be removed while the graph is still known.
    setSceneGraph(nullptr);
}

void TrackingCamera::dispose() {
    deinitialize();
    removeAllEventListeners();
}

void TrackingCamera::update(double) {
    if (const auto target = object())
        centerOn(*target);
}

void TrackingCamera::reposition() {
    if (const auto target = object()) {
        centerOn(*target);
        announceReposition();
    }
}

void TrackingCamera::prepareFor(GameObject& object) {
    // Removing what it has added would stop a camera that tracks the object already.
    if (!looksFor(object) || &object == _object.lock().get())
        return;
    // The lists keep the room that their listeners leave. What a subclass does on tracking waits until then.
    TrackingCamera::initObject(object);
    TrackingCamera::deinitObject(object);
}

void TrackingCamera::initObject(GameObject& object) {
    object.addEventListener(SceneGraphObjectEvent::REMOVED_FROM_SCENE_GRAPH, this,
                            &TrackingCamera::onObjectRemovedFromSceneGraph);
}

void TrackingCamera::deinitObject(GameObject& object) {
    object.removeEventListener(SceneGraphObjectEvent::REMOVED_FROM_SCENE_GRAPH, this,
                               &TrackingCamera::onObjectRemovedFromSceneGraph);
}

void TrackingCamera::onSceneGraphObjectAdded(SceneGraphObjectEvent& event) {
    GameObject* added = event.gameObject();
    // The first match wins: while an object is tracked, further additions are ignored.
    if (!added || _object || !sceneGraph())
        return;
    if (looksFor(*added))
        track(*added);
}

bool TrackingCamera::looksFor(const GameObject& object) const {
    if (!_objectID && !_objectTypeID)
        return false;
    // With both set, an object of the right type but another ID does not match.
    return _objectID ? object.id() == _objectID : object.typeID() == _objectTypeID;
}

void TrackingCamera::onObjectRemovedFromSceneGraph(SceneGraphObjectEvent&) {
    // The release must come first, since `onSceneGraphObjectAdded` ignores additions while there
    // is an object.
    releaseObject();
    waitForObject();
}

Point TrackingCamera::clampToLevel(Point corner) const {
    const Rectangle& level = levelBounds();
    // In a level from 0 to 1000 with a view 300 wide, a corner at 900 becomes 700 and one at -50
    // becomes 0. The outer `min` wins when the view is larger: a level 200 wide gives -100.
    return {std::min(level.right() - viewPort().width, std::max(level.left(), corner.x)),
            std::min(level.bottom() - viewPort().height, std::max(level.top(), corner.y))};
}

void TrackingCamera::announceReposition() {
    dispatchEvent(CameraEvent(CameraEvent::REPOSITIONED));
}

void TrackingCamera::track(GameObject& object) {
    _object = &object;
    initObject(object);
    // Ends the wait that `waitForObject` began, so additions no longer call this camera.
    sceneGraph()->removeEventListener(SceneGraphObjectEvent::OBJECT_ADDED, this,
                                      &TrackingCamera::onSceneGraphObjectAdded);
    // Needs `_object` to be set already, as `reposition` does nothing without a target.
    reposition();
}

void TrackingCamera::releaseObject() {
    // An object that no longer exists has no listener to remove, so only the reference is cleared.
    if (const auto target = object())
        deinitObject(*target);
    _object.reset();
}

void TrackingCamera::waitForObject() {
    if (sceneGraph())
        sceneGraph()->addEventListener(SceneGraphObjectEvent::OBJECT_ADDED, this,
                                       &TrackingCamera::onSceneGraphObjectAdded);
}

void TrackingCamera::centerOn(const GameObject& object) {
    setViewPortPosition(clampToLevel(object.position() - viewPort().size() / 2));
}

} // namespace kiv
