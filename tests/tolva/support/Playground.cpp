/*
 * Merges the game's own content with what a test adds into one level setup, and offers short ways
 * to place, move and inspect objects there. The constructor passes the merged setup to its base
 * class, with a model that starts a new game in the configuration. Later calls work on the running
 * scene, so the player has to be added before the methods that act on her are used.
 */
#include "tolva/support/Playground.h"

#include "kiv/game/backgrounds/ColorBackground.h"
#include "kiv/game/levels/behaviors/input/LevelInputBehavior.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/PhysicsLevelBehaviorConfiguration.h"
#include "kiv/mvc/ModelManager.h"
#include "tolva/data/Effects.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/models/GameModel.h"

namespace tolva {
namespace {

template <class Setup>
std::vector<Setup> recordsOf(const Value& table, std::vector<Setup> records = {}) {
    // The records passed in stay in front and the table's follow. Each record must hold a Setup,
    // since its pointer is dereferenced.
    for (const Value& record : table.array())
        records.push_back(*record.object<Setup>());
    return records;
}

/// A model that starts a new game before the level loads.
Value gameStarter() {
    struct Starter final : virtual kiv::IModel, virtual kiv::IInitializable {
        void initialize(const Value&) override { kiv::ModelManager::getModel<IGameModel>()->startNewGame(); }
        void deinitialize() override {}
    };
    return ValueMap{{"type", typeOf<Starter>()}};
}

Value configurationOf(const PlaygroundSetup& setup) {
    auto models = setup.configuration.get<ValueArray>("models", {});
    // The starter asks for the game model when it is initialized, so the model stands before it in
    // the list.
    models.insert(models.end(), {ValueMap{{"type", typeOf<GameModel>()}}, gameStarter()});

    // A null value has no map to copy, so an empty one takes its place. The merged models are set
    // last and replace the section that came with the copy.
    Value configuration = setup.configuration.isNull() ? ValueMap() : setup.configuration.map();
    configuration.set("models", models);
    return configuration;
}

kiv::TestLevelSetup levelSetupOf(const PlaygroundSetup& setup) {
    std::vector<kiv::BehaviorSetup> behaviors{kiv::physicsLevelBehavior({0, 570}, 3),
                                              {"input", typeOf<kiv::LevelInputBehavior>()}};
    behaviors.insert(behaviors.end(), setup.behaviors.begin(), setup.behaviors.end());
    return {
        .level = {.bounds = setup.bounds,
                  .camera = setup.camera,
                  .behaviors = behaviors,
                  .objects = setup.placements,
                  .backgrounds = {{typeOf<kiv::ColorBackground>(), ValueMap{{"color", 0xBBDDFF}}}}},
        .objects = recordsOf(GameObjects::objects(), setup.objects),
        .effects = recordsOf<kiv::EffectSetup>(Effects::effects()),
        .configuration = configurationOf(setup),
    };
}

} // namespace

Playground::Playground(const PlaygroundSetup& setup)
    : TestLevel(levelSetupOf(setup), {.width = 700, .height = 700, .draw = setup.draw}) {}

ObjectPointer Playground::addPlayer(Point feet) {
    // Feet at (200, 400) give the position (200, 348).
    return create("player", feet - Point{0, PLAYER_HEIGHT}, "player");
}

kiv::GameObject& Playground::player() const {
    const auto player = scene().getFirstObjectByType("player");
    if (!player)
        throw Error("The player is not in the scene");
    return *player;
}

void Playground::movePlayer(Point feet, Point velocity) {
    player().setPosition(feet - Point{0, PLAYER_HEIGHT});
    // The body is moved with the object, and its velocity is replaced, so the default argument
    // brings her to rest.
    bodyOf(player()).setPosition(player().position());
    bodyOf(player()).setVelocity(velocity);
}

ObjectPointer Playground::createWith(std::string_view typeID, Point position, std::string_view behaviorID,
                                     const Value& behaviorState, std::optional<std::string> id) {
    const Value state = kiv::stateAt(position);
    state.set("behaviors", ValueMap{{std::string(behaviorID), behaviorState}});
    return createFromState(typeID, state, std::move(id));
}

Value Playground::store(kiv::GameObject& object) {
    // Read before the removal, while the object still has its state.
    Value state = object.getState();
    scene().removeObject(object, true);
    return state;
}

ObjectPointer Playground::streamOutAndIn(kiv::GameObject& object) {
    // Both are copied while the object is in the scene: store() removes it, and the arguments of a
    // call are evaluated in no fixed order.
    const std::string typeID = object.typeID();
    const std::optional<std::string> id = object.id();
    return createFromState(typeID, store(object), id);
}

kiv::IPhysicsLevelJointBehavior& Playground::physics() const {
    return behaviorOf<kiv::IPhysicsLevelJointBehavior>(level());
}

std::vector<kiv::Effect*> Playground::effects(std::string_view effectID) const {
    std::vector<kiv::Effect*> matches;
    for (kiv::Effect& effect : scene().effects()) {
        if (effect.typeID() == effectID)
            matches.push_back(&effect);
    }
    return matches;
}

int Playground::timesHeard(const std::string& sound) const {
    return timesPlayed(soundID(sound));
}

kiv::IPhysicsBody& bodyOf(const kiv::GameObject& object) {
    return *behaviorOf<kiv::IPhysicsBehavior>(object).body();
}

} // namespace tolva
