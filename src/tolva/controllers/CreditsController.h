#pragma once

#include "kiv/game/controllers/MenuControllerBase.h"
#include "tolva/Prelude.h"

namespace tolva {

class CreditsView;

/// Holds the level still behind the credits, and then brings the main menu back as it was.
class CreditsController final : public kiv::MenuControllerBase {
public:
    CreditsController(std::string id, std::shared_ptr<DisplayObject> view);

    /// Keys, both optional and only kept for the main menu: `continuingGame` and `gameStarted`.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

protected:
    /// Escape leads back to the main menu, as the back button does.
    void onInputAction(kiv::InputEvent& event) override;

private:
    void goBack();

    std::shared_ptr<CreditsView> _view;
    bool _continuingGame = false;
    bool _gameStarted = false;
};

} // namespace tolva
