/*
 * Streams objects in and out of the scene as the camera moves. At load, the placements are
 * gathered into groups, and each group is either created or put into `_stored`, depending on
 * whether it touches the view plus a margin. Each update, and each jump of the camera, then runs
 * `stream`, which creates stored groups that have come near and queues the removal of objects that
 * are out of range. `_loadedGroups` and `_movingPlatforms` hold raw pointers, which the scene
 * graph's removal events keep valid.
 */
#include "tolva/game/levelBehaviors/LoadObjectsBehavior.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/CameraEvent.h"
#include "kiv/game/events/LevelEvent.h"
#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/models/ILevelSetupModel.h"
#include "kiv/math/Geometry.h"
#include "kiv/mvc/ModelManager.h"
#include "tolva/data/GameObjectTags.h"
#include "tolva/game/objectBehaviors/Lookups.h"
#include "tolva/game/objectBehaviors/platforms/MovingPlatformBehavior.h"

#include <span>
#include <utility>

namespace tolva {

namespace {

using kiv::GameObject;
using kiv::LevelObjectSetup;
using kiv::SceneGraphObjectEvent;

/// Boxes side by side or one above the other, with at most `gap` between them. Corners do not count.
bool areAdjacent(const Rectangle& a, const Rectangle& b, double gap) {
    // Growing the box along one axis at a time is what rules out corners. A box diagonally off the
    // other gains width in one test and height in the other, but it would need both at once to
    // touch.
    return touches(a, b.inflated(0, gap)) || touches(a, b.inflated(gap, 0));
}

Rectangle boxAt(Point position) {
    return {position.x, position.y};
}

GameObjectState stateOf(const LevelObjectSetup& placement) {
    return {placement.id, placement.typeID, placement.state};
}

/// Takes the first of the placements together with the rest of its group, leaving nulls in their places.
StoredGroup takeGroup(std::span<const LevelObjectSetup*> placements) {
    // The nulls tell the loop in `onLoadingObjects` which placements have already been dealt with,
    // so no member is created or stored twice.
    const LevelObjectSetup& first = *std::exchange(placements.front(), nullptr);
    const auto bounds = first.metaData.find<Rectangle>("bounds");
    if (!bounds)
        return {boxAt(first.state.get("position", Point{})), {stateOf(first)}};

    const auto ids = first.metaData.find<std::vector<std::string>>("groupObjects");
    if (!ids)
        return {*bounds, {stateOf(first)}};

    StoredGroup group{first.metaData.get<Rectangle>("groupBounds"), {stateOf(first)}};
    for (const LevelObjectSetup*& placement : placements) {
        // Ends the scan early once the group is complete. The count is right only if
        // `groupObjects` lists the first member too: with three IDs, the scan stops after two more
        // are found.
        if (group.members.size() == ids->size())
            break;
        if (placement && std::ranges::find(*ids, placement->id) != ids->end())
            group.members.push_back(stateOf(*std::exchange(placement, nullptr)));
    }
    return group;
}

// Needs at least one object, because the first one's box is the start of the union.
Rectangle boundsOf(const std::vector<GameObject*>& objects) {
    Rectangle bounds = objects.front()->getBounds();
    for (const GameObject* object : objects)
        kiv::Geometry::unionRectangleWithRectangle(bounds, object->getBounds());
    return bounds;
}

} // namespace

void LoadObjectsBehavior::configure(const Value& configuration) {
    _playerObjectTypeID = configuration.get<std::string>("playerObjectTypeID");
    _addObjectDistance = configuration.get<int>("addObjectDistance");
    // This has to be no smaller than `addObjectDistance`. Otherwise an object between the two
    // limits would be created and removed again within one pass.
    _removeObjectDistance = configuration.get<int>("removeObjectDistance");
    _groupedObjectTag = configuration.get<unsigned>("groupedObjectTag");
    _maxAdjacentObjectDistance = configuration.get<unsigned>("maxAdjacentObjectDistance");
    _objectStateSectionHeight = configuration.get<unsigned>("objectStateSectionHeight");
}

void LoadObjectsBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    level()->addEventListener(kiv::LevelEvent::LOADING_OBJECTS, this, &LoadObjectsBehavior::onLoadingObjects);
    sceneGraph()->addEventListener(SceneGraphObjectEvent::OBJECT_ADDED, this,
                                   &LoadObjectsBehavior::onObjectAdded);
    sceneGraph()->addEventListener(SceneGraphObjectEvent::OBJECT_REMOVED, this,
                                   &LoadObjectsBehavior::onObjectRemoved);
}

void LoadObjectsBehavior::deactivate() {
    if (const auto camera = std::exchange(_camera, {}).lock())
        camera->removeEventListeners(this);
    sceneGraph()->removeEventListeners(this);
    level()->removeEventListeners(this);
    _stored = {};
    // With the listeners gone, nothing would strike removed objects from these lists any more, so
    // their raw pointers must not outlive this call.
    _loadedGroups.clear();
    _movingPlatforms.clear();
    _leaving.clear();
    LevelBehaviorBase::deactivate();
}

