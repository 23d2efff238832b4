/*
 * Turns attribute text into numbers, matrices, colours, frame ranges, animations and text formats,
 * and throws an Error that quotes the offending text where a check fails. The list readers rest on
 * split, which drops blank pieces, and the numeric ones on readNumbers, which takes finite numbers
 * only. Nothing is kept between calls. The views that link and inherited return point into the
 * pugixml tree and must not outlive it.
 */
#include "platform/assets/SvgSyntax.h"

#include "platform/core/Error.h"
#include "platform/core/Numbers.h"

#include <charconv>
#include <fmt/core.h>

namespace platform::svg {

namespace {

constexpr std::string_view BLANKS = " \t\r\n";

[[noreturn]] void fail(std::string_view what, std::string_view text) {
    throw Error(fmt::format("{}: \"{}\"", what, text));
}

// A text of nothing but padding becomes empty: the prefix takes all of it, then find_last_not_of
// gives npos, and npos + 1 wraps to 0.
std::string_view trimmed(std::string_view text, std::string_view padding = BLANKS) {
    text.remove_prefix(std::min(text.find_first_not_of(padding), text.size()));
    return text.substr(0, text.find_last_not_of(padding) + 1);
}

/// The pieces that are not blank.
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of(separators), text.size());
        if (const auto piece = trimmed(text.substr(0, end)); !piece.empty())
            pieces.push_back(piece);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

// The unit may be missing: with "s", both 1.5s and 1.5 give 1.5. Other units are refused, since
// 500ms leaves 500m, which is not one number. An empty text is refused too.
double readQuantity(std::string_view text, std::string_view unit) {
    return readNumber(text.ends_with(unit) ? text.substr(0, text.size() - unit.size()) : text);
}

Animation::Kind readTransformKind(std::string_view name) {
    using enum Animation::Kind;
    constexpr std::pair<std::string_view, Animation::Kind> KINDS[] = {
        {"translate", Translate}, {"rotate", Rotate}, {"scale", Scale}, {"skewX", SkewX}, {"skewY", SkewY}};
    for (const auto& [word, kind] : KINDS) {
        if (word == name)
            return kind;
    }
    fail("unknown transform", name);
}

Animation::Sample readSample(Animation::Kind kind, std::string_view text) {
    const auto numbers = readNumbers(text);
    Animation::Sample sample{};
    if (numbers.empty() || numbers.size() > sample.size())
        fail("wrong count of numbers", text);
    std::ranges::copy(numbers, sample.begin());
    // A single factor scales both axes: 2 becomes 2, 2. Left at 0, the second would flatten the
    // artwork.
    if (kind == Animation::Kind::Scale && numbers.size() == 1)
        sample[1] = sample[0];
    return sample;
}

// Needs the animation's values and its discrete flag to be set already, and at least one value,
// because front is taken as soon as the counts match.
std::vector<double> readKeyTimes(std::string_view text, const Animation& animation) {
    std::vector<double> times;
    for (const auto piece : split(text, ";"))
        times.push_back(readNumber(piece));
    const double count = static_cast<double>(animation.values.size());
    if (text.empty()) {
        // Times that are not given are spread evenly: three values get 0, 0.5 and 1, but three
        // discrete ones get 0, 1/3 and 2/3, so that the last is held as long as the others. The
        // max keeps a lone value from dividing by 0.
        for (int index = 0; index < count; ++index)
            times.push_back(index / (animation.discrete ? count : std::max(count - 1, 1.0)));
    }
    if (times.size() != animation.values.size() || times.front() != 0 || !std::ranges::is_sorted(times))
        fail("keyTimes must rise from 0, one for each value", text);
    return times;
}

// The count is that of the intervals, one less than the values: three values need two curves.
std::vector<Animation::Spline> readSplines(std::string_view text, std::size_t count) {
    std::vector<Animation::Spline> splines;
    for (const auto piece : split(text, ";")) {
        const auto numbers = readNumbers(piece);
        if (numbers.size() != 4)
            fail("a key spline has four numbers", piece);
        splines.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    if (splines.size() != count)
        fail("keySplines must have one curve for each interval", text);
    return splines;
}

std::uint32_t readColor(std::string_view text) {
    std::string digits;
    if (text.starts_with('#')) {
        // The short form doubles each digit: #fa0 has 4 characters and becomes ffaa00, while
        // #ffaa00 is copied as it is. A text without # leaves no digits, so the length check below
        // refuses it.
        for (const char digit : text.substr(1))
            digits.append(text.size() == 4 ? 2 : 1, digit);
    }
    std::uint32_t color = 0;
    const char* end = digits.data() + digits.size();
    if (digits.size() != 6 || std::from_chars(digits.data(), end, color, 16).ptr != end)
        fail("a text field's fill is #rgb or #rrggbb", text);
    return color;
}

/// Each `<tspan>` is a line, and runs of blanks count as one.
std::string readLines(pugi::xml_node element) {
    std::string lines;
    for (const pugi::xml_node child : element.children()) {
        std::string line;
        for (const auto word : split(child.text().get(), BLANKS))
            line.append(line.empty() ? "" : " ").append(word);
        // The newline goes in front of a line, and only once there is text. So an empty tspan
        // between two others leaves an empty line, but one at the beginning leaves nothing.
        lines.append(lines.empty() ? "" : "\n").append(line);
    }
    return lines;
}

} // namespace

std::vector<double> readNumbers(std::string_view text) {
    std::vector<double> numbers;
    // from_chars takes no plus sign, so one that parts two numbers is trimmed along with commas
    // and blanks. Numbers may also touch: 10-5 gives 10 and -5, because the first ends where the
    // minus begins. A blank text gives an empty list.
    for (auto rest = trimmed(text); !rest.empty(); rest = trimmed(rest, " \t\r\n,+")) {
        double number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        // from_chars also reads inf and nan, so they are refused here.
        if (error != std::errc{} || !std::isfinite(number))
            fail("not a number", text);
        numbers.push_back(number);
        rest.remove_prefix(end - rest.data());
    }
    return numbers;
}

double readNumber(std::string_view text) {
    const auto numbers = readNumbers(text);
    if (numbers.size() != 1)
        fail("not one number", text);
    return numbers[0];
}

Matrix readTransform(std::string_view text) {
    Matrix result;
    // SVG applies the rightmost step to a point first, so each step that is read goes before the
    // result so far: with translate(10) scale(2), x = 3 becomes 6 and then 16.
    for (const auto step : split(text, ")")) {
        const auto pieces = split(step, "(");
        if (pieces.size() != 2)
            fail("malformed transform", text);
        const auto name = trimmed(pieces[0], " \t\r\n,");
        // A matrix without exactly six numbers falls through to readTransformKind, which does not
        // know the word and throws.
        if (const auto n = readNumbers(pieces[1]); name == "matrix" && n.size() == 6) {
            result = Matrix{n[0], n[1], n[2], n[3], n[4], n[5]}.then(result);
        } else {
            const auto kind = readTransformKind(name);
            result = transformOf(kind, readSample(kind, pieces[1])).then(result);
        }
    }
    return result;
}

FrameLabels readLabels(std::string_view text, int frames) {
    FrameLabels labels;
    for (const auto word : split(text, BLANKS)) {
        const auto pieces = split(word, ":");
        // Frames count from 1, so 0 can stand for a word that is not a name and a number, and one
        // check refuses both.
        const int frame = pieces.size() == 2 ? toInt32(readNumber(pieces[1])) : 0;
        if (frame < 1 || frame > frames)
            fail("a label is a name, a colon and one of the clip's frames", word);
        labels.emplace(pieces[0], frame);
    }
    return labels;
}

std::vector<FrameRange> readFrameRanges(std::string_view text, const FrameLabels& labels) {
    const auto frameOf = [&](std::string_view word) {
        // Labels are tried first. The check for digits then reports a misspelt label as unknown,
        // not as a bad number.
        if (const auto label = labels.find(word); label != labels.end())
            return label->second;
        if (word.find_first_not_of("0123456789") != std::string_view::npos)
            fail("unknown frame label", word);
        return toInt32(readNumber(word));
    };
    std::vector<FrameRange> ranges;
    for (const auto word : split(text, BLANKS)) {
        const auto ends = split(word, "-");
        if (ends.empty() || ends.size() > 2)
            fail("malformed range of frames", word);
        // A word without a hyphen has one piece, which serves as both ends: 5 means 5 to 5, and
        // intro-12 runs from the label intro to frame 12.
        ranges.push_back({frameOf(ends.front()), frameOf(ends.back())});
    }
    return ranges;
}

Animation readAnimation(pugi::xml_node element) {
    const auto attribute = [&](const char* name, const char* fallback = "") -> std::string_view {
        return element.attribute(name).as_string(fallback);
    };
    // The game moves the part that an animation is in, where a browser would move the part it names.
    if (const auto target = link(element); !target.empty())
        fail("an animation names no other part: put it inside the part that it moves", target);
    Animation animation;
    if (attribute("attributeName") == "transform")
        animation.kind = readTransformKind(attribute("type"));
    else if (attribute("attributeName") != "opacity")
        fail("only transform and opacity can be animated", attribute("attributeName"));

    // The order matters from here on: the kind decides how values are read, the key times depend
    // on the values and on discrete, and the curves are counted against values that are known not
    // to be empty.
    for (const auto value : split(attribute("values"), ";"))
        animation.values.push_back(readSample(animation.kind, value));
    if (animation.values.empty())
        fail("an animation needs values", element.name());
    animation.discrete = attribute("calcMode") == "discrete";
    animation.keyTimes = readKeyTimes(attribute("keyTimes"), animation);
    if (attribute("calcMode") == "spline")
        animation.splines = readSplines(attribute("keySplines"), animation.values.size() - 1);

    animation.additive = attribute("additive") == "sum";
    animation.freezes = attribute("fill") == "freeze";
    animation.begin = readQuantity(attribute("begin", "0"), "s");
    animation.duration = readQuantity(attribute("dur"), "s");
    const auto repeats = attribute("repeatCount", "1");
    animation.repeatCount = repeats == "indefinite" ? INFINITY : readNumber(repeats);
    if (animation.duration <= 0 || animation.repeatCount <= 0)
        fail("an animation must last", attribute("dur"));
    return animation;
}

// The element must still stand in its tree, since most of the format is looked up through its
// ancestors.
AuthoredText readText(pugi::xml_node element) {
    AuthoredText authored{readLines(element)};
    authored.position = {element.attribute("x").as_double(), element.attribute("y").as_double()};
    if (const auto width = element.attribute("data-width"))
        authored.width = readNumber(width.value());

    const auto weight = inherited(element, "font-weight", "normal");
    const auto anchor = inherited(element, "text-anchor");
    TextFormat& format = authored.format;
    format.size = readQuantity(inherited(element, "font-size", "16"), "px");
    format.color = readColor(inherited(element, "fill", "#000"));
    // A weight other than normal or bold must be a number: 600 is bold, 500 is not.
    format.bold = weight == "bold" || (weight != "normal" && readNumber(weight) >= 600);
    format.italic = inherited(element, "font-style") == "italic";
    format.letterSpacing = readQuantity(inherited(element, "letter-spacing", "0"), "px");
    format.align = anchor == "middle" ? TextFormatAlign::Center
                   : anchor == "end"  ? TextFormatAlign::Right
                                      : TextFormatAlign::Left;
    return authored;
}

std::string_view link(pugi::xml_node element) {
    const std::string_view href = element.attribute("href").value();
    const std::string_view xlinkHref = element.attribute("xlink:href").value();
    if (!href.empty() && !xlinkHref.empty() && href != xlinkHref)
        throw Error(fmt::format("href \"{}\" and xlink:href \"{}\" differ, and browsers show the one while "
                                "Inkscape shows the other: give only xlink:href",
                                href, xlinkHref));
    return xlinkHref.empty() ? href : xlinkHref;
}

std::string_view inherited(pugi::xml_node element, const char* name, std::string_view fallback) {
    // An attribute that is present but empty ends the search and hides the value of an ancestor.
    // Above the document there is only a null node, which ends the loop.
    for (; element; element = element.parent()) {
        if (const auto attribute = element.attribute(name))
            return attribute.value();
    }
    return fallback;
}

} // namespace platform::svg
