#pragma once

#include "kiv/IDisposable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/mvc/IController.h"

namespace kiv {

/// The default controller and the base of all others. It passes each step of its life on to its view,
/// as far as the view meets the matching contract.
class Controller : public virtual IController, public virtual IConfigurable, public virtual IDisposable {
public:
    Controller(std::string id, std::shared_ptr<DisplayObject> view);

    const std::string& id() const override { return _id; }
    /// Null after `dispose`.
    const std::shared_ptr<DisplayObject>& view() const override { return _view; }

    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void dispose() override;

private:
    std::string _id;
    std::shared_ptr<DisplayObject> _view;
};

} // namespace kiv
