/*
 * Toggles a secret skin on the player when a configured sequence of keys is released in order. The
 * last key flips a flag and changes the current player at once. The flag outlives the level, so
 * the skin is put on again after each load while it is set. The graphics recorded from a player or
 * made for one are let go at unload.
 */
#include "tolva/models/SecretsModel.h"

#include "kiv/game/events/LevelEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/game/objects/SceneGraphUtility.h"
#include "kiv/input/InputManager.h"
#include "kiv/mvc/ModelManager.h"
#include "platform/input/KeyboardEvent.h"
#include "tolva/game/events/SkinEvent.h"
#include "tolva/game/objectBehaviors/player/Outfit.h"

#include <utility>

namespace tolva {
namespace {

// Serves both directions, with the two lists swapped. The outgoing behaviors stop before the
// incoming ones start, and the event comes last so that its listeners find the change complete.
void finishChange(kiv::GameObject& player, const std::vector<std::string>& behaviorsOff,
                  const std::vector<std::string>& behaviorsOn) {
    for (const std::string& id : behaviorsOff)
        player.deactivateBehavior(id);
    for (const std::string& id : behaviorsOn)
        player.activateBehavior(id);
    player.dispatchEvent(SkinEvent(SkinEvent::UPDATED));
}

} // namespace

void SecretsModel::configure(const Value& configuration) {
    _secretKeys = configuration.get<std::vector<int>>("secretKeys");
    _secretSkinActivateBehaviors = configuration.get<std::vector<std::string>>("secretSkinActivateBehaviors");
    _secretSkinDeactivateBehaviors =
        configuration.get<std::vector<std::string>>("secretSkinDeactivateBehaviors");

    // Configuring again replaces the list rather than adding to it.
    _secretSkinGraphics.clear();
    for (const Value& entry : configuration.get<ValueArray>("secretSkinGraphics")) {
        _secretSkinGraphics.push_back({.id = entry.get<std::string>("id"),
                                       .type = entry.get<const Type*>("type"),
                                       .configuration = entry["configuration"]});
    }
}

void SecretsModel::initialize(const Value&) {
    const auto levelModel = kiv::ModelManager::getModel<kiv::ILevelModel>();
    // Held weakly, so this model does not keep the level model alive.
    _levelModel = levelModel;
    levelModel->addEventListener(kiv::LevelEvent::LOADED, this, &SecretsModel::onLevelLoaded);
    levelModel->addEventListener(kiv::LevelEvent::UNLOADED, this, &SecretsModel::onLevelUnloaded);
    kiv::InputManager::events().addEventListener(KeyboardEvent::KEY_UP, this, &SecretsModel::onKeyUp);
}

void SecretsModel::deinitialize() {
    // Cleans up directly, because no unload event arrives once the listeners are removed.
    onLevelUnloaded();
    kiv::InputManager::events().removeEventListeners(this);
    if (const auto levelModel = _levelModel.lock())
        levelModel->removeEventListeners(this);
    _levelModel.reset();
}

// Needs a living level model, so it is for use between initialize and deinitialize. Null when no
// level is loaded.
std::shared_ptr<kiv::GameObject> SecretsModel::findPlayer() const {
    const auto level = _levelModel.lock()->currentLevel();
    return level ? level->sceneGraph()->getObject("player") : nullptr;
}

void SecretsModel::applySecretSkin(kiv::GameObject& player) {
    // The first change in a level records the player's own graphics, which must happen before they
    // are taken off. Later toggles in that level reuse the record.
    if (_normalGraphics.empty())
        _normalGraphics = player.graphics();
    Outfit::takeOffAll(player);

    for (const kiv::GraphicSetup& setup : _secretSkinGraphics) {
        const auto graphic = kiv::SceneGraphUtility::createGraphic(setup);
        graphic->setID(setup.id);
        Outfit::putOn(player, graphic);
        _secretGraphics.push_back(graphic);
    }
    finishChange(player, _secretSkinDeactivateBehaviors, _secretSkinActivateBehaviors);
}

void SecretsModel::restoreNormalSkin(kiv::GameObject& player) {
    Outfit::takeOffAll(player);
    for (const auto& graphic : _normalGraphics)
        Outfit::putOn(player, graphic);
    // Comes after the graphics have been taken off, so the player is not left wearing disposed
    // ones.
    disposeSecretGraphics();
    finishChange(player, _secretSkinActivateBehaviors, _secretSkinDeactivateBehaviors);
}

void SecretsModel::disposeSecretGraphics() {
    // The list is emptied before the loop, so no graphic is disposed of twice.
    for (const auto& graphic : std::exchange(_secretGraphics, {}))
        graphic->dispose();
}

void SecretsModel::onKeyUp(const KeyboardEvent& event) {
    // A wrong key does not count as the first of a new attempt.
    if (_secretKeys.empty() || event.keyCode != _secretKeys[_keysMatched]) {
        _keysMatched = 0;
        return;
    }
    // With three keys, the first two matches bring the count to 1 and 2 and return here, and the
    // third goes on to the toggle. The reset below keeps the index within the list.
    if (++_keysMatched < _secretKeys.size())
        return;

    _keysMatched = 0;
    // Flips even without a player, so a sequence entered outside a level takes effect at the next
    // load.
    _enabled = !_enabled;
    if (const auto player = findPlayer(); player && _enabled)
        applySecretSkin(*player);
    else if (player)
        restoreNormalSkin(*player);
}

void SecretsModel::onLevelLoaded() {
    if (const auto player = _enabled ? findPlayer() : nullptr)
        applySecretSkin(*player);
}

void SecretsModel::onLevelUnloaded() {
    disposeSecretGraphics();
    // Emptied so that the next level's player has its own graphics recorded instead of getting
    // these.
    _normalGraphics.clear();
}

} // namespace tolva
