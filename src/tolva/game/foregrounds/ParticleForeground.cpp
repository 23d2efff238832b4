/*
 * Keeps the surroundings of the view filled with falling particles at a density that a table
 * varies with height. A spawn area somewhat larger than the view is filled at random at the start;
 * when the view moves past a side of it, followView fills the newly added strip, while update lets
 * new particles in along the top. Removal and drawing both go by a particle's drawn position,
 * which depends on the current view. The density from measureView must exist before anything is
 * filled.
 */
#include "tolva/game/foregrounds/ParticleForeground.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/CameraEvent.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/math/MathUtility.h"

namespace tolva {
namespace {

using kiv::MathUtility::lerp;
using kiv::MathUtility::randomFloat;

/// Room for this many times the mean number of flakes, so that a flurry does not allocate.
constexpr double SPARE_CAPACITY = 4;

bool chance(double probability) {
    return randomFloat(0, 1) < probability;
}

} // namespace

void ParticleForeground::configure(const Value& configuration) {
    _particleGraphicID = configuration.get<std::string>("particleGraphic");
    _particleSpawnInterval = configuration.get<double>("particleSpawnInterval");
    _minParticleVelocityY = configuration.get<int>("minParticleVelocityY");
    _maxParticleVelocityY = configuration.get<int>("maxParticleVelocityY");
    _minParticleScale = configuration.get<double>("minParticleScale");
    _maxParticleScale = configuration.get<double>("maxParticleScale");
    _minParticleParallax = configuration.get<double>("minParticleParallax");
    _maxParticleParallax = configuration.get<double>("maxParticleParallax");
    _particleMargin = configuration.get<int>("particleMargin");
    _particleRates = HeightTable(configuration["particleRates"], "rate");
}

void ParticleForeground::initialize(const Value&) {
    measureView();
    reset();
    // A camera that dispatches no events is simply not listened to. The one used is remembered, so
    // that deinitialize removes the listener from that same camera if it still exists.
    if (const auto camera = as<EventDispatcher>(sceneGraph()->camera())) {
        camera->addEventListener(kiv::CameraEvent::REPOSITIONED, this,
                                 &ParticleForeground::onCameraRepositioned);
        _camera = camera;
    }
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this,
                                                  &ParticleForeground::onDrawContextResize);
}

void ParticleForeground::deinitialize() {
    sceneGraph()->drawContext()->removeEventListeners(this);
    if (const auto camera = _camera.lock())
        camera->removeEventListeners(this);
    _renderer.reset();
    _particles.clear();
}

void ParticleForeground::update(double frameTime) {
    // The table comes first, because followView may fill a strip and fill reads the rate from it.
    _particleRates.follow(viewPort().top());
    followView();

    const double rate = _particleRates.interpolatedAt(viewPort().top());
    // The product is the chance of one new particle in this frame: a frame of 0.05, a rate of 1
    // and an interval of 0.2 give 0.25. Above 1 it still yields a single particle.
    if (rate > 0 && chance(frameTime * rate / _particleSpawnInterval))
        spawn({randomFloat(_spawnArea.left(), _spawnArea.right()), _spawnArea.top()});
    moveParticles(frameTime);
}

void ParticleForeground::draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix,
                              const kiv::OptionalColorTransform& parentColorTransform) {
    if (_particles.empty())
        return;
    if (!_renderer)
        _renderer = drawContext.acquireSpriteRenderer(_particleGraphicID);

    const Rectangle& view = viewPort();
    for (const ForegroundParticle& particle : _particles) {
        const Point position = particle.drawnPosition(view);
        _renderer->render(Matrix(particle.transform).translate(position.x, position.y).then(parentMatrix),
                          parentColorTransform);
    }
}

const Rectangle& ParticleForeground::viewPort() const {
    return sceneGraph()->camera()->viewPort();
}

void ParticleForeground::measureView() {
    const Rectangle area = viewWithMargin();
    const double meanSpeed = (_minParticleVelocityY + _maxParticleVelocityY) / 2.0;
    // The time a particle takes to cross the area, divided by the spawn interval, is the number
    // present in a steady flow. A height of 600, a mean speed of 100 and an interval of 0.2 give 6
    // / 0.2 = 30.
    const double meanCount = area.height / meanSpeed / _particleSpawnInterval;
    // Stored per unit of area, so that fill can serve strips of different sizes.
    _particleDensity = meanCount / (area.width * area.height);
    _particles.reserve(toUint32(meanCount * SPARE_CAPACITY));
    _particleRates.follow(viewPort().top());
}

