#pragma once

#include "kiv/game/graphics/IGraphic.h"
#include "kiv/game/objects/TransformObject.h"

namespace kiv {

/// The fields, life cycle and state record that all graphics share.
///
/// A subclass acquires its renderers after `GraphicBase::initialize`, again in `onDrawContextResize`, and
/// gives them back before `GraphicBase::deinitialize`.
class GraphicBase : public TransformObject, public virtual IGraphic {
public:
    const std::string& id() const final { return _id; }
    void setID(std::string id) final { _id = std::move(id); }
    bool visible() const final { return _visible; }
    void setVisible(bool visible) final { _visible = visible; }
    const OptionalColorTransform& colorTransform() const final { return _colorTransform; }
    void setColorTransform(const OptionalColorTransform& tint) final { _colorTransform = tint; }
    ISceneGraphObject* parent() const final { return _parent; }
    void setParent(ISceneGraphObject* parent) final { _parent = parent; }
    const std::shared_ptr<DrawContext3D>& drawContext() const final { return _drawContext; }
    void setDrawContext(std::shared_ptr<DrawContext3D> context) final { _drawContext = std::move(context); }
    const std::string& blendMode() const { return _blendMode; }
    void setBlendMode(std::string blendMode) { _blendMode = std::move(blendMode); }

    /// Without a state, the visibility, blend mode and tint stay as they are.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    /// Also deinitialises the graphic.
    void dispose() override;

    /// Adds `visible`, `blendMode` and `colorTransform` to the transform's keys.
    Value getState() const override;
    void restoreState(const Value& state) override;

    /// An error unless a subclass overrides it.
    Rectangle getBounds(const Matrix& matrix = {}) const override;
    void draw(DrawContext3D&, const Matrix& = {}, const OptionalColorTransform& = {}) override {}

protected:
    /// Every renderer from before this call is out of date.
    virtual void onDrawContextResize() {}
    /// Sends `Event::RESIZE`, so that whoever fills the graphic can fill it again.
    void announceResize();

    /// From the graphic's space, shifted by `offset`, to the space that the parent's matrix maps into.
    Matrix worldTransform(const Matrix& parentMatrix, Point offset = {}) const;
    OptionalColorTransform worldColorTransform(const OptionalColorTransform& parentColorTransform) const;
    /// The bounds of a graphic that shows nothing: its origin, without a size.
    Rectangle emptyBounds(const Matrix& parentMatrix) const;

private:
    void onResize();
    void restoreAppearance(const Value& state);

    std::string _id;
    bool _initialized = false;
    bool _visible = true;
    OptionalColorTransform _colorTransform;
    std::string _blendMode{NORMAL_BLEND_MODE};
    ISceneGraphObject* _parent = nullptr;
    std::shared_ptr<DrawContext3D> _drawContext;
};

} // namespace kiv
