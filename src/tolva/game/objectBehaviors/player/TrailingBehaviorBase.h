#pragma once

#include "kiv/game/IUpdateable.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "tolva/game/objectBehaviors/player/Chain.h"

namespace kiv {
class PositionEvent;
}

namespace tolva {

class PlayerGraphicBehavior;

/// The base of all that is fixed to the girl's head and trails behind her on chains. It must come after her
/// graphic behaviour. When she is put somewhere else at once, the chains go with her.
class TrailingBehaviorBase : public kiv::GameObjectBehaviorBase, public virtual kiv::IUpdateable {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    /// In world pixels; there are none while the behaviour is inactive.
    const std::vector<Chain>& chains() const { return _chains; }

    void activate(const Value& state = {}) override;
    /// Forgets the chains, and removes every listener that the behaviour has on its object.
    void deactivate() override;

protected:
    void addChain(Chain chain) { _chains.push_back(std::move(chain)); }
    Chain& chain(std::size_t index) { return _chains[index]; }

    Point bodyPosition() const;
    /// Between the world and her own space.
    Point toLocal(Point world) const;
    Point toWorld(Point local) const;

    /// All of her graphics have been taken off, and others put on.
    virtual void onSkinUpdated() = 0;

private:
    void onRepositioned(const kiv::PositionEvent& event);

    std::weak_ptr<PlayerGraphicBehavior> _graphicBehavior;
    std::vector<Chain> _chains;
};

} // namespace tolva
