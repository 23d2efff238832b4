/*
 * Builds the configured models in two passes and takes them down in reverse. All models are
 * created and configured first; then those that can be initialised are started and noted. Shutting
 * down deinitialises the noted ones from last to first, then disposes and removes the models in
 * the same direction. Lookups by type search the same list, in the order of the configuration.
 */
#include "kiv/mvc/ModelManager.h"

#include "kiv/IDisposable.h"
#include "kiv/IInitializable.h"
#include "kiv/Service.h"
#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/util/ObjectUtility.h"

namespace kiv {
namespace {

struct Registry {
    std::shared_ptr<DisplayObjectContainer> componentContainer;
    std::vector<std::shared_ptr<IModel>> models;
    /// The models that `shutdown` has to deinitialise, in the order in which they started.
    std::vector<std::shared_ptr<IInitializable>> started;
};

Service<Registry> registry;

// Accepts a type object or the name of a known type; anything else throws.
const Type& modelClassOf(const Value& type) {
    if (type.kind() == Value::Kind::Type)
        return *type.as<const Type*>();
    if (!type.isText())
        throw Error("Invalid model type: " + type.toString());
    if (const Type* named = Type::find(type.text()))
        return *named;
    throw Error("Unknown type: " + type.text());
}

std::shared_ptr<IModel> createModel(const Value& entry) {
    auto model = modelClassOf(entry["type"]).create<IModel>();
    // A model without its own configure gets the entry's fields copied onto it, except `type`,
    // which only selects the class.
    if (const auto configurable = as<IConfigurable>(model))
        configurable->configure(entry);
    else
        ObjectUtility::copyProperties(entry, model, {"type"});
    return model;
}

} // namespace

void ModelManager::initialize(std::shared_ptr<DisplayObjectContainer> componentContainer) {
    registry.reset();
    registry->componentContainer = std::move(componentContainer);

    if (const Value entries = ConfigurationManager::getValue({"models"}); !entries.isNull()) {
        for (const Value& entry : entries.array())
            registry->models.push_back(createModel(entry));
    }
    for (const auto& model : registry->models) {
        if (const auto initializable = as<IInitializable>(model)) {
            initializable->initialize();
            // Noted only after the call returns, so a model whose initialiser throws is not
            // deinitialised later.
            registry->started.push_back(initializable);
        }
    }
}

void ModelManager::shutdown() {
    const auto started = std::exchange(registry->started, {});
    for (auto model = started.rbegin(); model != started.rend(); ++model)
        (*model)->deinitialize();

    // A model leaves the list after its disposal, so meanwhile it can still look up itself and the
    // earlier ones.
    for (auto& models = registry->models; !models.empty(); models.pop_back()) {
        if (const auto disposable = as<IDisposable>(models.back()))
            disposable->dispose();
    }
    registry.reset();
}

const std::shared_ptr<DisplayObjectContainer>& ModelManager::componentContainer() {
    return registry->componentContainer;
}

std::shared_ptr<IModel> ModelManager::getModel(const Type* type) {
    for (const auto& model : registry->models) {
        if (type->isInstance(*model))
            return model;
    }
    return nullptr;
}

} // namespace kiv
