/*
 * Checks that rows hidden behind opaque backgrounds are left out of the drawing without changing
 * the picture. A set of covered rows is tested alone first. Then layers that report rows of their
 * choice show what the scene graph passes from front to back. Finally, real backgrounds are
 * compared by their draw calls and pixels.
 */
#include "kiv/game/backgrounds/CoveredRows.h"
#include "kiv/game/backgrounds/ParallaxBackground.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/world/Probes.h"

namespace kiv::probes {
namespace {

TEST(CoveredRows, MergesWhatTouchesAndUncoversOnlyTheEndsOfASpan) {
    CoveredRows rows;
    rows.add({100, 200});
    rows.add({300, 400});
    // This touches the first span, and the two become 100 to 250. The empty span after it adds
    // nothing.
    rows.add({200, 250});
    rows.add({});
    // The answer is a single span, so covered rows are cut off at its ends but not out of its
    // middle. Asking for 100 to 500 gives 250 to 500, although 300 to 400 is covered.
    const struct {
        RowSpan asked, uncovered;
    } cases[] = {
        {{0, 700}, {0, 700}},     {{120, 240}, {}},     {{150, 320}, {250, 300}},
        {{100, 500}, {250, 500}}, {{0, 350}, {0, 300}}, {{260, 290}, {260, 290}},
    };
    for (const auto& [asked, uncovered] : cases)
        EXPECT_EQ(rows.uncoveredPartOf(asked), uncovered) << asked.top << " to " << asked.bottom;

    // Room for spans is limited. A forgotten span costs some needless painting, but leaves no hole
    // in the picture.
    CoveredRows many;
    for (int span = 0; span < 10; ++span)
        many.add({span * 10.0, span * 10.0 + 5});
    EXPECT_EQ(many.uncoveredPartOf({70, 75}), (RowSpan{})) << "the eighth is kept";
    EXPECT_EQ(many.uncoveredPartOf({90, 95}), (RowSpan{90, 95})) << "the tenth is forgotten";
}

/// Paints nothing. It claims to cover some rows, and notes what the layers in front of it covered.
class CoveringLayer final : public IBackground {
public:
    explicit CoveringLayer(RowSpan covers) : covers(covers) {}
    void addOpaqueRows(CoveredRows& rows) const override { rows.add(covers); }
    void update(double) override {}
    void draw(DrawContext3D&, const Matrix&, const OptionalColorTransform&) override {
        // The covered rows are read while drawing, over the full height of the view.
        seen = hiddenRows().uncoveredPartOf({0, 700});
    }

    RowSpan covers;
    // Keeps its value from the last draw, so a layer that is not drawn shows an old one.
    RowSpan seen;
};

TEST(LevelSceneGraph, TellsEachBackgroundWhatTheVisibleOnesInFrontOfItCover) {
    TestLevel game({}, withArtwork());
    const auto back = std::make_shared<CoveringLayer>(RowSpan{0, 50});
    const auto middle = std::make_shared<CoveringLayer>(RowSpan{0, 100});
    const auto front = std::make_shared<CoveringLayer>(RowSpan{600, 700});
    // The layer added last stands in front.
    for (const auto& layer : {back, middle, front})
        game.scene().addBackground(layer);
    game.step();
    // The middle layer covers 0 to 100 and the front one 600 to 700. A layer's own rows don't
    // count against it.
    EXPECT_EQ(back->seen, (RowSpan{100, 600}));
    EXPECT_EQ(middle->seen, (RowSpan{0, 600}));
    EXPECT_EQ(front->seen, (RowSpan{0, 700}));

    front->setVisible(false);
    game.step();
    EXPECT_EQ(back->seen, (RowSpan{100, 700}));

    // Through a fade, opaque paint lets what lies behind it show.
    DrawContext3D& context = *game.scene().drawContext();
    // The scene is drawn directly here, since the fade has to be passed in as a colour transform.
    context.beginDraw({});
    game.scene().draw(context, {}, ColorTransform{.alphaMultiplier = 0.5});
    context.endDraw();
    EXPECT_EQ(back->seen, (RowSpan{0, 700}));
}

TEST(ParallaxBackground, LeavesOutWhatAnOpaqueOneInFrontCoversAndLooksTheSame) {
    TestLevel game({}, withArtwork(true));
    const auto band = [](double y) {
        return BackgroundSetup(
            typeOf<ParallaxBackground>(),
            ValueMap{{"graphicResourceID", STRIPES}, {"offset", Point{0, y}}, {"repeatX", true}});
    };
    const auto showOf = [&](std::initializer_list<double> bands) {
        // Clearing the scene first lets each count and picture stand for the given bands alone.
        game.scene().clear();
        for (const double y : bands)
            game.scene().createBackground(band(y));
        // Pictures tell what they cover once they are there.
        game.step(2);
        return std::pair(game.drawCalls(), game.screenshot());
    };

    // One band alone sets the number of draw calls and the picture that the next scene is measured
    // against.
    const auto [alone, picture] = showOf({300});
    const auto [hidden, same] = showOf({300, 300});
    EXPECT_EQ(hidden, alone) << "the one behind is left out";
    EXPECT_TRUE(std::ranges::equal(same->pixels(), picture->pixels()));

    // The band behind sits ten rows lower and shows below the front one, which costs one more draw
    // call. Row 343 lies beyond both bands.
    const auto [partly, lower] = showOf({310, 300});
    EXPECT_EQ(partly, alone + 1);
    EXPECT_EQ(lower->getPixel(10, 331), 0x0000FFU);
    EXPECT_EQ(lower->getPixel(10, 337), 0x0000FFU) << "the rows below the one in front";
    EXPECT_EQ(lower->getPixel(10, 343), 0U);
}

} // namespace
} // namespace kiv::probes
