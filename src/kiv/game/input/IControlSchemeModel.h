#pragma once

#include "kiv/game/input/InputControlScheme.h"
#include "kiv/mvc/IModel.h"

namespace kiv {

/// The control schemes that a level can be played with.
class IControlSchemeModel : public virtual IModel {
public:
    virtual const std::vector<std::shared_ptr<InputControlScheme>>& getControlSchemes() const = 0;
    /// The first scheme with the ID, or null.
    virtual std::shared_ptr<InputControlScheme> getControlScheme(int id) const = 0;
    /// Whether the user's own scheme may be used.
    virtual bool allowCustomControlScheme() const = 0;
};

} // namespace kiv
