/*
 * Loads, steps and unloads one level at a time, announcing the stages of this first on the level
 * and then on the model. `loadLevel` clears away the old level, fits the new camera to the draw
 * context, initializes the state and creates the scenery and placed objects before `LOADED` goes
 * out. Methods hold their own pointer to the level, because a listener or the level's own update
 * may unload it midway.
 */
#include "kiv/game/models/LevelModel.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/LevelEvent.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/models/ILevelSetupModel.h"
#include "kiv/game/models/events/PauseEvent.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/util/ObjectUtility.h"
#include "platform/display/Stage.h"

#include <utility>

namespace kiv {
namespace {

/// Below the default, so that everyone has a fresh renderer before the level is drawn again.
constexpr int RESIZE_PRIORITY = -1;

} // namespace

// Until this runs the frame time is 0, and an update would advance the level by no time.
void LevelModel::initialize(const Value&) {
    _frameTime = 1 / Stage::FRAME_RATE;
}

void LevelModel::setPaused(bool paused) {
    // Setting the same value again sends nothing, and listeners already see the new flag.
    if (std::exchange(_paused, paused) != paused)
        dispatchEvent(PauseEvent(paused ? PauseEvent::PAUSED : PauseEvent::RESUMED));
}

void LevelModel::loadLevel(const LevelSetup& setup, std::shared_ptr<DrawContext3D> drawContext,
                           const Value& savedState) {
    // Checked before anything is unloaded, so a setup without a camera leaves the running level in
    // place.
    if (!setup.camera)
        throw Error("Level has no camera: " + setup.id);
    unloadLevel();
    setPaused(false);

    // Made current at once, since `updateViewport` reads the level from the member.
    const auto level = _currentLevel = std::make_shared<Level>();
    LevelSceneGraph& scene = *level->sceneGraph();
    level->configure(setup);
    scene.setDrawContext(drawContext);
    scene.camera()->setLevelBounds(setup.bounds);
    updateViewport();

    const Value initialState = setup.initialState();
    level->initialize(savedState.isNull() ? initialState
                                          : ObjectUtility::mergeObjects(initialState, savedState));
    for (const BackgroundSetup& background : setup.backgrounds)
        scene.createBackground(background);
    for (const BackgroundSetup& foreground : setup.foregrounds)
        scene.createForeground(foreground);
    if (announceLoadingObjects(*level))
        createObjects(setup, *level);

    drawContext->addEventListener(Event::RESIZE, this, &LevelModel::onDrawContextResize,
                                  {.priority = RESIZE_PRIORITY});
    level->dispatchEvent(LevelEvent(LevelEvent::LOADED, level->id()));
    // A listener on the level may have unloaded or replaced it; the model then stays silent about
    // it.
    if (level == _currentLevel)
        dispatchEvent(LevelEvent(LevelEvent::LOADED, level->id()));
}

bool LevelModel::announceLoadingObjects(Level& level) {
    const bool stillOn = level.dispatchEvent(LevelEvent(LevelEvent::LOADING_OBJECTS, level.id(), true));
    // The dispatch stands before `stillOn`, so the model's listeners hear of the loading even when
    // one on the level has taken over.
    return dispatchEvent(LevelEvent(LevelEvent::LOADING_OBJECTS, level.id(), stillOn)) && stillOn;
}

void LevelModel::createObjects(const LevelSetup& setup, Level& level) {
    const auto setupModel = ModelManager::getModel<ILevelSetupModel>();
    for (const LevelObjectSetup& placement : setup.objects) {
        const auto type = setupModel ? setupModel->getObject(placement.typeID) : nullptr;
        if (!type)
            throw Error("Object type not found: " + placement.typeID);
        try {
            level.sceneGraph()->createObject(type, placement.state, placement.id);
        } catch (const Error& error) {
            // Reads as source, placement and reason, joined by colons; an empty source is left out
            // with its colon.
            throw Error(setup.objectsSource + (setup.objectsSource.empty() ? "" : ": ") +
                        placementName(placement.id, placement.typeID, placement.state) + ": " + error.what());
        }
    }
}

void LevelModel::unloadLevel() {
    const auto level = _currentLevel;
    if (!level)
        return;

    // Taken off before the level is disposed of, so no resize reaches a camera that is being torn
    // down.
    if (const auto& drawContext = level->sceneGraph()->drawContext())
        drawContext->removeEventListeners(this);
    level->dispose();
    level->dispatchEvent(LevelEvent(LevelEvent::UNLOADED, level->id()));
    // The level's own listeners still find it current, while the model's listeners find none.
    _currentLevel.reset();
    dispatchEvent(LevelEvent(LevelEvent::UNLOADED, level->id()));
}

void LevelModel::update() {
    if (const auto level = _currentLevel)
        level->update(_frameTime);
}

// Needs a current level with a camera and a draw context. A context of 1600 by 900 at scale 2
// gives zoom 2 and a view of 800 by 450.
void LevelModel::updateViewport() {
    const LevelSceneGraph& scene = *_currentLevel->sceneGraph();
    const DrawContext3D& drawContext = *scene.drawContext();
    const double scale = drawContext.scale();
    scene.camera()->setZoom(scale);
    scene.camera()->setViewPortSize({drawContext.width() / scale, drawContext.height() / scale});
}

void LevelModel::onDrawContextResize() {
    const auto level = _currentLevel;
    const auto camera = level ? level->sceneGraph()->camera() : nullptr;
    if (!camera)
        return;
    updateViewport();
    camera->reposition();
    level->sceneGraph()->invalidate();
}

} // namespace kiv
