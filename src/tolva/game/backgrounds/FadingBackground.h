#pragma once

#include "kiv/IDisposable.h"
#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/backgrounds/IBackground.h"
#include "kiv/game/graphics/RendererHandle.h"
#include "tolva/game/levelBehaviors/HeightTable.h"

namespace tolva {

/// A picture that is tiled over the view, stands still on the screen, and fades with the view's height. It
/// holds its renderer only while it can be seen.
class FadingBackground final : public virtual kiv::IBackground,
                               public virtual kiv::IConfigurable,
                               public virtual kiv::IInitializable,
                               public virtual kiv::IDisposable {
public:
    /// Keys: `graphicResourceID`, `alphaValues` and `offset`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void dispose() override { deinitialize(); }
    void update(double frameTime) override;
    void draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const kiv::OptionalColorTransform& parentColorTransform = {}) override;

private:
    void onDrawContextResize() { _renderer.reset(); }

    std::string _graphicID;
    Point _offset;
    HeightTable _alphaValues;
    double _alpha = 0;
    kiv::RendererHandle<kiv::IRepeatingSpriteRenderer> _renderer;
};

} // namespace tolva
