#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/levelBehaviors/StoredObjects.h"

namespace kiv {
class LevelEvent;
class SceneGraphObjectEvent;
} // namespace kiv

namespace tolva {

class MovingPlatformBehavior;

/// Keeps only the objects near the view in the scene. It takes over their creation at load, the player
/// first; objects that are left far behind are stored if they are `PERSISTENT`, and dropped if not.
///
/// The members of a group, such as a log and its peg, enter together and leave together, so that neither
/// is ever in the world without the other.
class LoadObjectsBehavior final : public kiv::LevelBehaviorBase,
                                  public virtual kiv::IConfigurable,
                                  public virtual kiv::IUpdateable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    /// The state with which a stored object will come back. Null for one that is in the scene, was
    /// dropped or never existed.
    Value getObjectState(std::string_view id) const { return _stored.findState(id); }

    /// Keys: `playerObjectTypeID`, `addObjectDistance`, `removeObjectDistance`, `groupedObjectTag`,
    /// `maxAdjacentObjectDistance` and `objectStateSectionHeight`.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    using Objects = std::vector<kiv::GameObject*>;
    using Groups = std::vector<Objects>;

    void onLoadingObjects(kiv::LevelEvent& event);
    void onCameraRepositioned();
    void onObjectAdded(kiv::SceneGraphObjectEvent& event);
    void onObjectRemoved(kiv::SceneGraphObjectEvent& event);

    void stream();
    void addOnScreenObjects();
    void removeOffscreenObjects();
    void create(const StoredGroup& group);
    std::shared_ptr<kiv::GameObject> create(const GameObjectState& object);
    void storeIfFree(kiv::GameObject& object, const Rectangle& reach, const Rectangle& keptArea);
    void store(const Objects& members, const Rectangle& bounds);
    void remove(kiv::GameObject& object);

    Groups::iterator findGroup(const kiv::GameObject& object);
    void leaveGroup(const kiv::GameObject& object);
    bool isTied(const kiv::GameObject& object, const Objects& group) const;
    /// The object's box, or for a moving platform the box of its whole path.
    Rectangle reachOf(const kiv::GameObject& object) const;
    Rectangle viewWithMargin(double margin) const;

    std::string _playerObjectTypeID;
    std::string _objectsSource;
    int _addObjectDistance = 0;
    int _removeObjectDistance = 0;
    unsigned _groupedObjectTag = 0;
    unsigned _maxAdjacentObjectDistance = 0;
    unsigned _objectStateSectionHeight = 0;

    std::weak_ptr<EventDispatcher> _camera;
    StoredObjects _stored;
    /// Entries of these two go when their objects leave the scene.
    Groups _loadedGroups;
    std::vector<const MovingPlatformBehavior*> _movingPlatforms;
    /// What the latest pass has queued for removal.
    std::vector<kiv::GameObjectRef> _leaving;
    bool _streaming = false;
};

} // namespace tolva