void LoadObjectsBehavior::update(double) {
    stream();
}

void LoadObjectsBehavior::onLoadingObjects(kiv::LevelEvent& event) {
    level()->removeEventListeners(this);
    // Keeps the level from creating the objects itself, which would duplicate those created below.
    event.preventDefault();

    const auto setup = kiv::ModelManager::getModel<kiv::ILevelSetupModel>()->getLevel(level()->id());
    _objectsSource = setup->objectsSource;
    std::vector<const LevelObjectSetup*> placements;
    for (const LevelObjectSetup& placement : setup->objects)
        placements.push_back(&placement);

    // Her arrival puts the camera where play starts, and the view decides about all the others.
    const auto player = std::ranges::find(placements, _playerObjectTypeID, &LevelObjectSetup::typeID);
    if (player != placements.end())
        create(stateOf(*std::exchange(*player, nullptr)));

    _stored = StoredObjects(setup->bounds, _objectStateSectionHeight);
    // Has to be read after the player's creation, since that may have moved the camera.
    const Rectangle addArea = viewWithMargin(_addObjectDistance);
    for (auto placement = placements.begin(); placement != placements.end(); ++placement) {
        if (!*placement)
            continue;
        StoredGroup group = takeGroup({placement, placements.end()});
        if (touches(group.bounds, addArea))
            create(group);
        else
            _stored.add(std::move(group));
    }

    // The listener is added last because `_streaming` is not set during the load. A camera move
    // caused by a new object would otherwise start a pass while the placements are still being
    // sorted.
    if (const auto camera = as<EventDispatcher>(sceneGraph()->camera())) {
        camera->addEventListener(kiv::CameraEvent::REPOSITIONED, this,
                                 &LoadObjectsBehavior::onCameraRepositioned);
        _camera = camera;
    }
}

void LoadObjectsBehavior::onCameraRepositioned() {
    // An object that is being created may move the camera. The next update catches up with that.
    if (_streaming)
        return;
    stream();

    // The view can jump again before the next update, as it does while a window is dragged to size.
    // Objects that were only queued would then meet their own copies in the physics world.
    for (const kiv::GameObjectRef& leaving : std::exchange(_leaving, {})) {
        if (const auto object = leaving.lock())
            sceneGraph()->removeObject(*object, true);
    }
}

void LoadObjectsBehavior::onObjectAdded(SceneGraphObjectEvent& event) {
    const GameObject* object = event.gameObject();
    // `reachOf` searches this list, which spares it a behaviour lookup on each object in each
    // pass.
    if (const auto platform = object ? object->getBehaviorByType<MovingPlatformBehavior>(false) : nullptr)
        _movingPlatforms.push_back(platform.get());
}

void LoadObjectsBehavior::onObjectRemoved(SceneGraphObjectEvent& event) {
    if (const GameObject* object = event.gameObject()) {
        leaveGroup(*object);
        std::erase_if(_movingPlatforms,
                      [&](const auto* platform) { return platform->gameObject() == object; });
    }
}

void LoadObjectsBehavior::stream() {
    _streaming = true;
    addOnScreenObjects();
    removeOffscreenObjects();
    _streaming = false;
}

void LoadObjectsBehavior::addOnScreenObjects() {
    _stored.takeTouching(viewWithMargin(_addObjectDistance),
                         [this](const StoredGroup& group) { create(group); });
}

void LoadObjectsBehavior::create(const StoredGroup& group) {
    // Until the group is in `_loadedGroups`, `onObjectRemoved` cannot strike out a lost member.
    // References that can expire are therefore held here, and raw pointers are taken only after
    // the last creation.
    std::vector<kiv::GameObjectRef> created;
    created.reserve(group.members.size());
    for (const GameObjectState& member : group.members)
        created.emplace_back(create(member));

    // A newcomer may have removed itself or an earlier member.
    Objects members;
    for (const kiv::GameObjectRef& reference : created) {
        if (const auto member = reference.lock())
            members.push_back(member.get());
    }
    // A single survivor is not recorded, and `storeIfFree` then treats it as an object without a
    // group.
    if (members.size() > 1)
        _loadedGroups.push_back(std::move(members));
}

std::shared_ptr<GameObject> LoadObjectsBehavior::create(const GameObjectState& object) {
    try {
        return sceneGraph()->createObject(requireObjectType(object.typeID), object.state, object.id);
    } catch (const Error& error) {
        // Objects stream in long after the level was read: say which file and which piece.
        throw Error(_objectsSource + (_objectsSource.empty() ? "" : ": ") +
                    kiv::placementName(object.id, object.typeID, object.state) + ": " + error.what());
    }
}

