/*
 * Runs a scene object through its lives: `configure` builds graphics and behaviours from a setup,
 * `initialize` starts them in a scene graph, and `deinitialize` stops them so that `initialize`
 * can run again. `dispose` takes the whole build apart. Behaviours can change the object or take
 * it out of the scene in the middle of a call, so the loops and the order of steps allow for that.
 * State travels as one map in which graphics and behaviours are found by id.
 */
#include "kiv/game/objects/GameObject.h"

#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObjectSetup.h"
#include "kiv/game/objects/SceneGraphUtility.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "kiv/serialization/ObjectSerializationUtility.h"

#include <utility>

namespace kiv {
namespace {

/// Holds each graphic for its call, and survives a list that changes meanwhile.
template <class Visit>
void forEachGraphic(const std::vector<std::shared_ptr<IGraphic>>& graphics, Visit visit) {
    for (std::size_t index = 0; index < graphics.size(); ++index) {
        const auto graphic = graphics[index];
        visit(*graphic);
    }
}

void checkGraphicIndex(int index, int highest) {
    if (index < 0 || index > highest)
        throw Error("Graphic index out of range: " + std::to_string(index));
}

} // namespace

// Graphics are shared and can outlive the object, so none may keep it as a parent.
GameObject::~GameObject() {
    for (const auto& graphic : _graphics)
        graphic->setParent(nullptr);
}

// The result is a reference, so the empty case needs a string that outlives the call.
const std::string& GameObject::typeID() const {
    static const std::string none;
    return _setup ? _setup->id : none;
}

void GameObject::configure(std::shared_ptr<const GameObjectSetup> setup) {
    // The setup is kept because `startsActive` and `getGraphicSetup` look things up in it later.
    _setup = std::move(setup);
    setDepth(_setup->depth);
    _tagsMask = _setup->tagsMask;

    for (const GraphicSetup& graphicSetup : _setup->graphics) {
        auto graphic = SceneGraphUtility::createGraphic(graphicSetup);
        graphic->setID(graphicSetup.id);
        addGraphic(std::move(graphic));
    }

    _behaviors.clear();
    for (const BehaviorSetup& behavior : _setup->behaviors)
        _behaviors.add(behavior.type->create<GameObjectBehaviorBase>(behavior.id, this),
                       behavior.configuration);
}

void GameObject::initialize(const Value& state) {
    // Checked before anything changes, because the graphics take their draw context from the scene
    // graph below.
    if (!sceneGraph())
        throw Error("Object not part of scene graph");

    SceneGraphObjectBase::initialize(state);
    forEachGraphic(_graphics, [&](IGraphic& graphic) {
        graphic.setDrawContext(sceneGraph()->drawContext());
        graphic.initialize(state["graphics"][graphic.id()]);
    });
    // The tint of an earlier life goes before the behaviours start, so a tint that a behaviour
    // sets while it activates stays.
    _colorTransform.reset();
    restoreBehaviors(state);
}

void GameObject::deinitialize() {
    _behaviors.deactivateAllInReverse();
    // The size is read again in each round, which keeps the index inside the list if a graphic's
    // shutdown shortens it.
    for (std::size_t count = _graphics.size(); count > 0 && count <= _graphics.size(); --count) {
        const auto graphic = _graphics[count - 1];
        graphic->deinitialize();
    }
}

void GameObject::dispose() {
    // Behaviours go first, while the graphics and the setup are still there for them to use.
    _behaviors.forEach(
        [](IBehavior& behavior, std::size_t) { dynamic_cast<IDisposable&>(behavior).dispose(); });
    _behaviors.clear();
    // The list is emptied before the first graphic is disposed, so calls that reach back into this
    // object cannot disturb the loop.
    for (const auto& graphic : std::exchange(_graphics, {})) {
        graphic->dispose();
        graphic->setParent(nullptr);
    }
    _setup.reset();
    _colorTransform.reset();
    SceneGraphObjectBase::dispose();
}

void GameObject::update(double frameTime) {
    // Leaving the scene raises the generation, say from 4 to 5. Comparing it also notices an
    // object that was removed and has already entered a scene again, which a test of
    // `sceneGraph()` for null would miss.
    const unsigned life = generation();
    _behaviors.update(frameTime);
    // A behaviour may have had the object removed at once.
    if (generation() == life)
        forEachGraphic(_graphics, [&](IGraphic& graphic) { graphic.update(frameTime); });
}

void GameObject::draw(DrawContext3D& drawContext, const Matrix& parentMatrix,
                      const OptionalColorTransform& parentColorTransform) {
    const Matrix world = worldTransform(parentMatrix);
    const auto tint = SceneGraphUtility::getConcatenatedColorTransform(parentColorTransform, _colorTransform);
    for (const auto& graphic : _graphics) {
        if (graphic->visible())
            graphic->draw(drawContext, world, tint);
    }
}

Rectangle GameObject::getBounds(const Matrix& matrix) const {
    return boundsOfParts(_graphics, matrix, [](const IGraphic& graphic, const Matrix& world) {
        return graphic.getBounds(world);
    });
}

Value GameObject::getState() const {
    ValueMap graphicStates;
    for (const auto& graphic : _graphics)
        graphicStates.set(graphic->id(), graphic->getState());

    Value state = SceneGraphObjectBase::getState();
    state.set("graphics", std::move(graphicStates));
    state.set("behaviors", _behaviors.getState());
    if (_colorTransform && !_colorTransform->isNeutral())
        state.set("colorTransform", ObjectSerializationUtility::serializeColorTransform(_colorTransform));
    return state;
}

void GameObject::restoreState(const Value& state) {
    SceneGraphObjectBase::restoreState(state);
    // A graphic without an entry keeps its present state, whereas the tint below is replaced in
    // every case.
    forEachGraphic(_graphics, [&](IGraphic& graphic) {
        if (const Value& entry = state["graphics"][graphic.id()]; !entry.isNull())
            graphic.restoreState(entry);
    });
    _colorTransform = ObjectSerializationUtility::deserializeColorTransform(state["colorTransform"]);
    restoreBehaviors(state);
}

void GameObject::restoreBehaviors(const Value& state) {
    // Activating or stopping a behaviour can drop the last outside reference to this object, so it
    // holds itself until the loop ends.
    const auto self = keepAlive();
    const Value entries = state["behaviors"];
    _behaviors.deactivateAll();
    _behaviors.forEach([&](IBehavior& behavior, std::size_t) {
        const Value entry = entries[behavior.id()];
        // The entry outranks the setup: a `wind` that the setup marks active stays stopped if its
        // entry has `active` false, and starts if there is no entry.
        if (!entry.get("active", startsActive(behavior.id())))
            return;
        // A behaviour that is active here in spite of the stop above, for instance because another
        // one started it, is not activated a second time and only takes over its entry.
        if (!behavior.active())
            behavior.activate(entry);
        else if (!entry.isNull())
            BehaviorList::restoreState(behavior, entry);
    });
}

// Reads the setup without a null test, so `configure` must have run. An id that the setup does not
// list counts as inactive.
bool GameObject::startsActive(const std::string& behaviorID) const {
    const auto setup = std::ranges::find(_setup->behaviors, behaviorID, &BehaviorSetup::id);
    return setup != _setup->behaviors.end() && setup->active;
}

std::shared_ptr<IGraphic> GameObject::getGraphicByID(std::string_view id) const {
    const auto found = std::ranges::find(_graphics, id, &IGraphic::id);
    return found != _graphics.end() ? *found : nullptr;
}

const GraphicSetup* GameObject::getGraphicSetup(std::string_view id) const {
    if (!_setup)
        return nullptr;
    const auto found = std::ranges::find(_setup->graphics, id, &GraphicSetup::id);
    return found != _setup->graphics.end() ? &*found : nullptr;
}

// Compares addresses and not ids, so two graphics with the same id are told apart.
int GameObject::getGraphicDepth(const IGraphic& graphic) const {
    const auto found = std::ranges::find(_graphics, &graphic, &std::shared_ptr<IGraphic>::get);
    return found != _graphics.end() ? static_cast<int>(found - _graphics.begin()) : -1;
}

void GameObject::setGraphicDepth(IGraphic& graphic, int index) {
    if (getGraphicDepth(graphic) == index)
        return;
    // With three graphics, one of them can go to 0 to 2, since two remain once it is taken out,
    // while a graphic new to the list can go to 0 to 3. Checking before the removal leaves the
    // list untouched when the index is bad.
    checkGraphicIndex(index, graphicCount() - (getGraphicDepth(graphic) < 0 ? 0 : 1));
    // The list may hold the only reference, and the removal would then destroy the graphic before
    // it is added again.
    auto held = share(&graphic);
    removeGraphic(graphic);
    addGraphic(std::move(held), index);
}

void GameObject::addGraphic(std::shared_ptr<IGraphic> graphic, int index) {
    if (index < 0)
        index = graphicCount();
    // A bad index throws before the graphic gets a new parent or the list changes.
    checkGraphicIndex(index, graphicCount());
    graphic->setParent(this);
    _graphics.insert(_graphics.begin() + index, std::move(graphic));
}

void GameObject::removeGraphic(IGraphic& graphic) {
    // The parent is cleared first, because the erase below may destroy the graphic.
    graphic.setParent(nullptr);
    if (const int index = getGraphicDepth(graphic); index >= 0)
        _graphics.erase(_graphics.begin() + index);
}

} // namespace kiv
