#pragma once

#include "kiv/game/objects/SceneRef.h"

namespace kiv {

/// A short-lived sight in the scene. Subclasses supply `draw` and `getBounds`.
///
/// It is configured once and pooled, so `initialize` must set everything that the last use changed.
class Effect : public SceneGraphObjectBase {
public:
    /// The id of the setup that it was made from.
    const std::optional<std::string>& typeID() const { return _typeID; }
    void setTypeID(std::optional<std::string> typeID) { _typeID = std::move(typeID); }

    /// Read after each update. A completed effect is removed before it would be drawn again.
    virtual bool completed() const { return true; }

private:
    std::optional<std::string> _typeID;
};

using EffectRef = SceneRef<Effect>;

} // namespace kiv
