#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/input/IControlSchemeModel.h"

namespace kiv {

/// Serves the schemes of its table entry, in their order there.
class ControlSchemeModel final : public IControlSchemeModel, public IConfigurable {
public:
    /// Reads `controlSchemes` and `allowCustomControlSchemes`, each optional.
    void configure(const Value& configuration) override;

    const std::vector<std::shared_ptr<InputControlScheme>>& getControlSchemes() const override {
        return _controlSchemes;
    }
    std::shared_ptr<InputControlScheme> getControlScheme(int id) const override;
    bool allowCustomControlScheme() const override { return _allowCustomControlScheme; }

private:
    std::vector<std::shared_ptr<InputControlScheme>> _controlSchemes;
    bool _allowCustomControlScheme = false;
};

} // namespace kiv
