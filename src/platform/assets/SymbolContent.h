#pragma once

#include "platform/assets/Animation.h"
#include "platform/assets/Symbol.h"
#include "platform/display/Drawing.h"
#include "platform/display/TextFormat.h"

#include <map>
#include <variant>

namespace platform {

using FrameLabels = std::map<std::string, int, std::less<>>;

struct FrameRange {
    int first;
    int last;
};

/// A named `<text>`.
struct AuthoredText {
    std::string text;
    TextFormat format;
    /// The anchor on the first baseline.
    Point position;
    std::optional<double> width;
    /// Shared by the fields made from it, while they are unchanged.
    std::uint64_t stamp = Drawing::newStamp();
};

/// What one element of an asset says.
struct SymbolContent {
    std::string assetName;
    /// A group holds none of these; the others are a drawing, an instance of an asset and a text field.
    std::variant<std::monostate, std::unique_ptr<Drawing>, const Symbol*, AuthoredText> leaf;
    std::vector<std::unique_ptr<Symbol>> children;
    std::string className;
    /// None without a timeline of its own.
    std::optional<int> frames;
    FrameLabels labels;

    // How it stands in its parent.
    std::string name;
    Matrix matrix;
    double opacity = 1;
    std::vector<Animation> movements;
    /// In order of beginning.
    std::vector<Animation> fades;
    /// Empty when it is there on every frame.
    std::vector<FrameRange> presence;

    bool followsOuterTimeline() const { return leaf.index() == 0 && !frames && className.empty(); }
    Matrix matrixOn(int frame) const;
    double opacityOn(int frame) const;
    bool isPresentOn(int frame) const;
};

} // namespace platform
