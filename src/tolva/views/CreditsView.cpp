/*
 * Fills the view from its artwork, then keeps the two children that later calls need. Focus is set
 * in initialize, which needs the view to be on the stage, and initLayout ties the parts to the
 * stage's edges.
 */
#include "tolva/views/CreditsView.h"

#include "platform/assets/GraphicAssets.h"
#include "platform/display/Stage.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/ui/StageLayout.h"

namespace tolva {

CreditsView::CreditsView() {
    fill(GraphicAssets::get(graphicID("CreditsView")));
    _versionText = requireChild<TextField>("versionText");
    _backButton = requireChild<InteractiveObject>("backButton");
}

void CreditsView::setVersion(const std::string& version, const std::string& name) {
    // The space belongs to the name, so an empty name leaves none trailing: "version 1.2", or
    // "version 1.2 beta" with one.
    _versionText->setText("version " + version + (name.empty() ? "" : " " + name));
}

void CreditsView::initialize(const Value& state) {
    MenuViewBase::initialize(state);
    _backButton->setTabIndex(0);
    stage()->setFocus(_backButton);
}

void CreditsView::initLayout() {
    MenuViewBase::initLayout();
    kiv::LayoutManager& layout = *layoutManager();
    StageLayout(layout, *requireChild("credits")).fromRight();
    StageLayout(layout, *requireChild("titleTextField")).fromRight();
    StageLayout(layout, *_versionText).fromRight().fromBottom();
    StageLayout(layout, *_backButton).fromBottom();
    StageLayout(layout, *requireChild("background")).stretch();
}

} // namespace tolva