void LoadObjectsBehavior::removeOffscreenObjects() {
    _leaving.clear();
    const Rectangle keptArea = viewWithMargin(_removeObjectDistance);
    for (GameObject& object : sceneGraph()->objects()) {
        // The position is tested first because it is cheaper than the reach. Objects already
        // queued are skipped, since storing a group also queues members that this loop has yet to
        // visit, and they would be stored a second time.
        if (touches(boxAt(object.position()), keptArea) || sceneGraph()->objectWillBeRemoved(object))
            continue;
        const Rectangle reach = reachOf(object);
        if (touches(reach, keptArea))
            continue;

        if (object.hasAnyTag(GameObjectTags::PERSISTENT))
            storeIfFree(object, reach, keptArea);
        else
            remove(object);
    }
}

/// Stores an object that is out of range, unless its group still needs it.
void LoadObjectsBehavior::storeIfFree(GameObject& object, const Rectangle& reach, const Rectangle& keptArea) {
    const auto group = findGroup(object);
    if (group == _loadedGroups.end()) {
        store({&object}, reach);
        return;
    }

    const auto isInRange = [&](const GameObject* member) { return touches(reachOf(*member), keptArea); };
    if (std::ranges::none_of(*group, isInRange)) {
        // The group is taken off the list before its members are queued, so their later removal
        // events find no group to shrink. The rotation puts `object` first and keeps the cyclic
        // order: {a, b, c} becomes {b, c, a} for b. `object` itself is not yet queued, so the list
        // cannot become empty before `boundsOf`.
        Objects members = std::move(*group);
        _loadedGroups.erase(group);
        std::ranges::rotate(members, std::ranges::find(members, &object));
        std::erase_if(members, [this](auto* member) { return sceneGraph()->objectWillBeRemoved(*member); });
        store(members, boundsOf(members));
    } else if (!isTied(object, *group)) {
        leaveGroup(object);
        store({&object}, reach);
    }
}

void LoadObjectsBehavior::store(const Objects& members, const Rectangle& bounds) {
    StoredGroup group{bounds, {}};
    for (GameObject* member : members) {
        group.members.push_back({member->id(), member->typeID(), member->getState()});
        remove(*member);
    }
    _stored.add(std::move(group));
}

void LoadObjectsBehavior::remove(GameObject& object) {
    sceneGraph()->removeObject(object);
    // Remembered so that `onCameraRepositioned` can complete the removal at once if the view
    // jumps.
    _leaving.emplace_back(&object);
}

LoadObjectsBehavior::Groups::iterator LoadObjectsBehavior::findGroup(const GameObject& object) {
    return std::ranges::find_if(_loadedGroups,
                                [&](const Objects& group) { return std::ranges::count(group, &object) > 0; });
}

void LoadObjectsBehavior::leaveGroup(const GameObject& object) {
    const auto group = findGroup(object);
    if (group == _loadedGroups.end())
        return;
    std::erase(*group, &object);
    // A group of one has nothing left to hold together: when a pair loses one member, the other
    // counts as a lone object. Erasing invalidates iterators into `_loadedGroups`, so callers must
    // not use theirs after this call.
    if (group->size() < 2)
        _loadedGroups.erase(group);
}

bool LoadObjectsBehavior::isTied(const GameObject& object, const Objects& group) const {
    const Rectangle reach = reachOf(object);
    return std::ranges::any_of(group, [&](const GameObject* member) {
        // The tag is tested on `object` as well, so one tagged member ties the whole group.
        // Adjacency leaves `object` out, because it would count as its own neighbour.
        return member->hasAnyTag(_groupedObjectTag) ||
               (member != &object && areAdjacent(reach, reachOf(*member), _maxAdjacentObjectDistance));
    });
}

Rectangle LoadObjectsBehavior::reachOf(const GameObject& object) const {
    const Rectangle bounds = object.getBounds();
    const auto platform = std::ranges::find(_movingPlatforms, &object, &MovingPlatformBehavior::gameObject);
    if (platform == _movingPlatforms.end() || !(*platform)->active())
        return bounds;

    const Rectangle path = (*platform)->getWayPointBounds();
    // The path holds positions, so the box's offset from its position is added to the corner and
    // its size to the extent. A 20 by 10 box at (90, 190) with position (100, 200), on a path from
    // (100, 200) that is 300 wide and 0 high, reaches from (90, 190) over 320 by 10.
    const Point corner = bounds.topLeft() - object.position() + path.topLeft();
    return {corner.x, corner.y, bounds.width + path.width, bounds.height + path.height};
}

Rectangle LoadObjectsBehavior::viewWithMargin(double margin) const {
    // The view is read anew on each call, so the removal half of a pass sees any camera move that
    // the creation half has caused.
    return sceneGraph()->camera()->viewPort().inflated(margin, margin);
}

} // namespace tolva
