#include "game-harness/GameHarness.h"
#include "kiv/game/backgrounds/ParallaxBackground.h"
#include "kiv/game/events/CameraEvent.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "support/Allocations.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/game/backgrounds/GradientColorBackground.h"
#include "tolva/game/foregrounds/ParticleForeground.h"
#include "tolva/support/Playground.h"

namespace tolva {
namespace {

/// A view that the test moves.
struct HandCamera final : virtual kiv::ICamera, virtual EventDispatcher {
    void update(double) override {}
    void reposition() override { dispatchEvent(kiv::CameraEvent(kiv::CameraEvent::REPOSITIONED)); }
};

/// The main level's sky and snow with nothing between them.
class Scenery : public kiv::TestLevel {
public:
    explicit Scenery(bool draw = false)
        : TestLevel({.level = {.bounds = levels::mainLevel().bounds,
                               .camera = kiv::CameraSetup(typeOf<HandCamera>()),
                               .backgrounds = levels::skyAndHills(),
                               .foregrounds = {levels::snow()}}},
                    {.width = 700, .height = 700, .draw = draw}) {}

    void jumpTo(Point corner) {
        camera().setViewPortPosition(corner);
        camera().reposition();
        step();
    }

    unsigned skyColor() const { return as<GradientColorBackground>(scene().backgrounds().front())->color(); }
    const auto& flakes() const { return as<ParticleForeground>(scene().foregrounds().front())->particles(); }
};

int brightness(unsigned color) {
    return (color >> 16 & 0xFF) + (color >> 8 & 0xFF) + (color & 0xFF);
}

TEST(Sky, DarkensTowardTheTopAndHoldsItsColourBeyondTheLevel) {
    Scenery game;
    const auto colorAt = [&](double y) {
        game.jumpTo({0, y});
        return game.skyColor();
    };
    const Rectangle level = game.camera().levelBounds();
    EXPECT_GT(brightness(colorAt(0)), 2 * brightness(colorAt(-24000)));
    EXPECT_EQ(colorAt(level.top() - 900), colorAt(level.top()));
    EXPECT_EQ(colorAt(level.bottom() + 900), colorAt(level.bottom() - 28));
    EXPECT_NE(colorAt(level.top()), 0u);
}

TEST(Sky, StarsFadeInAndStandStillOnTheScreen) {
    Scenery game(true);
    for (std::size_t layer = 2; layer < game.scene().backgrounds().size(); ++layer)
        game.scene().backgrounds()[layer]->setVisible(false);
    game.scene().foregrounds().front()->setVisible(false);
    // Over black, the picture's light is in proportion to its alpha.
    game.scene().backgrounds().front()->setVisible(false);
    const auto lightAt = [&](Point corner) {
        game.jumpTo(corner);
        const auto picture = game.screenshot();
        double light = 0;
        for (const auto pixel : picture->pixels())
            light += brightness(pixel);
        return light;
    };

    const double full = lightAt({0, -21000});
    ASSERT_GT(full, 0);
    EXPECT_NEAR(lightAt({555, -25000}) / full, 1, 0.002);
    EXPECT_NEAR(lightAt({0, -19500}) / full, 0.5, 0.02);
    EXPECT_EQ(lightAt({0, -18000}), 0);
}

/// The far clouds' disk over black: near white, and the only thing in the picture redder than blue.
bool isDiskFace(unsigned pixel) {
    const int red = pixel >> 16 & 0xFF;
    return red >= 200 && red - static_cast<int>(pixel & 0xFF) >= 5;
}

TEST(Sky, TheSunHasGoneDownBeforeNightFalls) {
    Scenery game(true);
    // The far clouds alone, over black, where nothing but the disk's face is both bright and redder than
    // blue.
    const auto& backgrounds = game.scene().backgrounds();
    for (std::size_t layer = 0; layer < backgrounds.size(); ++layer)
        backgrounds[layer]->setVisible(layer == 2);
    game.scene().foregrounds().front()->setVisible(false);
    const auto sunlitPixelsAt = [&](double y) {
        // From this x the sun stands in the middle of the view across.
        game.jumpTo({8400, y});
        const auto picture = game.screenshot();
        return std::ranges::count_if(picture->pixels(), [](unsigned pixel) { return isDiskFace(pixel); });
    };
    const auto isNight = [](unsigned sky) { return (sky & 0xFF) > (sky >> 16 & 0xFF); };

    EXPECT_GT(sunlitPixelsAt(-8000), 1000) << "the sun is up in summer";
    int nightViews = 0;
    for (double y = -15000; y > -25000; y -= 500) {
        const auto sunlit = sunlitPixelsAt(y);
        if (isNight(game.skyColor())) {
            ++nightViews;
            EXPECT_EQ(sunlit, 0) << "view at " << y;
        }
    }
    EXPECT_GT(nightViews, 10);
}

/// Whether the pixel is the sky with warm light over it, as the sun's disk, its glow and its rays are over
/// any sky, however pale or faint: red rises above the sky's by more than blue does, and blue by much less
/// than red, where white and grey light over a blue night raise blue by half as much as red.
bool isSunlit(unsigned pixel, unsigned sky) {
    const auto rise = [&](int shift) {
        return static_cast<int>(pixel >> shift & 0xFF) - static_cast<int>(sky >> shift & 0xFF);
    };
    const int red = rise(16);
    const int blue = rise(0);
    return red - blue > 24 && 5 * blue < 2 * red;
}

/// Sunlit pixels whose neighbours two pixels away are sunlit too: a disk or its light, and no star.
std::int64_t sunlitArea(const BitmapData& picture, unsigned sky) {
    const auto pixels = picture.pixels();
    std::vector<char> sunlit(pixels.size());
    std::ranges::transform(pixels, sunlit.begin(), [&](unsigned pixel) { return isSunlit(pixel, sky); });
    const int width = picture.width();
    std::int64_t area = 0;
    for (std::size_t at = 2 * width; at + 2 * width < sunlit.size(); ++at)
        area += sunlit[at] && sunlit[at - 2] && sunlit[at + 2] && sunlit[at - 2 * width] &&
                sunlit[at + 2 * width];
    return area;
}

bool isNight(unsigned sky) {
    return (sky & 0xFF) > (sky >> 16 & 0xFF);
}

struct SkyScreen {
    int width;
    int height;
    Point view;
};

void PrintTo(const SkyScreen& screen, std::ostream* out) {
    *out << screen.width << " x " << screen.height;
}

/// The main level in the real game at a screen's size, its objects and the heads-up display hidden, so that
/// the screen shows the sky, the far pictures and the snow as they are at any height the test moves the view
/// to.
class SkyOnScreen {
public:
    explicit SkyOnScreen(const SkyScreen& screen)
        : _game({.width = screen.width, .height = screen.height, .draw = true}) {
        _game.play();
        _game.view("hud").setVisible(false);
        const auto& tracking = scene().camera();
        _camera->setLevelBounds(tracking->levelBounds());
        _camera->setViewPort(tracking->viewPort());
        scene().setCamera(_camera);
    }

