/*
 * Runs a level by driving its behaviours and its scene graph through setup, start, update and
 * teardown. Configuring creates the behaviours and camera, and initializing switches them on,
 * using saved state where there is some. Methods that call out to behaviours, listeners or the
 * scene hold a reference to the level first, since such a call may release its last owner.
 */
#include "kiv/game/levels/Level.h"

#include "kiv/configuration/ConfigureIfGiven.h"
#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/TimeEvent.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"

#include <utility>

namespace kiv {
namespace {

/// `untouched` says that nothing has switched the behaviour since the pass began.
void restoreBehavior(IBehavior& behavior, const Value& entry, bool untouched) {
    if (entry.isNull()) {
        if (untouched && !behavior.active())
            behavior.activate();
        return;
    }

    const bool wanted = entry.get("active", false);
    // A behaviour already in the wanted state, or switched by another, is not switched here; it
    // still gets its saved state below.
    const bool switches = untouched && wanted != behavior.active();
    if (switches && wanted) {
        behavior.activate(entry);
        return;
    }
    // State is restored before switching off, so a behaviour that is to stop receives it while
    // still active.
    BehaviorList::restoreState(behavior, entry);
    if (switches)
        behavior.deactivate();
}

} // namespace

Level::Level() : _sceneGraph(std::make_shared<LevelSceneGraph>(this)) {}

Level::~Level() {
    dispose();
}

// Behaviours from an earlier setup are dropped, but a setup without a camera leaves the present
// one in place.
void Level::configure(const LevelSetup& setup) {
    _id = setup.id;
    _behaviors.clear();
    for (const BehaviorSetup& behavior : setup.behaviors)
        _behaviors.add(behavior.type->create<LevelBehaviorBase>(behavior.id, this), behavior.configuration);

    if (!setup.camera)
        return;
    const auto camera = setup.camera->type->create<ICamera>();
    _sceneGraph->setCamera(camera);
    configureIfGiven(*camera, setup.camera->configuration);
}

void Level::initialize(const Value& state) {
    const auto self = keepAlive();
    // An empty `behaviors` map starts them all, while a state without that key starts none.
    if (!state["behaviors"].isNull())
        restoreBehaviors(state);
    if (const auto camera = as<IInitializable>(_sceneGraph->camera()))
        camera->initialize();
}

void Level::deinitialize() {
    const auto self = keepAlive();
    if (const auto camera = as<IInitializable>(_sceneGraph->camera()))
        camera->deinitialize();
    _behaviors.deactivateAll();
}

void Level::dispose() {
    // Makes repeated and nested calls harmless, including the one from the destructor after an
    // explicit dispose.
    if (std::exchange(_disposed, true))
        return;
    const auto self = keepAlive();
    _sceneGraph->dispose();
    _behaviors.forEach([](IBehavior& behavior, std::size_t) {
        if (behavior.active())
            behavior.deactivate();
        dynamic_cast<IDisposable&>(behavior).dispose();
    });
    _behaviors.clear();
}

void Level::update(double frameTime) {
    if (_disposed)
        return;
    const auto self = keepAlive();
    // Listeners here still see the old clock: at 1.00 s with a step of 0.02, they read 1.00 and
    // the behaviours read 1.02.
    dispatchEvent(TimeEvent(TimeEvent::UPDATING, frameTime));
    _elapsedTime.totalSeconds += frameTime;
    _behaviors.update(frameTime);
    _sceneGraph->update(frameTime);
    if (!_disposed)
        dispatchEvent(TimeEvent(TimeEvent::UPDATE, frameTime));
}

Value Level::getState() const {
    return ValueMap{{"behaviors", _behaviors.getState()}};
}

void Level::restoreBehaviors(const Value& state) {
    const auto self = keepAlive();
    // Snapshot taken before the pass. If restoring the first behaviour activates the second, the
    // second no longer matches its snapshot and keeps that activation.
    std::vector<bool> wasActive;
    for (const auto& behavior : behaviors())
        wasActive.push_back(behavior->active());

    const Value entries = state["behaviors"];
    _behaviors.forEach([&](IBehavior& behavior, std::size_t index) {
        restoreBehavior(behavior, entries[behavior.id()], behavior.active() == wasActive[index]);
    });
}

} // namespace kiv
