/*
 * Keeps the scene's nodes in one list sorted by depth and splices them between that list and the
 * pools, so a reused object brings its node along. Creation takes a pooled or new node, places it
 * and initialises its object, though an effect is initialised before it is placed. Removals asked
 * for during a frame wait in a queue that update empties after its walk over the nodes. A removal
 * advances through steps stored in the node, because the listeners it calls may re-enter the
 * graph. Drawing goes from backgrounds through nodes to foregrounds, and needs a camera.
 */
#include "kiv/game/levels/LevelSceneGraph.h"

#include "kiv/configuration/ConfigureIfGiven.h"
#include "kiv/game/backgrounds/BackgroundSetup.h"
#include "kiv/game/backgrounds/IBackground.h"
#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/effects/Effect.h"
#include "kiv/game/effects/EffectSetup.h"
#include "kiv/game/events/EffectEvent.h"
#include "kiv/game/events/GraphicsEvent.h"
#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/objects/GameObjectSetup.h"

#include <utility>

namespace kiv {
namespace {

using Layers = LevelSceneGraph::Layers;

constexpr const char* NOT_IN_SCENE = "Object not part of scene graph";

/// Counts a call for as long as it runs, however it ends.
class CallCounter {
public:
    explicit CallCounter(int& count) : _count(count) { ++_count; }
    CallCounter(const CallCounter&) = delete;
    ~CallCounter() { --_count; }

private:
    int& _count;
};

/// The pool's most recent node in a list of its own; an empty list when the pool has none.
SceneGraphNodeList takeFrom(SceneGraphNodeList& pool) {
    // Splicing moves the node itself, so its pool pointer and iterators to it stay valid. The
    // front is the latest because removal splices nodes in there.
    SceneGraphNodeList single;
    if (!pool.empty())
        single.splice(single.end(), pool, pool.begin());
    return single;
}

void disposeAll(SceneGraphNodeList& pool) {
    // The temporary list owns the node until dispose returns and then frees it. The pool is
    // checked afresh in each round, so it may change in between.
    while (!pool.empty())
        takeFrom(pool).front().object->dispose();
}

template <class Test>
std::shared_ptr<GameObject> findFirst(GameObjectIterator objects, Test matches) {
    for (GameObject& object : objects) {
        if (matches(object))
            return share(&object);
    }
    return nullptr;
}

// The result shares ownership, so a caller may remove the found objects at once while going
// through it, which a live iterator does not allow.
template <class Test>
std::vector<std::shared_ptr<GameObject>> findAll(GameObjectIterator objects, Test matches) {
    std::vector<std::shared_ptr<GameObject>> found;
    for (GameObject& object : objects) {
        if (matches(object))
            found.push_back(share(&object));
    }
    return found;
}

void removeLayer(Layers& layers, IBackground& layer) {
    // A layer that is not in this list is ignored, so removing it twice does no harm.
    if (std::ranges::find(layers, &layer, &Layers::value_type::get) == layers.end())
        return;
    // Keeps the layer alive to the end, even if deinitialize drops it from the list.
    const auto held = share(&layer);
    if (const auto initializable = as<IInitializable>(held))
        initializable->deinitialize();
    layer.setSceneGraph(nullptr);
    // It may come back in front of everything, as a foreground.
    layer.setHiddenRows({});
    std::erase(layers, held);
}

void updateLayers(const Layers& layers, double frameTime) {
    // An index and a shared copy are used because update may add or remove layers, which would
    // invalidate iterators and could destroy the layer in mid-call.
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const auto layer = layers[index];
        layer->update(frameTime);
    }
}

/// Tells each background what the ones in front of it cover. That holds while the scene has neither a
/// matrix nor a fade of its own.
void findHiddenRows(const Layers& backgrounds, const Matrix& matrix,
                    const OptionalColorTransform& colorTransform) {
    const bool keepsCover = matrix == Matrix{} && keepsOpacity(colorTransform);
    CoveredRows covered;
    // Runs from front to back, and a layer receives the rows before adding its own, so it does not
    // hide itself. With layers A, B, C the last, C, gets no rows, B gets those of C, and A those
    // of B and C. Without cover all get the empty set, which also clears what an earlier frame
    // left.
    for (auto layer = backgrounds.rbegin(); layer != backgrounds.rend(); ++layer) {
        (*layer)->setHiddenRows(covered);
        if (keepsCover && (*layer)->visible())
            (*layer)->addOpaqueRows(covered);
    }
}

void drawLayers(const Layers& layers, DrawContext3D& drawContext, const Matrix& matrix,
                const OptionalColorTransform& colorTransform) {
    for (const auto& layer : layers) {
        if (layer->visible())
            layer->draw(drawContext, matrix, colorTransform);
    }
}

} // namespace

