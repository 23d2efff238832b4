#pragma once

#include "kiv/mvc/IModel.h"
#include "tolva/Prelude.h"

#include <optional>
#include <string>

namespace tolva {

/// Hears how play goes. The game registers none, so callers skip their report when the lookup is null.
class IAnalyticsModel : public virtual kiv::IModel {
public:
    using Label = std::optional<std::string>;

    /// The value is the type of a new game, or the checkpoint from which one is taken up.
    virtual void logPlay(const Label& value, const Label& extraValue = {}) = 0;
    virtual void logDeath(const Label& gameType, const Label& checkPointID) = 0;
    virtual void logWon(const Label& gameType, double elapsedTime, int deaths) = 0;
    /// Time and deaths count from the checkpoint before.
    virtual void logCheckPoint(const Label& gameType, const std::string& checkPointID, double time,
                               int deaths) = 0;
};

} // namespace tolva
