#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/RendererHandle.h"
#include "tolva/Prelude.h"

namespace kiv {
class SceneGraphObjectBase;
}

namespace tolva {

/// One picture repeated from side to side of the view, with the tiles fixed in the world. Neither the
/// graphic nor its object may be scaled or rotated.
class RepeatingSpriteGraphic final : public kiv::GraphicBase, public virtual kiv::IConfigurable {
public:
    /// Keys: `resourceID`, `offset`, `pixelSnapping`.
    void configure(const Value& configuration) override;
    /// The graphic must belong to an object in a scene.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    /// The top-left corner of one tile.
    Point offset() const { return _offset; }
    void setOffset(Point offset) { _offset = offset; }
    /// Recorded only: drawing does not depend on it.
    bool pixelSnapping() const { return _pixelSnapping; }
    void setPixelSnapping(bool pixelSnapping) { _pixelSnapping = pixelSnapping; }

    void draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const kiv::OptionalColorTransform& parentColorTransform = {}) override;
    /// As wide as the view, so that the strip is drawn whenever its row is in sight.
    Rectangle getBounds(const Matrix& matrix = {}) const override;

private:
    void onDrawContextResize() override;
    void acquireRenderer();
    /// The part of the row that spans the view, measured from the anchor tile's corner.
    Rectangle strip() const;

    std::string _resourceID;
    Point _offset;
    bool _pixelSnapping = true;

    const kiv::SceneGraphObjectBase* _owner = nullptr;
    Point _graphicSize;
    kiv::RendererHandle<kiv::IRepeatingSpriteRenderer> _renderer;
};

} // namespace tolva
