#pragma once

#include "kiv/game/effects/ParticleEffect.h"
#include "kiv/game/graphics/RendererHandle.h"
#include "tolva/Prelude.h"

namespace tolva {

/// An effect whose particles all show the same still picture. Subclasses name it before the first run,
/// add the particles and supply `draw`.
class SpriteParticleEffect : public kiv::ParticleEffect {
public:
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    void setGraphicID(std::string graphicID) { _graphicID = std::move(graphicID); }
    /// There from `initialize` to `deinitialize`.
    kiv::ISpriteRenderer& renderer() const { return *_renderer; }
    /// Where a particle's picture goes, given where the effect is.
    virtual Matrix matrixOf(const kiv::Particle& particle, const Matrix& world) const = 0;

private:
    void acquireRenderer();

    std::string _graphicID;
    kiv::RendererHandle<kiv::ISpriteRenderer> _renderer;
};

} // namespace tolva