void ParticleForeground::reset() {
    _particles.clear();
    _spawnArea = viewWithMargin();
    fill(_spawnArea);
}

/// A side grows by a whole margin when the view crosses it, and shrinks as the view leaves it behind.
void ParticleForeground::followView() {
    const Rectangle& view = viewPort();
    const Rectangle wanted = viewWithMargin();
    Rectangle& area = _spawnArea;

    // The sides are handled in turn, and each strip uses the edges already moved. A corner where
    // two new strips meet is thus filled once, not twice.
    const bool crossedTop = view.top() < area.top();
    if (crossedTop)
        fill(Rectangle::fromEdges(area.left(), wanted.top(), area.right(), area.top()));
    // With a margin of 50 and the side at 0, a view top of -10 fills from -60 to 0 and moves the
    // side to -60. From 0 to 50 nothing changes, which spares a refill for small movements, and at
    // 80 the side moves to 30.
    if (crossedTop || wanted.top() > area.top())
        area.setTop(wanted.top());

    const bool crossedBottom = view.bottom() > area.bottom();
    if (crossedBottom)
        fill(Rectangle::fromEdges(area.left(), area.bottom(), area.right(), wanted.bottom()));
    if (crossedBottom || wanted.bottom() < area.bottom())
        area.setBottom(wanted.bottom());

    const bool crossedLeft = view.left() < area.left();
    if (crossedLeft)
        fill(Rectangle::fromEdges(wanted.left(), area.top(), area.left(), area.bottom()));
    if (crossedLeft || wanted.left() > area.left())
        area.setLeft(wanted.left());

    const bool crossedRight = view.right() > area.right();
    if (crossedRight)
        fill(Rectangle::fromEdges(area.right(), area.top(), wanted.right(), area.bottom()));
    if (crossedRight || wanted.right() < area.right())
        area.setRight(wanted.right());
}

void ParticleForeground::fill(const Rectangle& area) {
    // The rate at the upper edge holds for the whole area.
    const double rate = _particleRates.interpolatedAt(area.top());
    if (rate <= 0)
        return;

    const double expected = area.width * area.height * _particleDensity * rate;
    // The fraction is settled by chance: an expected 2.3 gives 2 particles, or 3 in about 30 of
    // 100 cases. Cutting it off would leave every strip that expects less than one empty.
    const int count = toInt32(expected) + chance(expected - std::floor(expected));
    for (int flake = 0; flake < count; ++flake)
        spawn({randomFloat(area.left(), area.right()), randomFloat(area.top(), area.bottom())});
}

void ParticleForeground::spawn(Point position) {
    // One number decides all three, so that a large flake is also a fast and a near one.
    const double nearness = randomFloat(0, 1);
    const double scale = lerp(_minParticleScale, _maxParticleScale, nearness);
    // Scale and rotation are fixed here for the particle's life, so draw only has to add the
    // position.
    _particles.push_back({
        .origin = viewPort().topLeft(),
        .position = position,
        .velocity = {0, lerp(_minParticleVelocityY, _maxParticleVelocityY, nearness)},
        .transform = Matrix().scale(scale, scale).rotate(randomFloat(0, 2 * PI)),
        .parallax = lerp(_minParticleParallax, _maxParticleParallax, nearness),
    });
}

void ParticleForeground::moveParticles(double frameTime) {
    for (ForegroundParticle& particle : _particles)
        particle.position += particle.velocity * frameTime;

    // The view and the area kept are copied once for the whole pass, after the movement, so that a
    // particle which has just left is not drawn again.
    std::erase_if(_particles,
                  [view = viewPort(), kept = viewWithMargin()](const ForegroundParticle& particle) {
                      return !kept.contains(particle.drawnPosition(view));
                  });
}

void ParticleForeground::onCameraRepositioned() {
    // Density and rates are renewed first, since either branch may fill an area with them.
    measureView();
    // After a short jump the particles in the overlap stay and only new strips are filled; a view
    // wholly outside the old area starts afresh.
    if (viewPort().intersects(_spawnArea))
        followView();
    else
        reset();
}

} // namespace tolva