LevelSceneGraph::~LevelSceneGraph() {
    dispose();
}

void LevelSceneGraph::setCamera(std::shared_ptr<ICamera> camera) {
    // A first camera keeps its own view. Null is accepted and leaves the scene without a camera,
    // so that draw shows nothing.
    if (camera && _camera) {
        camera->setLevelBounds(_camera->levelBounds());
        camera->setViewPort(_camera->viewPort());
        camera->setZoom(_camera->zoom());
    }
    if (camera)
        camera->setSceneGraph(share(this));
    _camera = std::move(camera);
}

std::shared_ptr<GameObject> LevelSceneGraph::createObject(const std::shared_ptr<const GameObjectSetup>& setup,
                                                          const Value& state, std::optional<std::string> id,
                                                          int depth) {
    if (!setup)
        throw Error("Object setup cannot be empty");

    // The first use of a type creates its empty pool here.
    NodeList single = takeFrom(_pooledObjects[setup->id]);
    if (single.empty()) {
        auto built = std::make_shared<GameObject>();
        // Configuring comes before nodeFor, which picks the pool by the object's type id.
        built->configure(setup);
        single = nodeFor(std::move(built));
    }
    // Taken now, because addSceneObject leaves the list empty.
    auto object = share(single.front().gameObject);
    // Replaces the id from a pooled object's former use, also when the new one is empty. It is set
    // before initObject, so listeners can already find the object by it.
    object->setID(std::move(id));
    addSceneObject(single, depth);
    initObject(*object, state);
    return object;
}

void LevelSceneGraph::addObject(std::shared_ptr<GameObject> object, const Value& state, int depth) {
    NodeList single = nodeFor(object);
    addSceneObject(single, depth);
    initObject(*object, state);
}

std::shared_ptr<Effect> LevelSceneGraph::createEffect(const std::shared_ptr<const EffectSetup>& setup,
                                                      double x, double y, Value state, int depth) {
    if (!setup)
        throw Error("Effect setup cannot be empty");

    // Held to the end, since the listeners called below may drop the last other reference to the
    // graph.
    const auto self = keepAlive();
    // An effect without an id has no pool to come from and is built anew.
    NodeList single = setup->id ? takeFrom(_pooledEffects[*setup->id]) : NodeList();
    if (single.empty()) {
        auto built = setup->type->create<Effect>();
        built->setTypeID(setup->id);
        configureIfGiven(*built, setup->configuration);
        single = nodeFor(std::move(built));
    }
    auto effect = share(single.front().effect);
    // A pooled effect may still carry the depth of its last use. The depth argument, when not
    // negative, overrides this in addSceneObject.
    effect->setDepth(setup->depth);
    // Set ahead of addSceneObject, so that listeners and initialize can already reach the graph. A
    // removal they ask for is queued and carried out after the effect has been placed.
    effect->_sceneGraph = this;

    // A null state becomes a map that can take the position. A position given by the caller is
    // overwritten.
    if (state.isNull())
        state = ValueMap{};
    state.set("position", ValueMap{{"x", x}, {"y", y}});
    dispatchEvent(EffectEvent(EffectEvent::EFFECT_INITIALIZING, effect.get(), state));
    effect->initialize(state);
    addSceneObject(single, depth);
    return effect;
}

void LevelSceneGraph::addEffect(std::shared_ptr<Effect> effect, int depth) {
    NodeList single = nodeFor(std::move(effect));
    addSceneObject(single, depth);
}

SceneGraphNodeList LevelSceneGraph::nodeFor(std::shared_ptr<GameObject> object) {
    // A std::map keeps its entries in place as others are inserted, so the pool's address stays
    // good for the life of the node.
    return {{.object = object, .gameObject = object.get(), .pool = &_pooledObjects[object->typeID()]}};
}

SceneGraphNodeList LevelSceneGraph::nodeFor(std::shared_ptr<Effect> effect) {
    NodeList& pool = effect->typeID() ? _pooledEffects[*effect->typeID()] : _spentEffects;
    return {{.object = effect, .effect = effect.get(), .pool = &pool}};
}

