#include "kiv/game/graphics/gpu/EarlyPictures.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/graphics/RenderingTest.h"
#include "platform/display/Drawing.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/Screen.h"
#include "platform/system/Application.h"

#include <optional>

namespace kiv {
namespace {

/// Nothing painted within the bounds of another picture: drawn in that one's place, it shows which of the
/// two reached the texture.
class Blank final : public DisplayObject, private Drawing {
public:
    explicit Blank(const Rectangle& bounds) : _bounds(bounds) {}
    const Drawing* drawing() const override { return this; }
    Rectangle bounds() const override { return _bounds; }
    void paint(Canvas&) const override {}

private:
    Rectangle _bounds;
};

class EarlyPictures : public PixelTest {
protected:
    ~EarlyPictures() override { kiv::EarlyPictures::drop(); }

    void drawEarly(std::shared_ptr<DisplayObject> graphic, double scale) {
        kiv::EarlyPictures::draw(Application::current().surroundings().screen.device(),
                                 {{CENTRED, std::move(graphic)}}, scale, 0);
    }

    /// A new context at scale 1 draws the tiled picture ahead and shows it.
    std::vector<std::uint32_t> drawAheadAndShow() {
        context = newContext();
        context->initialize();
        app.step();
        context->prepareRenderers({CENTRED}, {});
        const auto tiles = context->acquireRepeatingSpriteRenderer(CENTRED);
        frame([&] { tiles->renderInBounds({0, 0, 20, 20}, {}); });
        return context->context()->readPixels();
    }

    std::shared_ptr<DisplayObject> blank() {
        const auto centred = TextureUtility::requireGraphic(CENTRED);
        return std::make_shared<Blank>(centred->getBounds(centred.get()));
    }
};

TEST_F(EarlyPictures, TheDrawingAheadTakesAPictureDrawnEarlyAtItsSizeOnceAndDropsOneOfAnotherSize) {
    // Drawn early in the blank's place, the picture shows blank when the drawing ahead did not draw it again.
    const struct {
        const char* what;
        std::optional<double> earlyScale;
        bool showsBlank;
    } cases[] = {
        {"at the same scale: used, and not drawn again", 1, true},
        {"already taken by the context before", std::nullopt, false},
        {"at another scale: dropped, and drawn as usual", 2, false},
        {"dropped by the context before", std::nullopt, false},
    };
    for (const auto& [what, earlyScale, showsBlank] : cases) {
        SCOPED_TRACE(what);
        if (earlyScale)
            drawEarly(blank(), *earlyScale);
        drawAheadAndShow();
        if (showsBlank)
            EXPECT_TRUE(shows({{5, 5, BLACK}, {15, 15, BLACK}}));
        else
            EXPECT_TRUE(shows({{5, 5, RED}, {15, 5, GREEN}, {5, 15, BLUE}, {15, 15, WHITE}}));
    }
}

TEST_F(EarlyPictures, APictureDrawnEarlyShowsTheSamePixelsAsOneDrawnAhead) {
    const auto drawnAhead = drawAheadAndShow();
    drawEarly(TextureUtility::requireGraphic(CENTRED), 1);
    EXPECT_EQ(drawAheadAndShow(), drawnAhead);
}

} // namespace
} // namespace kiv
