#include "compiler/Layout.h"

#include "compiler/Macros.h"
#include "platform/core/Numbers.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

namespace levels {
namespace {

/// Reads the calls of a `transform` attribute from left to right.
class TransformReader {
public:
    explicit TransformReader(std::string text) : _text(std::move(text)) {
        std::ranges::replace(_text, ',', ' ');
    }

    /// The arguments of the next call, or none when that is not `name`.
    std::vector<double> take(const std::string& name, std::size_t least, std::size_t most) {
        _text.erase(0, _text.find_first_not_of(' '));
        const auto end = _text.find(')');
        if (!_text.starts_with(name + "(") || end == std::string::npos)
            return {};

        std::istringstream arguments(_text.substr(name.size() + 1, end - name.size() - 1));
        std::vector<double> numbers;
        while (arguments.good() && !(arguments >> std::ws).eof())
            arguments >> numbers.emplace_back();
        if (arguments.fail() || numbers.size() < least || numbers.size() > most)
            throw Error("wrong arguments for " + name);
        _text.erase(0, end + 1);
        return numbers;
    }

    bool atEnd() const { return _text.find_first_not_of(' ') == std::string::npos; }

private:
    std::string _text;
};

bool isNeverDrawn(std::string_view element) {
    return element == "title" || element == "desc" || element == "defs" || element == "metadata" ||
           element.find(':') != std::string_view::npos;
}

/// Drawing programs write a turned or scaled piece as a matrix, to about six digits.
void applyMatrix(Piece& piece, const std::vector<double>& matrix) {
    const Point across{matrix[0], matrix[1]};
    const Point down{matrix[2], matrix[3]};
    piece.position = {matrix[4], matrix[5]};
    if (across.y == 0 && down.x == 0)
        piece.scale = {across.x, down.y};
    else if (std::abs(across.length() - 1) < 1e-4 && (down - Point{-across.y, across.x}).length() < 1e-4)
        piece.rotation = std::atan2(across.y, across.x);
    else
        throw Error("a matrix may turn a piece or scale it, but not both");
}

/// The physics holds a turn as a float, in radians.
constexpr double MAX_TURN_RADIANS = std::numeric_limits<float>::max();

void applyTransform(Piece& piece, const char* transform) {
    TransformReader reader(transform);
    if (const auto matrix = reader.take("matrix", 6, 6); !matrix.empty()) {
        applyMatrix(piece, matrix);
    } else {
        if (const auto offset = reader.take("translate", 1, 2); !offset.empty())
            piece.position = {offset[0], offset.size() > 1 ? offset[1] : 0};
        if (const auto factors = reader.take("scale", 1, 2); !factors.empty()) {
            piece.scale = {factors.front(), factors.back()};
        } else if (const auto degrees = reader.take("rotate", 1, 1); !degrees.empty()) {
            piece.rotation = degrees[0] / 180 * PI;
            if (!(std::abs(piece.rotation) <= MAX_TURN_RADIANS))
                throw Error("rotate(" + numberText(degrees[0]) + ") is no turn that the physics can take");
        }
    }
    if (!reader.atEnd())
        throw Error("a transform is translate(x y), then either rotate(degrees) or scale(x y)");
}

/// The number of grid steps, which the placements keep as a signed 32-bit field.
double gridSteps(double value, double stepsPerUnit, const std::string& what, const std::string& range) {
    const double steps = roundHalfUp(value * stepsPerUnit);
    if (!(steps >= -0x1p31 && steps < 0x1p31))
        throw Error(what + " " + numberText(value) + " is beyond the layout's range of " + range);
    return steps;
}

/// Snaps to the grids of positions and scales, so that an editor's rounding noise never reaches the game.
/// What the grids cannot hold is an error, never a wrapped number.
void snap(Piece& piece) {
    for (const auto& [coordinate, name] : {std::pair{&piece.position.x, "x"}, {&piece.position.y, "y"}}) {
        *coordinate =
            Macros::parseFloatBits(toUint32(gridSteps(*coordinate, 20, name, "±107374182.35 px")), 32);
    }
    for (const auto& [factor, name] : {std::pair{&piece.scale.x, "scale x"}, {&piece.scale.y, "scale y"}}) {
        const double steps = gridSteps(*factor, 65536, name, "±32768");
        // A picture scaled to nothing breaks its drawing; a negative scale mirrors it, which is allowed.
        if (steps == 0)
            throw Error(std::string(name) + " " + numberText(*factor) +
                        " is 0 on the grid of 1/65536, which shows nothing");
        *factor = Macros::parseFloatFixed(toUint32(steps), 32);
    }
}

bool isPictureName(const std::string& name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

/// The game finds a piece's picture by its name in its own folder of pictures, so the link must lead there.
/// Each link is looked up once: a layout shows the same pictures again and again.
class PictureFinder {
public:
    explicit PictureFinder(std::filesystem::path folder)
        : _folder(std::move(folder)), _graphics(std::filesystem::weakly_canonical(_folder / "../graphics")) {}

    std::string pictureOf(const std::string& link) {
        if (const auto known = _known.find(link); known != _known.end())
            return known->second;
        return _known[link] = find(link);
    }

private:
    std::string find(const std::string& link) const {
        const auto hash = link.find('#');
        const std::filesystem::path picture = link.substr(0, hash);
        if (picture.extension() != ".svg" || !is_regular_file(_folder / picture))
            throw Error("no such picture: \"" + link + "\"");
        if (std::filesystem::weakly_canonical(_folder / picture).parent_path() != _graphics)
            throw Error("\"" + link + "\" is not one of the game's pictures, which are in ../graphics");
        if (!isPictureName(picture.stem().string()))
            throw Error("\"" + link + "\": a picture's name is letters, digits and underscores");
        if (hash == std::string::npos || link.substr(hash) != "#art")
            throw Error("\"" + link + "\": a piece shows its picture's \"#art\", not \"" +
                        (hash == std::string::npos ? "" : link.substr(hash)) + "\"");
        return picture.stem().string();
    }

    const std::filesystem::path _folder;
    const std::filesystem::path _graphics;
    std::unordered_map<std::string, std::string> _known;
};

Piece readPiece(const pugi::xml_node& use, PictureFinder& pictures) {
    const std::string link = use.attribute("href").as_string(use.attribute("xlink:href").as_string());
    const std::string picture = pictures.pictureOf(link);
    if (use.attribute("x").as_double() != 0 || use.attribute("y").as_double() != 0)
        throw Error("a piece is placed by its transform, not by x and y");
    for (const pugi::xml_node& inner : use.children()) {
        if (inner.type() == pugi::node_element && !isNeverDrawn(inner.name()))
            throw Error("a <use> holds no other elements: is it closed with \"/>\"?");
    }

    Piece piece{.graphicID = std::string(GRAPHICS_PREFIX) + picture,
                .name = use.attribute("id").as_string(),
                .offset = static_cast<std::size_t>(use.offset_debug())};
    applyTransform(piece, use.attribute("transform").as_string());
    snap(piece);
    return piece;
}

/// Far more than any drawing needs, and little enough that reading them cannot run out of stack.
constexpr int MAX_GROUP_DEPTH = 32;

void collectPieces(const pugi::xml_node& parent, int depth, const SourceFile& layout, PictureFinder& pictures,
                   std::vector<Piece>& pieces) {
    if (depth > MAX_GROUP_DEPTH)
        layout.fail(parent.offset_debug(),
                    "groups nest more than " + std::to_string(MAX_GROUP_DEPTH) + " deep");
    for (const pugi::xml_node& node : parent.children()) {
        const std::string element = node.name();
        if (element == "g" && !node.attribute("transform")) {
            collectPieces(node, depth + 1, layout, pictures, pieces);
        } else if (element == "use") {
            try {
                pieces.push_back(readPiece(node, pictures));
            } catch (const Error& error) {
                layout.fail(node.offset_debug(), error.what());
            }
        } else if (!isNeverDrawn(element)) {
            layout.fail(node.offset_debug(),
                        "a layout holds only <use> pieces and groups without a transform");
        }
    }
}

/// A `<use>` left open swallows the pieces after it, and the parser stops only at a closing tag far below.
std::optional<std::size_t> unclosedPiece(const pugi::xml_node& root) {
    for (pugi::xml_node node = root.first_child(); node;) {
        if (std::string_view(node.name()) == "use" &&
            node.find_child([](const pugi::xml_node& inner) { return inner.type() == pugi::node_element; }))
            return node.offset_debug();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling() && node != root)
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
    return std::nullopt;
}

} // namespace

std::vector<Piece> readLayout(const SourceFile& layout) {
    layout.requireUtf8();
    pugi::xml_document document;
    if (const auto result = document.load_buffer(layout.text.data(), layout.text.size(), pugi::parse_default,
                                                 pugi::encoding_utf8);
        !result) {
        if (const auto unclosed = unclosedPiece(document);
            unclosed && result.status == pugi::status_end_element_mismatch)
            layout.fail(*unclosed, "this <use> is never closed: end it with \"/>\"");
        layout.failAtColumn(result.offset, result.description());
    }
    const pugi::xml_node svg = document.document_element();
    if (std::string_view(svg.name()) != "svg")
        layout.fail(svg.offset_debug(), "not an SVG document");
    for (const pugi::xml_node& node : document.children()) {
        if (node != svg && (node.type() == pugi::node_element || node.type() == pugi::node_pcdata))
            layout.fail(node.offset_debug(), "outside the drawing: everything belongs inside <svg>");
    }

    std::vector<Piece> pieces;
    PictureFinder pictures(layout.path.parent_path());
    collectPieces(svg, 0, layout, pictures, pieces);
    return pieces;
}

} // namespace levels
