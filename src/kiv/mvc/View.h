#pragma once

#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "platform/display/MovieClip.h"

namespace kiv {

/// The usual base of a screen. It is placed, configured and initialised in that order, and is
/// deinitialised before its out transition runs.
class View : public MovieClip, public virtual IInitializable, public virtual IConfigurable {
public:
    using MovieClip::MovieClip;

    /// Reads `x` and `y`, each optional.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    /// Takes the keyboard focus away from any control inside the view.
    void deinitialize() override;
};

} // namespace kiv
