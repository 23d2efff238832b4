/*
 * Checks how SVG artwork becomes display objects: its bounds, its timing, the lifetime of children
 * on a timeline, named classes, errors and lookup by dotted name. Some tests load the drawings
 * kept beside them, others write files to a temporary folder first, and one walks through the
 * whole asset folder. The last two tests work on SvgDocument directly, with markup built in
 * memory, and compare painted pixels and measured bounds while documents come and go.
 */
#include "harness/Harness.h"
#include "harness/TemporaryFolder.h"
#include "platform/assets/SvgDrawing.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Fixtures.h"
#include "platform/display/TextField.h"
#include "support/Allocations.h"
#include "support/Errors.h"

#include <fstream>
#include <gmock/gmock.h>

using namespace platform;
using testing::HasSubstr;
namespace fs = std::filesystem;

TEST(GraphicAssets, BoundsAreThoseOfThePaintAfterClipping) {
    EXPECT_EQ(testSymbol("Tile").create()->getBounds(nullptr), (Rectangle{-10.5, -4.25, 21, 8.5}));
    EXPECT_EQ(testSymbol("Dot").create()->getBounds(nullptr), (Rectangle{-5, -5, 10, 10}));
    const Rectangle blurred = testSymbol("Blurred").create()->getBounds(nullptr);
    // A blur spreads without a sharp end, so the width is held between two limits instead of to
    // one number.
    EXPECT_THAT(blurred.width, testing::AllOf(testing::Gt(20), testing::Lt(34)));
    // A symbol without a timeline is not a MovieClip, so the cast gives null.
    EXPECT_FALSE(as<MovieClip>(testSymbol("Dot").create()));
}

TEST(GraphicAssets, ATranslucentGroupIsWholeOnTheFarSideOfItsPartsOrigin) {
    const auto fader = testScene()->getChildByName("fader");
    EXPECT_EQ(fader->getBounds(nullptr), (Rectangle{-10, -10, 10, 10}));

    BitmapData pixels(10, 10);
    // The paint lies from -10 to 0 on both axes, so it has to be moved by 10 to fall inside the
    // bitmap.
    pixels.draw(*fader, Matrix().translate(10, 10));
    // An alpha of 0x80 is 128 of 255, one half. Two distant pixels are read so that a group cut
    // off on one side would show.
    EXPECT_EQ(pixels.getPixel32(2, 2), 0x80FF0000);
    EXPECT_EQ(pixels.getPixel32(7, 7), 0x80FF0000);
}

TEST(GraphicAssets, AnimationsKeepSvgTiming) {
    // Frame 1 is time zero, so frame 16 is 15 frames in. The slider covers 100 in 60 frames: 10 +
    // 100 × 15 / 60 = 35, and from frame 61 it rests at 110. The swing is at 90 again at frame 76,
    // a full 60 frames after frame 16.
    const struct {
        int frame;
        double x, opacity, rotation;
    } cases[] = {{1, 10, 0.25, 0},  {16, 35, 0.25, 90},  {31, 60, 1, 60},    {46, 85, 0.75, 30},
                 {61, 110, 0.1, 0}, {76, 110, 0.25, 90}, {121, 110, 0.25, 0}};
    const auto scene = testScene();
    for (const auto& [frame, x, opacity, rotation] : cases) {
        SCOPED_TRACE(frame);
        // Each row is reached by a jump, so the values must follow from the frame number and not
        // from having played the frames between.
        scene->gotoAndStop(frame);
        EXPECT_NEAR(scene->getChildByName("slider")->x(), x, 1e-6);
        EXPECT_NEAR(scene->getChildByName("fader")->alpha(), opacity, 1e-6);
        EXPECT_NEAR(scene->getChildByName("swing")->rotation(), rotation, 1e-3);
    }
    scene->gotoAndStop(4);
    // Reaching 90 degrees in 15 frames is 6 a frame, and frame 4 is three frames in, which gives
    // the linear 18.
    EXPECT_LT(scene->getChildByName("swing")->rotation(), 9) << "eased to well under the linear 18";
    scene->gotoAndStop(70);
    EXPECT_EQ(scene->getChildByName("fader")->alpha(), 0.9);
}

