#pragma once

#include "kiv/IInitializable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/backgrounds/IBackground.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// One picture, tiled or not, that drifts past more slowly than the world. It holds its renderer only
/// while it is in view, so that far-off layers can be collected.
class ParallaxBackground : public virtual IBackground,
                           public virtual IConfigurable,
                           public virtual IInitializable {
public:
    /// When the view's corner is here, so is the picture's.
    Point offset() const { return _offset; }
    void setOffset(Point offset) { _offset = offset; }
    /// For each axis: 0 fixes the picture in the world, 1 on the screen.
    Point parallax() const { return _parallax; }
    void setParallax(Point parallax) { _parallax = parallax; }
    /// In world units; known from `initialize` on.
    Point graphicSize() const { return _graphicSize; }

    /// Where one copy of the picture lies in the world for a view port.
    Rectangle pictureBounds(const Rectangle& viewPort) const;

    /// Keys: `graphicResourceID`, `offset`, `parallax`, `repeatX` and `repeatY`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void update(double) override {}
    /// A picture that repeats across the view tells where it is opaque from edge to edge.
    void addOpaqueRows(CoveredRows& rows) const override;
    /// Leaves out the rows without paint and those that the layers in front cover, and writes opaque rows
    /// without blending.
    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;

private:
    /// What one draw covers, and where a tile's corner lies from its top-left corner.
    struct Coverage {
        Rectangle bounds;
        Point tileOffset;
    };

    Coverage coverage(const Rectangle& picture, const Rectangle& viewPort) const;
    bool isInView(const Rectangle& picture, const Rectangle& viewPort) const;
    void initRenderer();
    void onDrawContextResize();

    std::string _graphicID;
    Point _offset;
    Point _parallax;
    Point _graphicSize;
    bool _repeatX = false;
    bool _repeatY = false;
    RendererHandle<IRepeatingSpriteRenderer> _renderer;
};

} // namespace kiv