void LevelSceneGraph::addSceneObject(NodeList& single, int depth) {
    SceneGraphObjectBase& object = *single.front().object;
    object._sceneGraph = this;
    // Zero is a real depth; a negative one keeps what the object has.
    if (depth >= 0)
        object.setDepth(depth);

    // The strict comparison puts equals in order of arrival: with depths 1, 3, 3, 5 a new 3 goes
    // before the 5. When nothing is in front, the node goes to the end.
    const auto firstInFront =
        std::ranges::find_if(_nodes, [&](const Node& node) { return node.object->depth() > object.depth(); });
    _nodes.splice(firstInFront, single);

    // The room is made now so that a frame which only removes things allocates nothing.
    if (_removalQueue.capacity() < _nodes.size())
        _removalQueue.reserve(2 * _nodes.size());
}

void LevelSceneGraph::initObject(GameObject& object, const Value& state) {
    const auto self = keepAlive();
    // Initialising or the first event may remove the object again, and then the remaining events
    // are not sent. The graph's listeners hear of an arrival before the object's own; on removal
    // the order is reversed.
    const GameObjectRef stillHere = &object;
    object.initialize(state);
    if (stillHere)
        dispatchEvent(SceneGraphObjectEvent(SceneGraphObjectEvent::OBJECT_ADDED, &object));
    if (stillHere)
        object.dispatchEvent(SceneGraphObjectEvent(SceneGraphObjectEvent::ADDED_TO_SCENE_GRAPH, &object));
}

void LevelSceneGraph::removeObject(GameObject& object, bool immediate) {
    if (object.sceneGraph() != this) {
        // Objects that leave together may take each other along, in any order.
        if (_disposed || _removalsUnderWay > 0)
            return;
        throw Error(NOT_IN_SCENE);
    }
    if (immediate)
        removeSceneObject(object);
    else
        queueRemoval(object);
}

bool LevelSceneGraph::objectWillBeRemoved(const GameObject& object) const {
    // An immediate removal does not pass through the queue and so does not show here.
    return isQueued(object);
}

void LevelSceneGraph::removeEffect(Effect& effect) {
    // Unlike removeObject, this ignores an effect that is not in this scene, and it has no
    // immediate form.
    if (effect.sceneGraph() == this)
        queueRemoval(effect);
}

void LevelSceneGraph::queueRemoval(SceneGraphObjectBase& object) {
    // One entry per object is enough, as a removal clears the object's entries.
    if (!isQueued(object))
        _removalQueue.push_back(share(&object));
}

bool LevelSceneGraph::isQueued(const SceneGraphObjectBase& object) const {
    return std::ranges::any_of(_removalQueue, [&](const auto& queued) { return queued.get() == &object; });
}

void LevelSceneGraph::removeSceneObject(SceneGraphObjectBase& object) {
    const auto self = keepAlive();
    const auto held = share(&object);
    const auto node = std::ranges::find(_nodes, held, &Node::object);
    if (node == _nodes.end()) {
        // The stale entry goes before the throw, or update would meet it at the front of the queue
        // again in the next frame.
        std::erase(_removalQueue, held);
        throw Error(NOT_IN_SCENE);
    }

    // A listener may remove the object again, or dispose the whole scene. That inner call then takes the
    // remaining steps, so that each is taken exactly once.
    const CallCounter counter(_removalsUnderWay);
    // The generation tells one stay in the scene from the next, so the loop ends when the object
    // has left, even if an inner call finished the job and the object is already back. The check
    // reads the object, which is held here, and not the node, which may have been freed.
    const unsigned life = object.generation();
    while (object.generation() == life)
        takeNextRemovalStep(node);
}

void LevelSceneGraph::takeNextRemovalStep(NodeList::iterator node) {
    SceneGraphObjectBase& object = *node->object;
    switch (node->removal) {
    case Node::Removal::TellObject:
        // The next step is stored before the call out. If a listener removes the object again
        // here, the inner call tells the graph, deinitialises and pools, and the outer loop then
        // finds a new generation and stops.
        node->removal = Node::Removal::TellGraph;
        object.dispatchEvent(SceneGraphObjectEvent(SceneGraphObjectEvent::REMOVED_FROM_SCENE_GRAPH, &object));
        break;
    case Node::Removal::TellGraph:
        node->removal = Node::Removal::Deinitialize;
        dispatchEvent(SceneGraphObjectEvent(SceneGraphObjectEvent::OBJECT_REMOVED, &object));
        break;
    case Node::Removal::Deinitialize:
        node->removal = Node::Removal::Pool;
        object.deinitialize();
        break;
    case Node::Removal::Pool:
        // Readies the node for its next stay in the scene.
        node->removal = Node::Removal::TellObject;
        object.leaveScene();
        // An object removed at once may also be queued. A leftover entry would make update remove
        // it a second time.
        std::erase(_removalQueue, node->object);
        // Steps the walk back so that it does not follow the node into the pool. With A, B, C and
        // B removed in its own turn, the mark moves to A and C is next. If A is removed, the mark
        // becomes the end, from which the walk starts at the new first node, B.
        if (node == _lastUpdated)
            _lastUpdated = node == _nodes.begin() ? _nodes.end() : std::prev(node);
        node->pool->splice(node->pool->begin(), _nodes, node);
        break;
    }
}