TEST(GraphicAssets, AChildComesBackAsTheSameObjectInItsPlace) {
    const auto scene = testScene();
    // The dot is absent on frame 1 and arrives on frame 2.
    EXPECT_FALSE(scene->getChildByName("dot"));
    scene->gotoAndStop(2);
    const auto dot = scene->requireChild("dot");
    EXPECT_TRUE(testSymbol("Dot").isInstance(*dot));
    EXPECT_NEAR(dot->rotation(), 30, 1e-9);

    // From here on code has changed two children of the timeline: one is moved and one removed.
    // Both changes must outlast the jumps that follow.
    scene->getChildByName("backdrop")->setY(7);
    scene->removeChild(scene->getChildByName("swing"));
    scene->gotoAndStop(4);
    // The local pointer keeps the dot alive, so its missing parent shows that the timeline has
    // taken it out.
    EXPECT_FALSE(dot->parent());
    scene->gotoAndStop("middle");
    // Coming back, the dot is the same object and goes in at index 1, not at the end of the list.
    EXPECT_EQ(scene->getChildAt(1), dot);
    EXPECT_EQ(scene->getChildByName("backdrop")->y(), 7);
    EXPECT_FALSE(scene->getChildByName("swing"));

    // A number past the end lands on the last frame, 121, and stepping on from there does not wrap
    // round to 1.
    scene->gotoAndStop(999);
    scene->nextFrame();
    EXPECT_EQ(scene->currentFrame(), 121);
    // An unknown label is an error, unlike a frame number that is too large.
    EXPECT_EQ(errorOf([&] { scene->gotoAndStop("nowhere"); }), "Frame label not found: nowhere");
}

TEST(GraphicAssets, AChildThatComesOnTheTimelineFindsRoomForItself) {
    const auto row = as<MovieClip>(testSymbol("Row").create());
    // Frame 2 brings in a child. The list of children must already have room for it, or growing
    // the list would be counted as an allocation.
    EXPECT_EQ(allocationsOf([&] { row->gotoAndStop(2); }), 0U);
    EXPECT_EQ(row->numChildren(), 5);
}

TEST(GraphicAssets, ANamedClassHasItsChildrenInItsConstructor) {
    const Sprite panel(testSymbol("Panel"));
    // The typed lookup works because the class was registered under its name before the panel was
    // loaded.
    const auto lamp = panel.requireChild<Lamp>("lamp");
    EXPECT_EQ(lamp->x(), 300);
    // A named child can also be read as a property, and that gives the same object and not a copy.
    EXPECT_EQ(panel.getProperty("lamp")->object<Lamp>(), lamp);

    const auto caption = as<TextField>(lamp->caption);
    ASSERT_TRUE(caption);
    caption->setText("Longer");
    // The new text has another width, but its middle stays at 80 in the lamp's space: centred text
    // grows to both sides.
    EXPECT_NEAR(caption->getBounds(lamp.get()).center().x, 80, 0.01);
    // The field's y alone is not where the letters stand, so the baseline is added before
    // comparing.
    EXPECT_NEAR(caption->y() + caption->baseline(), 90, 0.01);
}

