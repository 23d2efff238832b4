#include "compiler/Layout.h"

#include "compiler/Macros.h"
#include "platform/core/Numbers.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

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

void applyTransform(Piece& piece, const char* transform) {
    TransformReader reader(transform);
    if (const auto matrix = reader.take("matrix", 6, 6); !matrix.empty()) {
        applyMatrix(piece, matrix);
    } else {
        if (const auto offset = reader.take("translate", 1, 2); !offset.empty())
            piece.position = {offset[0], offset.size() > 1 ? offset[1] : 0};
        if (const auto factors = reader.take("scale", 1, 2); !factors.empty())
            piece.scale = {factors.front(), factors.back()};
        else if (const auto degrees = reader.take("rotate", 1, 1); !degrees.empty())
            piece.rotation = degrees[0] / 180 * PI;
    }
    if (!reader.atEnd())
        throw Error("a transform is translate(x y), then either rotate(degrees) or scale(x y)");
}

/// Snaps to the grids of positions and scales, so that an editor's rounding noise never reaches the game.
void snap(Piece& piece) {
    for (double* coordinate : {&piece.position.x, &piece.position.y})
        *coordinate = Macros::parseFloatBits(toUint32(roundHalfUp(*coordinate * 20)), 32);
    for (double* factor : {&piece.scale.x, &piece.scale.y})
        *factor = Macros::parseFloatFixed(toUint32(roundHalfUp(*factor * 65536)), 32);
}

Piece readPiece(const pugi::xml_node& use, const std::filesystem::path& folder) {
    const std::string link = use.attribute("href").as_string(use.attribute("xlink:href").as_string());
    const std::filesystem::path picture = link.substr(0, link.find('#'));
    if (!link.ends_with(".svg#art") || !exists(folder / picture))
        throw Error("no such picture: \"" + link + "\"");
    if (use.attribute("x").as_double() != 0 || use.attribute("y").as_double() != 0)
        throw Error("a piece is placed by its transform, not by x and y");

    Piece piece{.graphicID = std::string(GRAPHICS_PREFIX) + picture.stem().string(),
                .name = use.attribute("id").as_string(),
                .offset = static_cast<std::size_t>(use.offset_debug())};
    applyTransform(piece, use.attribute("transform").as_string());
    snap(piece);
    return piece;
}

bool isNeverDrawn(std::string_view element) {
    return element == "title" || element == "desc" || element == "defs" || element == "metadata" ||
           element.find(':') != std::string_view::npos;
}

void collectPieces(const pugi::xml_node& parent, const SourceFile& layout, std::vector<Piece>& pieces) {
    for (const pugi::xml_node& node : parent.children()) {
        const std::string element = node.name();
        if (element == "g" && !node.attribute("transform")) {
            collectPieces(node, layout, pieces);
        } else if (element == "use") {
            try {
                pieces.push_back(readPiece(node, layout.path.parent_path()));
            } catch (const Error& error) {
                layout.fail(node.offset_debug(), error.what());
            }
        } else if (!isNeverDrawn(element)) {
            layout.fail(node.offset_debug(),
                        "a layout holds only <use> pieces and groups without a transform");
        }
    }
}

} // namespace

std::vector<Piece> readLayout(const SourceFile& layout) {
    pugi::xml_document document;
    if (const auto result = document.load_buffer(layout.text.data(), layout.text.size()); !result)
        layout.fail(result.offset, result.description());
    if (!document.child("svg"))
        layout.fail(0, "not an SVG document");

    std::vector<Piece> pieces;
    collectPieces(document.child("svg"), layout, pieces);
    return pieces;
}

} // namespace levels
