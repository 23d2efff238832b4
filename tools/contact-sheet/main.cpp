// Draws the frames of a picture or a clip side by side into a PNG file.

#include "platform/assets/GraphicAssets.h"
#include "platform/core/Numbers.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <iostream>

using namespace platform;

namespace {

// Printed to standard error when readOptions() yields nothing; main() then ends with 2.
constexpr const char* USAGE =
    "Usage: contact-sheet ASSET.svg SHEET.png [--scale FACTOR] [--frames FIRST LAST] [--step FRAMES]\n"
    "                     [--background RRGGBB]\n";
constexpr int MOST_FRAMES_BY_DEFAULT = 48;
constexpr double GAP = 6;
constexpr double CAPTION_HEIGHT = 18;

struct Options {
    std::filesystem::path asset;
    std::filesystem::path sheet;
    double scale = 1;
    int first = 1;
    // Without a value the sheet runs to the clip's last frame, and without a step chooseFrames()
    // picks one to suit the span.
    std::optional<int> last;
    std::optional<int> step;
    std::uint32_t background = 0xA9C9DC;
};

/// None when the command line is wrong.
std::optional<Options> readOptions(const std::vector<std::string>& words) try {
    // A missing word makes at() throw std::out_of_range, and a malformed number makes stod() or
    // stoi() throw; both are kinds of std::logic_error, so the handler below turns them into an
    // empty result.
    Options options{words.at(0), words.at(1)};
    for (std::size_t index = 2; index < words.size(); ++index) {
        const std::string& option = words[index];
        if (option == "--scale") {
            options.scale = std::stod(words.at(++index));
        } else if (option == "--frames") {
            options.first = std::stoi(words.at(++index));
            options.last = std::stoi(words.at(++index));
        } else if (option == "--step") {
            options.step = std::stoi(words.at(++index));
        } else if (option == "--background") {
            options.background = std::stoul(words.at(++index), nullptr, 16);
        } else {
            return std::nullopt;
        }
    }
    // A step of zero or less would keep the loop in chooseFrames() from moving on.
    return options.scale > 0 && options.step.value_or(1) > 0 ? std::optional(options) : std::nullopt;
} catch (const std::logic_error&) {
    return std::nullopt;
}

// The default step keeps the sheet to at most 48 frames: 1 to 100 gives 99 / 48 + 1 = 3, hence 34
// frames. An explicit step is not held to that number. The result has at least one frame, which
// drawSheet() needs for its column count.
std::vector<int> chooseFrames(const Options& options, int totalFrames) {
    // The last frame is settled first, so that a FIRST beyond it falls back to it: "--frames 9 4"
    // gives frame 4 alone.
    const int last = std::clamp(options.last.value_or(totalFrames), 1, totalFrames);
    const int first = std::clamp(options.first, 1, last);
    const int step =
        std::min(options.step.value_or((last - first) / MOST_FRAMES_BY_DEFAULT + 1), totalFrames);
    std::vector<int> frames;
    for (int frame = first; frame <= last; frame += step)
        frames.push_back(frame);
    return frames;
}

// Goes over the frames twice: first to find bounds that hold them all, then to draw them, so that
// a moving figure keeps its place from cell to cell.
void drawSheet(const Options& options) {
    // The game's own controls are not linked here, so each shows as its resting look.
    GraphicAssets::registerStandIn([](const Symbol& symbol) -> std::shared_ptr<DisplayObject> {
        // A control without a child "upState" keeps all its children visible.
        const auto control = std::make_shared<Sprite>(symbol);
        if (const auto look = control->getChildByName("upState")) {
            for (const auto& child : control->children())
                child->setVisible(child == look);
        }
        return control;
    });
    const auto graphic = GraphicAssets::load(options.asset).create();
    const auto clip = as<MovieClip>(graphic);
    const auto frames = chooseFrames(options, clip ? clip->totalFrames() : 1);
    const auto show = [&](int frame) {
        if (clip)
            clip->gotoAndStop(frame);
    };

    Rectangle bounds;
    for (const int frame : frames) {
        show(frame);
        bounds = bounds.united(graphic->getBounds(nullptr));
    }
    const Point cell{std::ceil(bounds.width * options.scale) + 2 * GAP,
                     std::ceil(bounds.height * options.scale) + GAP + CAPTION_HEIGHT};
    const int count = static_cast<int>(frames.size());
    // Aims at a sheet about one and a half times as wide as it is high. Twelve cells of 112 by 74
    // give sqrt(1.5 * 12 * 74 / 112) = 3.4, so 4 columns and 3 rows.
    const int columns = std::clamp(toInt32(std::ceil(std::sqrt(1.5 * count * cell.y / cell.x))), 1, count);
    const int rows = (count + columns - 1) / columns;

    BitmapData sheet(toInt32(columns * cell.x), toInt32(rows * cell.y), false, options.background);
    TextField caption;
    for (int index = 0; index < count; ++index) {
        const int row = index / columns;
        const Point corner{index % columns * cell.x + GAP, row * cell.y};
        show(frames[index]);
        // The common corner goes to the origin before the scaling, so the offset is scaled with
        // the picture; the place in the sheet is added afterwards, in sheet pixels.
        sheet.draw(*graphic, Matrix()
                                 .translate(-bounds.x, -bounds.y)
                                 .scale(options.scale, options.scale)
                                 .translate(corner.x, corner.y + CAPTION_HEIGHT));
        caption.setText(std::to_string(frames[index]));
        sheet.draw(caption, Matrix().translate(corner.x, corner.y));
    }
    sheet.savePng(options.sheet);
}

} // namespace

int main(int count, char** arguments) try {
    const auto options = readOptions({arguments + 1, arguments + count});
    if (!options) {
        std::cerr << USAGE;
        return 2;
    }
    drawSheet(*options);
} catch (const std::exception& error) {
    std::cerr << "contact-sheet: " << error.what() << '\n';
    return 1;
}