TEST(GraphicAssets, MalformedFilesAreRefusedByName) {
    // Each piece of art is placed inside the group of a file called Broken.svg. That is why a
    // reference to Broken.svg#art is one to itself, and why the bare opening tag leaves the
    // document's tags unmatched.
    const struct {
        const char *art, *message;
    } cases[] = {
        {"<g>", "mismatch"},
        {R"(<g data-on="nowhere"/>)", "unknown frame label"},
        {R"(<g data-name="a" transform="turn 4"/>)", "malformed transform"},
        {R"(<g><animate attributeName="fill" values="0" dur="1s"/></g>)", "only transform and opacity"},
        {R"(<g><animate attributeName="opacity" values="0;1" keyTimes="0" dur="1s"/></g>)", "keyTimes"},
        {R"(<use href="Missing.svg#art"/>)", "Missing.svg"},
        {R"(<use xlink:href="Missing.svg#art"/>)", "Missing.svg"},
        {R"(<use href="Broken.svg#art"/>)", "contains itself"},
        {R"(<use href="Leaf.svg#art" xlink:href="Missing.svg#art"/>)", "give only xlink:href"},
        {R"(<g><animate xlink:href="#x" attributeName="opacity" values="0;1" dur="1s"/></g>)",
         "an animation names no other part"}};
    // The process id keeps test processes that run side by side from writing into one folder.
    const fs::path folder = fs::path(testing::TempDir()) / ("graphics-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const auto& [art, message] : cases) {
        // The stream is a temporary, so the file is closed at the end of this statement, before it
        // is loaded. Each case overwrites the same path, so a failure that was remembered by path
        // would report the message of an earlier case.
        std::ofstream(folder / "Broken.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")"
            << R"( viewBox="0 0 9 9"><g id="art">)" << art << "</g></svg>";
        // The message has to name the file as well as the reason.
        EXPECT_THAT(errorOf([&] { GraphicAssets::load(folder / "Broken.svg"); }),
                    AllOf(HasSubstr("Broken.svg"), HasSubstr(message)));
    }
    fs::remove_all(folder);
}

TEST(GraphicAssets, AreFoundByDottedNameAndReadOnce) {
    // Equal addresses show that both calls reach one loaded symbol instead of reading the file
    // twice.
    EXPECT_EQ(&GraphicAssets::get("tolva.assets.graphics.Bee"),
              GraphicAssets::find("tolva.assets.graphics.Bee"));
    // For an unknown name, find gives null and drawingsOf an empty list, while get raises an error
    // that carries the name.
    EXPECT_FALSE(GraphicAssets::find("tolva.assets.graphics.Nothing"));
    EXPECT_TRUE(GraphicAssets::drawingsOf("tolva.assets.graphics.Nothing").empty());
    EXPECT_THAT(errorOf([] { GraphicAssets::get("tolva.assets.graphics.Nothing"); }), HasSubstr("Nothing"));
}

TEST(GraphicAssets, ListTheDrawingsOfTheAssetsThatTheyUseOnceEach) {
    const TemporaryFolder assets;
    const fs::path folder = assets.path() / "graphics";
    fs::create_directory(folder);
    const auto write =
        [&](const std::string& name, const std::string& art) {
            std::ofstream(folder / name)
                << R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")"
                << R"( viewBox="0 0 20 20"><g id="art">)" << art << "</g></svg>";
        };
    write("Leaf.svg", R"(<circle r="2" cx="5" cy="5"/>)");
    // The sources name another file by xlink:href, which Inkscape 1.2 needs; browsers also take href.
    for (const std::string form : {"href", "xlink:href"}) {
        // The tag is left open here, so that the first use can be closed plainly and the second
        // can still take a transform.
        const std::string use = "<use " + form + R"(="Leaf.svg#art")";
        // The file name takes what stands before the colon. Without a colon, find gives npos and
        // substr keeps the whole word, so the names end in href and xlink.
        write("Branch_" + form.substr(0, form.find(':')) + ".svg",
              R"(<rect width="1" height="9"/>)" + use + "/>" + use +
                  R"svg( transform="translate(8 0)"/>)svg");
    }
    // The files are written before the harness is made with their folder, and they are then found
    // under the prefix "test.graphics".
    Harness harness({.assetFolder = assets.path()});

    const auto leaf = GraphicAssets::drawingsOf("test.graphics.Leaf");
    ASSERT_EQ(leaf.size(), 1);
    for (const char* branch : {"test.graphics.Branch_href", "test.graphics.Branch_xlink"}) {
        const auto drawings = GraphicAssets::drawingsOf(branch);
        // The rectangle and the leaf make two, although the leaf is used twice.
        EXPECT_EQ(drawings.size(), 2) << branch;
        EXPECT_EQ(std::ranges::count(drawings, leaf.front()), 1) << branch;
    }
}

TEST(GraphicAssets, AllOfTheGamesArtworkLoadsAndShowsSomething) {
    // The function makes a plain Sprite from whatever symbol it is handed, so the artwork can be
    // shown without the game's own classes.
    GraphicAssets::registerStandIn([](const Symbol& symbol) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<Sprite>(symbol);
    });
    for (const auto& file : fs::directory_iterator(TOLVA_SOURCE_DIR "/assets/graphics")) {
        if (file.path().extension() != ".svg")
            continue;
        const auto graphic = GraphicAssets::load(file).create();
        const auto clip = as<MovieClip>(graphic);
        const int frames = clip ? clip->totalFrames() : 1;
        BitmapData pixels(32, 32);
        // The step samples at most eight frames or so of a long clip: with 121 frames it is 121 /
        // 8 + 1 = 16, giving frames 1, 17 and on to 113. The added 1 keeps the loop moving when
        // there are fewer than eight.
        for (int frame = 1; frame <= frames; frame += frames / 8 + 1) {
            if (clip)
                clip->gotoAndStop(frame);
            // An empty box would make the scale a division by zero. Otherwise the box is first
            // moved to the origin and then stretched to fill the bitmap.
            if (const Rectangle box = graphic->getBounds(nullptr); !box.isEmpty())
                pixels.draw(*graphic,
                            Matrix().translate(-box.x, -box.y).scale(32 / box.width, 32 / box.height));
        }
        // The frames are painted over one another in one bitmap, so a clip passes if any sampled
        // frame leaves a mark.
        EXPECT_NE(std::ranges::max(pixels.pixels()), 0U) << file;
    }
    // The registration is static and would otherwise last into the tests that run later in this
    // process.
    GraphicAssets::registerStandIn(nullptr);
}

namespace {

/// A half-transparent square, or an opaque one.
std::string squareOf(const std::string& color, const std::string& opacity = "0.5", int size = 4) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><g id="square" opacity=")" + opacity +
           R"("><rect width=")" + std::to_string(size) + R"(" height="4" fill=")" + color +
           R"("/></g></svg>)";
}

/// Shows the square of a document.
struct Square final : DisplayObject {
    explicit Square(std::shared_ptr<const SvgDocument> document) : square(std::move(document), "square") {}
    // The pointer is to a member, so it is good for as long as this object lives.
    const Drawing* drawing() const override { return &square; }
    SvgDrawing square;
};

// Reads one pixel at 1, 1, which is inside the square at both widths used below, 4 and 2.
std::uint32_t paintedColor(const SvgDocument& document) {
    BitmapData pixels(4, 4);
    // Kept rasters would hide the document.
    pixels.drawOnce(Square(std::shared_ptr<const SvgDocument>(&document, [](auto*) {})), {});
    return pixels.getPixel32(1, 1);
}

} // namespace

TEST(SvgDocument, DrawsAndMeasuresAlikeOnceOthersHaveTakenItsPlaceInMemory) {
    auto red = std::make_shared<SvgDocument>();
    // The two texts differ in opacity. The half alpha expected below shows that the first is the
    // one painted.
    red->load(squareOf("#ff0000"), squareOf("#ff0000", "1"), {0, 0, 4, 4}, false);
    const SvgDrawing square(red, "square");
    EXPECT_EQ(paintedColor(*red), 0x80FF0000);

    // The others are kept alive together, so each has an address of its own while red must go on
    // painting red.
    std::vector<std::unique_ptr<SvgDocument>> others;
    for (int count = 0; count < 40; ++count) {
        others.push_back(std::make_unique<SvgDocument>());
        others.back()->load(squareOf("#0000ff"), "", {0, 0, 4, 4}, false);
        EXPECT_EQ(paintedColor(*others.back()), 0x800000FF);
    }
    EXPECT_EQ(paintedColor(*red), 0x80FF0000);
    EXPECT_EQ(square.bounds(), (Rectangle{0, 0, 4, 4}));
}

TEST(SvgDocument, OneMadeWhereAnotherWasDrawsAndMeasuresItsOwnPaint) {
    // An optional builds its value in its own storage, so the second document stands at the very
    // address of the first. Anything remembered by address would give the second the first one's
    // width of 4 instead of 2.
    std::optional<SvgDocument> document;
    for (const int width : {4, 2}) {
        document.emplace().load(squareOf("#ff0000", "0.5", width), squareOf("#ff0000", "1", width),
                                {0, 0, 4, 4}, false);
        EXPECT_EQ(document->measure("#square"), (Rectangle{0, 0, static_cast<double>(width), 4}));
        EXPECT_EQ(paintedColor(*document), 0x80FF0000);
        document.reset();
    }
}
