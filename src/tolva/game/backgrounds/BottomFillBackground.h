#pragma once

#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/backgrounds/IBackground.h"
#include "kiv/game/graphics/RendererHandle.h"
#include "tolva/Prelude.h"

namespace kiv {
class ParallaxBackground;
}

namespace tolva {

/// Hangs a band of solid colour under each parallax picture that comes after it in the level's list, down to
/// the bottom edge of the next one, so that no sky shows below the scenery.
class BottomFillBackground final : public virtual kiv::IBackground,
                                   public virtual kiv::IConfigurable,
                                   public virtual kiv::IInitializable {
public:
    /// Key: `fillColors`, one for each of those pictures.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void update(double) override {}
    /// The bands are opaque from edge to edge.
    void addOpaqueRows(kiv::CoveredRows& rows) const override;
    void draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const kiv::OptionalColorTransform& parentColorTransform = {}) override;

private:
    void createRenderer();
    void makeRoomForAllBands();
    void findBackgrounds();
    /// Calls `visit` with the rows and the colour of each band that the view shows, from the top.
    template <class Visit>
    void forEachBand(Visit visit) const;

    std::vector<unsigned> _fillColors;
    /// Found at the first draw: they do not exist yet when this one is initialised.
    std::vector<std::shared_ptr<const kiv::ParallaxBackground>> _backgrounds;
    kiv::RendererHandle<kiv::IColorPolygonRenderer> _polygonRenderer;
};

} // namespace tolva
