#pragma once

#include "kiv/mvc/View.h"
#include "kiv/ui/layout/LayoutManager.h"
#include "kiv/ui/tweens/GraphicTweenManager.h"
#include "platform/system/Application.h"

namespace kiv {

class StyleManager;

/// The base of menu screens. It applies the configured texts and styles, scales the whole design to fit
/// the stage, and keeps the layout up to date as the stage is resized.
///
/// Overrides call the base first.
class MenuViewBase : public View, public virtual IDisposable {
public:
    /// The size that the screens are drawn for.
    static constexpr double DESIGN_WIDTH = Application::CONTENT_WIDTH;
    static constexpr double DESIGN_HEIGHT = Application::CONTENT_HEIGHT;

    using View::View;

    /// Each entry is a map of `target`, a selector path or a single element, and `resources`, which gives
    /// a text ID for each property. A property that a selected control lacks is an error.
    static void applyResources(DisplayObject& container, const ValueArray& entries);

    /// These three are null unless the view is initialised.
    const std::shared_ptr<GraphicTweenManager>& tweenManager() const { return _tweenManager; }
    const std::shared_ptr<StyleManager>& styleManager() const { return _styleManager; }
    const std::shared_ptr<LayoutManager>& layoutManager() const { return _layoutManager; }

    /// Also reads `styles` and `resources`, which come after the global ones.
    void configure(const Value& configuration) override;
    /// The view must be on the stage.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void dispose() override;

    /// Scales the view for a screen of this size, updates the layout and sends `Event::RESIZE`.
    virtual void resize(int width, int height);
    /// To one control, or by default to all.
    void applyStyles(DisplayObject* control = nullptr);

protected:
    virtual void loadResources();
    virtual void initStyles();
    /// Makes an empty layout manager for an override to fill, just before the first `resize`.
    virtual void initLayout();

private:
    void onStageResize();
    void release();

    std::shared_ptr<GraphicTweenManager> _tweenManager;
    std::shared_ptr<StyleManager> _styleManager;
    std::shared_ptr<LayoutManager> _layoutManager;
    ValueArray _styles;
    ValueArray _resources;
};

} // namespace kiv
