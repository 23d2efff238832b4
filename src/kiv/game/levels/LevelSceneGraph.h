#pragma once

#include "kiv/IDisposable.h"
#include "kiv/IInitializable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/graphics/IDrawable.h"
#include "kiv/game/levels/SceneGraphObjectNode.h"

#include <map>

namespace kiv {

class IBackground;
class ICamera;
class Level;
struct BackgroundSetup;
struct EffectSetup;
struct GameObjectSetup;

/// The scene of one level: its game objects and effects in order of depth, its camera, and the
/// backgrounds and foregrounds. Sends `SceneGraphObjectEvent`, `EffectEvent` and `GraphicsEvent`.
///
/// Removed objects are pooled by type and come back as others: keep a `SceneRef` to one, not the pointer
/// that a query gives. A disposed graph is empty and ignores removals.
class LevelSceneGraph final : public virtual EventDispatcher,
                              public virtual IDrawable,
                              public virtual IDisposable,
                              public virtual IUpdateable {
public:
    using Layers = std::vector<std::shared_ptr<IBackground>>;
    /// Positive when the first belongs after the second.
    using Comparison = std::function<int(const SceneGraphObjectBase&, const SceneGraphObjectBase&)>;

    /// As a depth argument: the depth that the object or its setup has.
    static constexpr int OWN_DEPTH = -1;

    explicit LevelSceneGraph(Level* level = nullptr) : _level(level) {}
    LevelSceneGraph(const LevelSceneGraph&) = delete;
    ~LevelSceneGraph() override;

    /// Null once the graph has been disposed.
    Level* level() const { return _level; }

    /// It belongs to the play view and outlives the level.
    const std::shared_ptr<DrawContext3D>& drawContext() const { return _drawContext; }
    void setDrawContext(std::shared_ptr<DrawContext3D> drawContext) { _drawContext = std::move(drawContext); }

    const std::shared_ptr<ICamera>& camera() const { return _camera; }
    /// The new camera takes over the old one's view. Starting and stopping them is up to the caller.
    void setCamera(std::shared_ptr<ICamera> camera);

    /// A pooled or new object, initialised and placed after all objects of the same depth.
    std::shared_ptr<GameObject> createObject(const std::shared_ptr<const GameObjectSetup>& setup,
                                             const Value& state = {}, std::optional<std::string> id = {},
                                             int depth = OWN_DEPTH);
    /// Places and initialises an object that was configured elsewhere.
    void addObject(std::shared_ptr<GameObject> object, const Value& state = {}, int depth = OWN_DEPTH);
    /// The object leaves after this or the next pass over the objects, unless `immediate` is set.
    /// It is an error when the object is not in the scene.
    void removeObject(GameObject& object, bool immediate = false);
    bool objectWillBeRemoved(const GameObject& object) const;

    /// A pooled or new effect. It leaves by itself when it has completed. Sets `position` in the state.
    std::shared_ptr<Effect> createEffect(const std::shared_ptr<const EffectSetup>& setup, double x = 0,
                                         double y = 0, Value state = {}, int depth = OWN_DEPTH);
    /// Places an effect without initialising it.
    void addEffect(std::shared_ptr<Effect> effect, int depth = OWN_DEPTH);
    void removeEffect(Effect& effect);

    // Queries scan the scene, and find game objects only. A tag query matches any bit of the mask.
    std::shared_ptr<GameObject> getObject(std::optional<std::string_view> id) const;
    std::shared_ptr<GameObject> getFirstObjectByType(std::string_view typeID) const;
    std::vector<std::shared_ptr<GameObject>> getObjectsByType(std::string_view typeID) const;
    std::shared_ptr<GameObject> getFirstObjectByTag(unsigned mask) const;
    std::vector<std::shared_ptr<GameObject>> getObjectsByTag(unsigned mask) const;

    /// `for (GameObject& object : sceneGraph->objects())` allocates nothing.
    GameObjectIterator objects() const { return GameObjectIterator(_nodes); }
    EffectIterator effects() const { return EffectIterator(_nodes); }
    void resetObjectIterator(GameObjectIterator& iterator) const { iterator.reset(_nodes); }

    const Layers& backgrounds() const { return _backgrounds; }
    std::shared_ptr<IBackground> createBackground(const BackgroundSetup& setup);
    void addBackground(std::shared_ptr<IBackground> background);
    void removeBackground(IBackground& background);

    const Layers& foregrounds() const { return _foregrounds; }
    std::shared_ptr<IBackground> createForeground(const BackgroundSetup& setup);
    void addForeground(std::shared_ptr<IBackground> foreground);
    void removeForeground(IBackground& foreground);

    /// Objects and effects, then queued removals, the camera, the backgrounds and the foregrounds.
    void update(double frameTime) override;
    /// Skips the objects that are out of the camera's view.
    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    /// Asks for a frame at once.
    void invalidate();

    /// A stable sort within each depth.
    void sortSceneObjects(const Comparison& compare);
    /// Disposes everything that waits in the pools.
    void garbageCollect();
    /// Removes every object, background and foreground at once.
    void clear();
    void dispose() override;

    /// Deinitialises those of the objects that can be.
    template <class Objects>
    static void deinitObjects(const Objects& objects) {
        for (const auto& object : objects) {
            if (const auto initializable = as<IInitializable>(object))
                initializable->deinitialize();
        }
    }

private:
    using Node = SceneGraphObjectNode;
    using NodeList = SceneGraphNodeList;
    /// The most recently removed first. Nodes point at their pool, so entries are never erased.
    using Pools = std::map<std::string, NodeList, std::less<>>;

    NodeList nodeFor(std::shared_ptr<GameObject> object);
    NodeList nodeFor(std::shared_ptr<Effect> effect);
    void addSceneObject(NodeList& single, int depth);
    void initObject(GameObject& object, const Value& state);

    void queueRemoval(SceneGraphObjectBase& object);
    bool isQueued(const SceneGraphObjectBase& object) const;
    void removeSceneObject(SceneGraphObjectBase& object);
    void takeNextRemovalStep(NodeList::iterator node);
    void removeAllSceneObjects();
    void updateSceneObjects(double frameTime);

    std::shared_ptr<IBackground> createLayer(const BackgroundSetup& setup);
    void addLayer(Layers& layers, std::shared_ptr<IBackground> layer);
    void release(Object& part);

    Level* _level;
    std::shared_ptr<DrawContext3D> _drawContext;
    std::shared_ptr<ICamera> _camera;
    Layers _backgrounds;
    Layers _foregrounds;

    NodeList _nodes;
    Pools _pooledObjects;
    Pools _pooledEffects;
    /// Effects without a type id wait here only to be disposed.
    NodeList _spentEffects;
    std::vector<std::shared_ptr<SceneGraphObjectBase>> _removalQueue;

    /// The node whose turn was last, or the end of the list before the first turn.
    NodeList::iterator _lastUpdated = _nodes.end();
    int _removalsUnderWay = 0;
    bool _disposed = false;
};

} // namespace kiv
