#pragma once

#include "kiv/IDisposable.h"
#include "kiv/mvc/View.h"

namespace platform {
class StageSizeEvent;
}

namespace kiv {

class DrawContext3D;

/// The view that owns the draw context and keeps it the size of the stage. Sends `Event::INIT` once, when
/// the context is ready to be drawn with.
class PlayViewBase : public View, public virtual IDisposable {
public:
    const std::shared_ptr<DrawContext3D>& drawContext() const { return _drawContext; }
    void setDrawContext(std::shared_ptr<DrawContext3D> drawContext) { _drawContext = std::move(drawContext); }
    /// Gives the context up, to be handed to the next view; this view's teardown then leaves it alone.
    std::shared_ptr<DrawContext3D> takeDrawContext();

    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void dispose() override;

protected:
    /// Creates the context. An override that adopts a ready one sets it and sends `Event::INIT` itself.
    virtual void initDrawContext(const Value& state);
    /// Pixels per world unit: by default, as many as still show the whole content.
    virtual double getDrawContextScale(double contentWidth, double stageWidth, double contentHeight,
                                       double stageHeight) const;
    /// The default rule, for callers that have no view yet.
    static double contentFit(double contentWidth, double stageWidth, double contentHeight,
                             double stageHeight);

    /// Runs by itself whenever the stage is resized.
    void fitDrawContextToStage();

private:
    /// Holds a new size of the stage back until the context has drawn what is in use at its scale.
    void prepareDrawContext(StageSizeEvent& event);
    double scaleFor(double stageWidth, double stageHeight) const;
    double scaleForStage() const;
    void onDrawContextInitialized();

    std::shared_ptr<DrawContext3D> _drawContext;
};

} // namespace kiv
