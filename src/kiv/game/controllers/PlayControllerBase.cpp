/*
 * Runs one level inside a play view. `initialize` only stores the level's data and waits for the
 * view's `INIT`; `onViewInitialized` then loads the level into the shared model, hooks the frame,
 * pause and scene listeners, and draws a first picture. From there `onViewEnterFrame` updates and
 * draws. Loading or updating may tear the controller down in the middle of a call, so methods work
 * on a local copy of the model and test the field again afterwards. Both teardown paths end in
 * `detach`.
 */
#include "kiv/game/controllers/PlayControllerBase.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/GraphicsEvent.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/levels/behaviors/input/ILevelInputBehavior.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/game/models/ILevelSetupModel.h"
#include "kiv/game/models/events/PauseEvent.h"
#include "kiv/game/views/PlayViewBase.h"
#include "kiv/mvc/ModelManager.h"

#include <utility>

namespace kiv {

void PlayControllerBase::initialize(const Value& state) {
    const auto levelID = state.find<std::string>("levelID");
    if (!levelID)
        throw Error("Level ID not set");
    _playView = as<PlayViewBase>(view());
    if (!_playView)
        throw Error("Not a play view: " + id());

    // `onViewInitialized` reads both fields and may be called from within the base call below, so
    // they are set first.
    _levelID = *levelID;
    _levelState = state["levelState"];
    // A view with a ready draw context says so while it is being initialised.
    _playView->addEventListener(Event::INIT, this, &PlayControllerBase::onViewInitialized);
    Controller::initialize(state);
}

void PlayControllerBase::deinitialize() {
    if (const auto model = _levelModel; model && model->currentLevel()) {
        // What follows, such as a fade, shows the level's last frame.
        keepLastFrame();
        // `detach` covers only the model and the view, so the scene's listener goes here, while
        // the level can still be reached.
        model->currentLevel()->sceneGraph()->removeEventListeners(this);
        model->unloadLevel();
    }
    detach();
    Controller::deinitialize();
}

void PlayControllerBase::dispose() {
    detach();
    Controller::dispose();
}

void PlayControllerBase::detach() {
    // The field is null before the listeners go, so a second call, as when `dispose` follows
    // `deinitialize`, finds nothing to do.
    if (const auto model = std::exchange(_levelModel, nullptr))
        model->removeEventListeners(this);
    if (const auto view = std::exchange(_playView, nullptr))
        view->removeEventListeners(this);
    _inputBehavior.reset();
}

void PlayControllerBase::onViewInitialized() {
    _playView->removeEventListener(Event::INIT, this, &PlayControllerBase::onViewInitialized);
    const auto setup = ModelManager::getModel<ILevelSetupModel>()->getLevel(_levelID);
    if (!setup)
        throw Error("Level not found: " + _levelID);

    const auto model = _levelModel = ModelManager::getModel<ILevelModel>();
    // The saved state is handed over once, and an empty one stays behind.
    model->loadLevel(*setup, _playView->drawContext(), std::exchange(_levelState, {}));
    if (_levelModel)
        model->update();
    // The update may have cleared the field as well; going on would hook listeners for a
    // controller that is already detached.
    if (!_levelModel)
        return;

    // A level that loads paused gets its frame listener from `onLevelResumed` instead.
    if (!model->paused())
        _playView->addEventListener(Event::ENTER_FRAME, this, &PlayControllerBase::onViewEnterFrame);
    model->addEventListener(PauseEvent::PAUSED, this, &PlayControllerBase::onLevelPaused);
    model->addEventListener(PauseEvent::RESUMED, this, &PlayControllerBase::onLevelResumed);

    LevelSceneGraph& scene = *model->currentLevel()->sceneGraph();
    // The camera is updated before the first draw, which takes its view transform from it.
    scene.camera()->update(model->frameTime());
    scene.addEventListener(GraphicsEvent::INVALIDATED, this, &PlayControllerBase::onSceneInvalidated);
    startInput();
    draw();
}

void PlayControllerBase::startInput() {
    // The level may lack such a behavior; then the weak pointer stays empty and nothing is
    // monitored.
    const auto input = _levelModel->currentLevel()->getBehaviorByType<ILevelInputBehavior>(false);
    _inputBehavior = input;
    // The parent holds every view of the scene, so the pointer counts over all of them.
    if (input && input->active())
        input->startMonitoring(*_playView->parent());
}

void PlayControllerBase::onViewEnterFrame() {
    if (const auto model = _levelModel)
        model->update();
    // Asked after the update, which may have ended play. If it tore the controller down,
    // `drawLevel` finds no model and returns.
    drawLevel(!leavesAfterThisFrame());
}

void PlayControllerBase::onLevelPaused() {
    if (_playView)
        _playView->removeEventListener(Event::ENTER_FRAME, this, &PlayControllerBase::onViewEnterFrame);
    keepLastFrame();
}

void PlayControllerBase::onLevelResumed() {
    if (_playView)
        _playView->addEventListener(Event::ENTER_FRAME, this, &PlayControllerBase::onViewEnterFrame);
}

void PlayControllerBase::draw() {
    drawLevel(false);
}

void PlayControllerBase::drawLevel(bool eachFrame) {
    const auto level = _levelModel ? _levelModel->currentLevel() : nullptr;
    const auto drawContext = _playView ? _playView->drawContext() : nullptr;
    if (!level || !drawContext)
        return;

    // Only a level that is drawn again in the next frame may be drawn straight onto the screen, where its
    // picture shows for that frame only.
    if (eachFrame && !_levelModel->paused())
        drawContext->drawNextFrameOnScreen();
    LevelSceneGraph& scene = *level->sceneGraph();
    drawContext->beginDraw(viewTransformOf(*scene.camera()));
    scene.draw(*drawContext);
    drawContext->endDraw();
}

void PlayControllerBase::keepLastFrame() {
    const auto drawContext = _playView ? _playView->drawContext() : nullptr;
    if (drawContext && drawContext->showsOnScreen())
        draw();
}

// The rounding comes before the zoom. With a view port at x 10.4 and a zoom of 2, the shift is
// -10, so world x 15 lands on pixel 10.
Matrix PlayControllerBase::viewTransformOf(const ICamera& camera) {
    const Rectangle& viewPort = camera.viewPort();
    return Matrix()
        .translate(roundHalfUp(-viewPort.x), roundHalfUp(-viewPort.y))
        .scale(camera.zoom(), camera.zoom());
}

} // namespace kiv