    kiv::LevelSceneGraph& scene() const { return *_game.level().sceneGraph(); }
    Point viewSize() const {
        const Rectangle view = _camera->viewPort();
        return {view.width, view.height};
    }
    unsigned skyColor() const { return as<GradientColorBackground>(scene().backgrounds().front())->color(); }

    std::shared_ptr<BitmapData> lookAt(Point corner) {
        _camera->setViewPortPosition(corner);
        _camera->reposition();
        // What comes into view in the first step is hidden before the second draws it.
        _game.step();
        for (kiv::GameObject& object : scene().objects())
            object.setVisible(false);
        _game.step();
        return _game.screenshot();
    }

private:
    GameHarness _game;
    std::shared_ptr<HandCamera> _camera = std::make_shared<HandCamera>();
};

class SunUnderTheNight : public testing::TestWithParam<SkyScreen> {};

TEST_P(SunUnderTheNight, NeverShowsFromTheFallSkyToTheMoon) {
    SkyOnScreen sky(GetParam());
    ASSERT_NEAR(sky.viewSize().x, GetParam().view.x, 1);
    ASSERT_NEAR(sky.viewSize().y, GetParam().view.y, 1);
    const double levelTop = sky.scene().camera()->levelBounds().top();
    // The stars behind the far pictures can hide no sun, and their pale lights are warmer than the night.
    sky.scene().backgrounds()[1]->setVisible(false);

    int nightViews = 0;
    for (double y = -12500; y >= levelTop; y -= 250) {
        const auto picture = sky.lookAt({5000, y});
        if (!isNight(sky.skyColor()))
            continue;
        ++nightViews;
        if (std::getenv("SKY_SHOTS"))
            picture->savePng(std::string(std::getenv("SKY_SHOTS")) + "/" +
                             std::to_string(int(GetParam().view.y)) + "_" + std::to_string(int(-y)) + ".png");
        EXPECT_EQ(sunlitArea(*picture, sky.skyColor()), 0) << "view top at " << y;
    }
    EXPECT_GT(nightViews, 10);
}

// Screens up to 2560 x 1600, and the taller views of portrait windows and 3840 x 2160, show no sun under the
// night.
INSTANTIATE_TEST_SUITE_P(
    ViewHeights, SunUnderTheNight,
    testing::Values(SkyScreen{1920, 1080, {1280, 720}}, SkyScreen{2560, 1440, {1707, 960}},
                    SkyScreen{2560, 1600, {1707, 1067}}, SkyScreen{1080, 1920, {720, 1280}},
                    SkyScreen{3840, 2160, {2560, 1440}}),
    [](const auto& test) { return std::to_string(static_cast<int>(test.param.view.y)); });

TEST(Sky, ShowsOneSunAcrossTheWidestView) {
    SkyOnScreen sky({3840, 2160, {2560, 1440}});
    // The far clouds alone, over black, where only the disk's face is redder than blue.
    const auto& backgrounds = sky.scene().backgrounds();
    for (std::size_t layer = 0; layer < backgrounds.size(); ++layer)
        backgrounds[layer]->setVisible(layer == 2);
    for (const double x : {0.0, 2500.0, 5000.0, 8800.0}) {
        const auto picture = sky.lookAt({x, -7000});
        const auto pixels = picture->pixels();
        std::vector<int> warmColumns;
        for (std::size_t index = 0; index < pixels.size(); ++index) {
            if (isDiskFace(pixels[index]))
                warmColumns.push_back(static_cast<int>(index % picture->width()));
        }
        std::ranges::sort(warmColumns);
        ASSERT_GT(warmColumns.size(), 1000u) << "the sun is up in summer, view at " << x;
        EXPECT_LT(warmColumns.back() - warmColumns.front(), 600) << "view at " << x;
    }
}

/// The area of the largest patch of bright light in the picture, in pixels.
std::int64_t largestLight(const BitmapData& picture) {
    const int width = picture.width();
    const int height = picture.height();
    std::vector<char> bright(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column)
            bright[static_cast<std::size_t>(row) * width + column] =
                brightness(picture.getPixel(column, row)) >= 400;
    }
    std::int64_t largest = 0;
    std::vector<std::size_t> patch;
    for (std::size_t seed = 0; seed < bright.size(); ++seed) {
        if (!bright[seed])
            continue;
        bright[seed] = false;
        patch.assign(1, seed);
        for (std::size_t next = 0; next < patch.size(); ++next) {
            const std::size_t at = patch[next];
            const int column = static_cast<int>(at % width);
            for (const std::size_t neighbour : {column > 0 ? at - 1 : at, column + 1 < width ? at + 1 : at,
                                                at >= std::size_t(width) ? at - width : at, at + width})
                if (neighbour < bright.size() && bright[neighbour]) {
                    bright[neighbour] = false;
                    patch.push_back(neighbour);
                }
        }
        largest = std::max<std::int64_t>(largest, std::ssize(patch));
    }
    return largest;
}

// A screen as wide as the widest shows part of the star picture twice, side by side, so nothing in it may
// stand out to be seen twice: no light larger than a bright star's.
TEST(Sky, TheStarPictureHoldsNothingThatReadsAsARepeat) {
    SkyOnScreen sky({2560, 1440, {1707, 960}});
    const auto& backgrounds = sky.scene().backgrounds();
    for (std::size_t layer = 0; layer < backgrounds.size(); ++layer)
        backgrounds[layer]->setVisible(layer == 1);
    for (const Point corner : {Point{5000, -23000}, Point{123, -24500}}) {
        const auto picture = sky.lookAt(corner);
        EXPECT_LT(largestLight(*picture), 300) << "view at " << corner.x << ", " << corner.y;
    }
}

TEST(Sky, NeverShowsBelowTheHills) {
    Scenery game(true);
    const auto& backgrounds = game.scene().backgrounds();
    for (const std::size_t layer : {0, 1, 2, 4, 5, 6})
        backgrounds[layer]->setVisible(false);

    std::set<unsigned> colors;
    for (double y = 1100; y > -4000; y -= 450) {
        game.jumpTo({0, y});
        const Rectangle mountains =
            as<kiv::ParallaxBackground>(backgrounds[4])->pictureBounds(game.camera().viewPort());
        const auto picture = game.screenshot();
        EXPECT_EQ(picture->getPixel(350, 0), 0u);
        for (int row = toInt32(mountains.bottom() - y); row < picture->height(); ++row)
            colors.insert(picture->getPixel(350, row));
    }
    EXPECT_THAT(colors, testing::AllOf(testing::IsSubsetOf({0x99CCCCu, 0x99CC66u, 0x88BB55u}),
                                       testing::Contains(0x88BB55u)));
}

TEST(Sky, TheBandsUnderTheHillsComeIntoViewWithoutAllocating) {
    Scenery game;
    game.jumpTo({0, -4000});
    for (double y = -4000; y < 1100; y += 450) {
        SCOPED_TRACE(y);
        EXPECT_EQ(allocationsOf([&] { game.jumpTo({0, y}); }), 0U);
    }
}

TEST(Sky, LargePicturesAreReadyBeforeTheyComeIntoViewAndStaySo) {
    GameHarness game;
    game.play();
    for (const int height : {720, 900}) {
        game.resize(1280, height);
        game.step(2);
        kiv::DrawContext3D& drawContext = *game.level().sceneGraph()->drawContext();
        drawContext.garbageCollect();

        const int resources = game.gpuResourceCount();
        for (const char* picture :
             {"Background01", "Background02", "Background03", "Background04", "Background05", "Moon"})
            drawContext.acquireRepeatingSpriteRenderer(graphicID(picture));
        EXPECT_EQ(game.gpuResourceCount(), resources);
    }
}

TEST(Snow, FallsOnlyAtTheHeightsOfWinter) {
    Scenery game;
    for (const auto& [y, snows] :
         {std::pair{-17500, false}, {-19000, true}, {-23000, false}, {-22000, true}, {0, false}}) {
        game.jumpTo({0, static_cast<double>(y)});
        EXPECT_EQ(game.flakes().size() > 15, snows) << "view at " << y;
        game.step(1200);
        EXPECT_EQ(!game.flakes().empty(), snows) << "view at " << y;
    }
}

TEST(Snow, KeepsItsDensityAroundAMovingViewAndNeverAppearsInSight) {
    Scenery game;
    for (const Point velocity : {Point{}, Point{0, -3}, Point{0, 3}, Point{4, -1}, Point{-4, 0}}) {
        game.jumpTo({5000 + 1000 * velocity.x, -19800});
        constexpr int FRAMES = 600;
        double flakesInSight = 0;
        for (int frame = 0; frame < FRAMES; ++frame) {
            game.camera().setViewPortPosition(game.camera().viewPort().topLeft() + velocity);
            const Rectangle view = game.camera().viewPort();
            std::set<double> known;
            for (const ForegroundParticle& flake : game.flakes())
                known.insert(flake.parallax);
            game.step();

            for (const ForegroundParticle& flake : game.flakes()) {
                // A side is filled on the frame on which the view has crossed it, so a sliver is in sight.
                const bool inSight = view.inflated(-6, -6).contains(flake.drawnPosition(view));
                ASSERT_TRUE(!inSight || known.contains(flake.parallax));
                flakesInSight += inSight;
            }
        }
        EXPECT_NEAR(flakesInSight / FRAMES, 21, 11) << "moving by " << velocity.x << ", " << velocity.y;
    }
}

} // namespace
} // namespace tolva
