#pragma once

#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/backgrounds/IBackground.h"
#include "kiv/game/graphics/RendererHandle.h"
#include "tolva/game/levelBehaviors/HeightTable.h"

namespace tolva {

/// One snowflake.
struct ForegroundParticle {
    /// The view's top-left corner when it was spawned.
    Point origin;
    Point position;
    Point velocity;
    /// Its size and turn.
    Matrix transform;
    /// Positive follows the camera and seems far; negative moves against it and seems near.
    double parallax = 0;

    Point drawnPosition(const Rectangle& viewPort) const {
        return position + (viewPort.topLeft() - origin) * parallax;
    }
};

/// Snow over the whole scene, as dense as the view's height says. It trickles in from above, and each strip
/// that a moving view uncovers is filled at once, out of sight, so that climbing never outruns it.
class ParticleForeground final : public virtual kiv::IBackground,
                                 public virtual kiv::IConfigurable,
                                 public virtual kiv::IInitializable {
public:
    /// Oldest first.
    const std::vector<ForegroundParticle>& particles() const { return _particles; }

    /// Keys: `particleGraphic`, `particleSpawnInterval`, `particleMargin`, `particleRates`, and the `min…`
    /// and `max…` of `ParticleVelocityY`, `ParticleScale` and `ParticleParallax`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void update(double frameTime) override;
    void draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const kiv::OptionalColorTransform& parentColorTransform = {}) override;

private:
    const Rectangle& viewPort() const;
    Rectangle viewWithMargin() const { return viewPort().inflated(_particleMargin, _particleMargin); }

    void measureView();
    void reset();
    void followView();
    void fill(const Rectangle& area);
    void spawn(Point position);
    void moveParticles(double frameTime);

    void onCameraRepositioned();
    void onDrawContextResize() { _renderer.reset(); }

    std::string _particleGraphicID;
    double _particleSpawnInterval = 1;
    int _minParticleVelocityY = 0;
    int _maxParticleVelocityY = 0;
    double _minParticleScale = 1;
    double _maxParticleScale = 1;
    double _minParticleParallax = 0;
    double _maxParticleParallax = 0;
    int _particleMargin = 0;
    HeightTable _particleRates;

    /// Flakes per square unit at rate 1.
    double _particleDensity = 0;
    /// The part of the world that has its snow already.
    Rectangle _spawnArea;
    std::vector<ForegroundParticle> _particles;
    /// The one listened to, which the ending may have set aside.
    std::weak_ptr<EventDispatcher> _camera;
    kiv::RendererHandle<kiv::ISpriteRenderer> _renderer;
};

} // namespace tolva
