#pragma once

#include "kiv/serialization/IObjectDeserializable.h"
#include "kiv/serialization/IObjectSerializable.h"

namespace kiv {

/// A saved game. Times are milliseconds since 1970.
class IGameState : public virtual IObjectSerializable, public virtual IObjectDeserializable {
public:
    /// Saving replaces the stored game with the same id.
    virtual const std::optional<std::string>& id() const = 0;
    virtual void setID(std::optional<std::string> id) = 0;

    virtual double created() const = 0;
    virtual void setCreated(double time) = 0;

    /// None until the first save.
    virtual std::optional<double> lastSaved() const = 0;
    virtual void setLastSaved(std::optional<double> time) = 0;

    virtual int playCount() const = 0;
    virtual void setPlayCount(int count) = 0;

    /// Where the game was last saved to or loaded from. It is not stored.
    virtual const std::optional<std::string>& saveLocation() const = 0;
    virtual void setSaveLocation(std::optional<std::string> location) = 0;
};

} // namespace kiv
