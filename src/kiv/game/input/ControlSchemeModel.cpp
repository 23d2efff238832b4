/*
 * Loads the control schemes from configuration into a list and finds them by a linear search over
 * their IDs.
 */
#include "kiv/game/input/ControlSchemeModel.h"

#include "kiv/serialization/ObjectSerializationUtility.h"

namespace kiv {

void ControlSchemeModel::configure(const Value& configuration) {
    _allowCustomControlScheme = configuration.get("allowCustomControlSchemes", false);

    // Configuring again replaces the earlier schemes instead of adding to them.
    _controlSchemes.clear();
    for (const Value& entry : configuration.get<ValueArray>("controlSchemes", {}))
        _controlSchemes.push_back(ObjectSerializationUtility::deserializeAs<InputControlScheme>(entry));
}

std::shared_ptr<InputControlScheme> ControlSchemeModel::getControlScheme(int id) const {
    for (const auto& scheme : _controlSchemes) {
        // Skips null entries, so the ID is read only from a scheme that exists.
        if (scheme && scheme->id == id)
            return scheme;
    }
    return nullptr;
}

} // namespace kiv
