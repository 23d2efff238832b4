#pragma once

#include "kiv/mvc/View.h"
#include "kiv/ui/layout/LayoutManager.h"
#include "tolva/Prelude.h"

namespace tolva::touchscreen {

/// The first picture. It is shown before any manager runs, so it lays itself out on reaching the stage.
class SplashView final : public kiv::View {
public:
    static constexpr double DEFAULT_WIDTH = 700;
    static constexpr double DEFAULT_HEIGHT = 700;

    SplashView();

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void fitStage();

    kiv::LayoutManager _layoutManager;
};

} // namespace tolva::touchscreen
