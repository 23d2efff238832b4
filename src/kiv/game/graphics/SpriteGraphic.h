#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// One still picture. It draws nothing until it has one.
class SpriteGraphic : public GraphicBase, public virtual IConfigurable {
public:
    /// Keys: `resourceID`, or else a display object as `graphic`; `offset`; `pixelSnapping`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    /// Applies before the graphic's own transform.
    Point offset() const { return _offset; }
    void setOffset(Point offset) { _offset = offset; }
    /// Recorded only: drawing does not depend on it.
    bool pixelSnapping() const { return _pixelSnapping; }
    void setPixelSnapping(bool pixelSnapping) { _pixelSnapping = pixelSnapping; }

    /// Shows another picture resource from now on.
    void setGraphicID(std::string resourceID);
    /// Shows a display object until the next resize, which returns to the configured picture.
    void setGraphic(DisplayObject& graphic);

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    void onDrawContextResize() override;

private:
    void acquireRenderer();

    std::string _resourceID;
    std::shared_ptr<DisplayObject> _graphic;
    Point _offset;
    bool _pixelSnapping = true;
    RendererHandle<ISpriteRenderer> _renderer;
};

} // namespace kiv
