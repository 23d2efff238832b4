#pragma once

#include "kiv/mvc/IModel.h"

namespace platform {
class DisplayObjectContainer;
}

namespace kiv {

/// The registry of the models listed under `models` in the configuration.
class ModelManager {
public:
    ModelManager() = delete;

    /// Creates and configures every model before it initialises the first, so an initialiser may look
    /// up any other model.
    static void initialize(std::shared_ptr<DisplayObjectContainer> componentContainer);
    /// Deinitialises and disposes the models, last first, and forgets them.
    static void shutdown();

    /// An invisible container through which components without a view reach the stage.
    static const std::shared_ptr<DisplayObjectContainer>& componentContainer();

    /// The first model that meets the contract, or null.
    static std::shared_ptr<IModel> getModel(const Type* type);
    template <class Contract>
    static std::shared_ptr<Contract> getModel() {
        return as<Contract>(getModel(typeOf<Contract>()));
    }
};

} // namespace kiv
