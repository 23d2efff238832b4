/*
 * Forwards configuration, start and stop to the view where the view implements the matching
 * interface, and finally releases the view.
 */
#include "kiv/mvc/Controller.h"

#include "platform/display/DisplayObject.h"

namespace kiv {

Controller::Controller(std::string id, std::shared_ptr<DisplayObject> view)
    : _id(std::move(id)), _view(std::move(view)) {}

void Controller::configure(const Value& configuration) {
    if (const auto configurable = as<IConfigurable>(_view))
        configurable->configure(configuration);
}

void Controller::initialize(const Value& state) {
    if (const auto initializable = as<IInitializable>(_view))
        initializable->initialize(state);
}

void Controller::deinitialize() {
    if (const auto initializable = as<IInitializable>(_view))
        initializable->deinitialize();
}

void Controller::dispose() {
    // A disposable view gets only dispose, so it must do its own deinitialising. The qualified
    // call bypasses overrides in subclasses.
    if (const auto disposable = as<IDisposable>(_view))
        disposable->dispose();
    else
        Controller::deinitialize();
    _view = nullptr;
}

} // namespace kiv