void LevelSceneGraph::removeAllSceneObjects() {
    // The front is read anew in each round, since listeners may remove other objects or add some,
    // which then go too.
    while (!_nodes.empty())
        removeSceneObject(*_nodes.front().object);
    _removalQueue.clear();
}

std::shared_ptr<GameObject> LevelSceneGraph::getObject(std::optional<std::string_view> id) const {
    // A missing id finds nothing, rather than the first object without one.
    return id ? findFirst(objects(), [&](const GameObject& object) { return object.id() == *id; }) : nullptr;
}

std::shared_ptr<GameObject> LevelSceneGraph::getFirstObjectByType(std::string_view typeID) const {
    return findFirst(objects(), [&](const GameObject& object) { return object.typeID() == typeID; });
}

std::vector<std::shared_ptr<GameObject>> LevelSceneGraph::getObjectsByType(std::string_view typeID) const {
    return findAll(objects(), [&](const GameObject& object) { return object.typeID() == typeID; });
}

std::shared_ptr<GameObject> LevelSceneGraph::getFirstObjectByTag(unsigned mask) const {
    return findFirst(objects(), [&](const GameObject& object) { return object.hasAnyTag(mask); });
}

std::vector<std::shared_ptr<GameObject>> LevelSceneGraph::getObjectsByTag(unsigned mask) const {
    return findAll(objects(), [&](const GameObject& object) { return object.hasAnyTag(mask); });
}

std::shared_ptr<IBackground> LevelSceneGraph::createBackground(const BackgroundSetup& setup) {
    auto background = createLayer(setup);
    addBackground(background);
    return background;
}

void LevelSceneGraph::addBackground(std::shared_ptr<IBackground> background) {
    addLayer(_backgrounds, std::move(background));
}

void LevelSceneGraph::removeBackground(IBackground& background) {
    removeLayer(_backgrounds, background);
}

std::shared_ptr<IBackground> LevelSceneGraph::createForeground(const BackgroundSetup& setup) {
    auto foreground = createLayer(setup);
    addForeground(foreground);
    return foreground;
}

void LevelSceneGraph::addForeground(std::shared_ptr<IBackground> foreground) {
    addLayer(_foregrounds, std::move(foreground));
}

void LevelSceneGraph::removeForeground(IBackground& foreground) {
    removeLayer(_foregrounds, foreground);
}

std::shared_ptr<IBackground> LevelSceneGraph::createLayer(const BackgroundSetup& setup) {
    auto layer = setup.type->create<IBackground>();
    // Set before configuring, so that the configuration can already reach the graph. addLayer sets
    // it again for layers built elsewhere.
    layer->setSceneGraph(this);
    configureIfGiven(*layer, setup.configuration);
    return layer;
}

void LevelSceneGraph::addLayer(Layers& layers, std::shared_ptr<IBackground> layer) {
    layer->setSceneGraph(this);
    // Listed before it is initialised, so the layer finds itself in the scene. Later layers are
    // drawn over earlier ones.
    layers.push_back(layer);
    if (const auto initializable = as<IInitializable>(layer))
        initializable->initialize();
}

void LevelSceneGraph::update(double frameTime) {
    const auto self = keepAlive();
    updateSceneObjects(frameTime);
    // Each removal takes its own entry out, so the loop advances. Removals queued by listeners
    // meanwhile are handled in the same frame.
    while (!_removalQueue.empty())
        removeSceneObject(*_removalQueue.front());

    // The local copy keeps the camera alive if its update replaces it. It runs after the objects
    // and so sees where they are in this frame.
    if (const auto camera = _camera)
        camera->update(frameTime);
    updateLayers(_backgrounds, frameTime);
    updateLayers(_foregrounds, frameTime);
}

