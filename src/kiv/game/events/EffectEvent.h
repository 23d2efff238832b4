#pragma once

#include "kiv/Prelude.h"

namespace kiv {

class Effect;

/// Sent on a scene graph just before it initialises an effect.
class EffectEvent : public Event {
public:
    static constexpr EventType<EffectEvent> EFFECT_INITIALIZING{"effectInitializing"};

    EffectEvent(EventType<EffectEvent> type, Effect* effect, Value effectState)
        : Event(type), effect(effect), effectState(std::move(effectState)) {}

    Effect* effect;
    /// The map that the effect will get; a listener may set keys in it.
    Value effectState;
};

} // namespace kiv