void LevelSceneGraph::updateSceneObjects(double frameTime) {
    // The end of the list stands for no turn yet, so the walk begins at the front.
    const auto nextNode = [this] {
        return _lastUpdated == _nodes.end() ? _nodes.begin() : std::next(_lastUpdated);
    };

    _lastUpdated = _nodes.end();
    // The next node is looked up after the update, so the list may change during it. An object
    // placed behind the current node in the list gets its first update in this pass, one placed
    // before it waits for the next.
    while ((_lastUpdated = nextNode()) != _nodes.end()) {
        // Both are copied from the node first, because the object may remove itself at once and
        // its node may then be reused or freed.
        const auto object = _lastUpdated->object;
        Effect* effect = _lastUpdated->effect;
        object->update(frameTime);
        if (effect && effect->completed())
            removeEffect(*effect);
    }
}

void LevelSceneGraph::draw(DrawContext3D& drawContext, const Matrix& parentMatrix,
                           const OptionalColorTransform& parentColorTransform) {
    // Without a view there is nothing to test objects against, and the layers are not drawn
    // either.
    if (!_camera)
        return;

    findHiddenRows(_backgrounds, parentMatrix, parentColorTransform);
    drawLayers(_backgrounds, drawContext, parentMatrix, parentColorTransform);
    const Rectangle viewPort = _camera->viewPort();
    for (const Node& node : _nodes) {
        if (node.object->visible() && node.object->getBounds().intersects(viewPort))
            node.object->draw(drawContext, parentMatrix, parentColorTransform);
    }
    drawLayers(_foregrounds, drawContext, parentMatrix, parentColorTransform);
}

void LevelSceneGraph::invalidate() {
    dispatchEvent(GraphicsEvent(GraphicsEvent::INVALIDATED));
}

void LevelSceneGraph::sortSceneObjects(const Comparison& compare) {
    // An insertion sort by splicing, which allocates nothing and keeps iterators valid. At one
    // depth, ranks 2, 3, 1 become 1, 2, 3: the 3 stays, then the 1 passes both. Nearly sorted
    // scenes cost little more than one pass.
    for (auto next = _nodes.begin(); next != _nodes.end();) {
        const auto node = next++;
        // False at another depth, which confines the node to its own, and for equals, which keeps
        // their order.
        const auto belongsAfterNode = [&](const Node& other) {
            return other.object->depth() == node->object->depth() &&
                   compare(*other.object, *node->object) > 0;
        };
        auto place = node;
        while (place != _nodes.begin() && belongsAfterNode(*std::prev(place)))
            --place;
        _nodes.splice(place, _nodes, node);
    }
}

void LevelSceneGraph::garbageCollect() {
    for (Pools* pools : {&_pooledObjects, &_pooledEffects}) {
        for (auto& [typeID, pool] : *pools)
            disposeAll(pool);
    }
    disposeAll(_spentEffects);
}

void LevelSceneGraph::clear() {
    // The camera, the level and the pools stay, so the graph can be filled again.
    const auto self = keepAlive();
    removeAllSceneObjects();
    for (Layers* layers : {&_backgrounds, &_foregrounds}) {
        while (!layers->empty())
            removeLayer(*layers, *layers->front());
    }
}

void LevelSceneGraph::dispose() {
    // Set first, so that a nested call or the destructor does not repeat the work, and
    // removeObject ignores objects that have already gone.
    if (std::exchange(_disposed, true))
        return;
    const auto self = keepAlive();
    // Removal moves the nodes into the pools, which garbageCollect then empties.
    removeAllSceneObjects();
    garbageCollect();

    // The layers may still ask for the camera as they stop.
    if (const auto camera = _camera)
        release(*camera);
    for (Layers* layers : {&_backgrounds, &_foregrounds}) {
        // The member list is emptied before the layers are released, so what they call finds no
        // layers, while the loop owns the old list.
        for (const auto& layer : std::exchange(*layers, {})) {
            release(*layer);
            layer->setSceneGraph(nullptr);
        }
    }
    _camera.reset();
    // Cleared last, since release still takes listeners off the level.
    _level = nullptr;
}

void LevelSceneGraph::release(Object& part) {
    // A part that can be disposed is not deinitialised separately.
    if (auto* disposable = as<IDisposable>(&part))
        disposable->dispose();
    else if (auto* initializable = as<IInitializable>(&part))
        initializable->deinitialize();

    // Someone else may keep the part alive, and the draw context goes on to the next level.
    const std::initializer_list<EventDispatcher*> sources = {this, _level, _drawContext.get(),
                                                             as<EventDispatcher>(_camera.get())};
    // The level, the draw context and the camera may be missing, and a camera need not be a
    // dispatcher.
    for (EventDispatcher* source : sources) {
        if (source)
            source->removeEventListeners(&part);
    }
}

} // namespace kiv
