#include "compiler/Layout.h"

#include "compiler/Macros.h"
#include "compiler/Transform.h"
#include "platform/assets/SvgSyntax.h"
#include "platform/core/Numbers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <pugixml.hpp>
#include <unordered_map>

namespace levels {
namespace {

/// How far, in pixels, the game's drawing of a piece may stray from the layout's.
constexpr double MAX_STRAY = 0.5;

constexpr std::string_view SVG_NAMESPACE = "http://www.w3.org/2000/svg";

/// What an element's prefix stands for, by the nearest declaration of it; empty where none declares it.
std::string_view namespaceOf(const pugi::xml_node& node, std::string_view prefix) {
    const std::string declaration = "xmlns:" + std::string(prefix);
    for (pugi::xml_node at = node; at; at = at.parent()) {
        if (const pugi::xml_attribute declared = at.attribute(declaration.c_str()))
            return declared.value();
    }
    return {};
}

/// Whether the element is SVG's own written with a prefix, as `<svg:use>`, which browsers draw.
bool isPrefixedSvg(const pugi::xml_node& node) {
    const std::string_view element = node.name();
    const auto colon = element.find(':');
    return colon != std::string_view::npos && namespaceOf(node, element.substr(0, colon)) == SVG_NAMESPACE;
}

/// An element of another namespace, such as the editor's `sodipodi:namedview`, draws nothing.
bool isNeverDrawn(const pugi::xml_node& node) {
    const std::string_view element = node.name();
    // A style sheet that sets anything is refused before the pieces are read.
    return element == "title" || element == "desc" || element == "defs" || element == "metadata" ||
           element == "style" || (element.find(':') != std::string_view::npos && !isPrefixedSvg(node));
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

    /// What the picture may draw: its `viewBox` covers the art of every frame.
    Rectangle viewBoxOf(const std::string& picture) {
        if (const auto known = _viewBoxes.find(picture); known != _viewBoxes.end())
            return known->second;
        pugi::xml_document document;
        const auto path = _graphics / (picture + ".svg");
        std::vector<double> numbers;
        if (document.load_file(path.c_str()))
            numbers =
                platform::svg::readNumbers(document.document_element().attribute("viewBox").as_string());
        if (numbers.size() != 4)
            throw Error("the picture " + picture + " has no viewBox");
        return _viewBoxes[picture] = {numbers[0], numbers[1], numbers[2], numbers[3]};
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
    std::unordered_map<std::string, Rectangle> _viewBoxes;
};

/// The game turns a piece before it scales it, a drawing program the other way round. Where a piece is
/// scaled unevenly and turned by other than quarter turns, the two drawings differ by (sx - sy)·sin(turn)
/// times a point's coordinates swapped; below half a pixel over what the piece covers, that is as good as
/// none.
void checkDrawnAlike(const Pose& pose, const std::string& picture, PictureFinder& pictures) {
    if (!pose.written)
        return;
    const auto typeID = Macros::getObjectTypeID(std::string(GRAPHICS_PREFIX) + picture);
    const ObjectCompileData* type = typeID ? Macros::getObjectCompileData(*typeID) : nullptr;
    const Rectangle box = type && type->bounds ? *type->bounds : pictures.viewBoxOf(picture);
    if (const double stray = strayAtCorners(pose, box); stray > MAX_STRAY)
        throw Error(
            "the game turns a piece before it scales it, so a piece scaled unevenly may be turned only "
            "by quarter turns unless the two drawings differ by less than half a pixel, and here they "
            "differ by " +
            numberText(std::round(stray * 100) / 100) +
            " px at a corner: scale it evenly (the lock between the W and H fields), or turn it by "
            "quarter turns");
}

/// How far a body's edge may lie from its picture's: as far as the shipped icicles, at 1.2 of their size,
/// part at their tips (3.999 px), the most of any shipped piece.
constexpr double MAX_BODY_STRAY = 4;

/// The game gives a piece its type's body turned and moved with it, but neither scaled nor mirrored.
void checkBodyFollows(const Piece& piece) {
    const auto typeID = Macros::getObjectTypeID(piece.graphicID);
    const ObjectCompileData* type = typeID ? Macros::getObjectCompileData(*typeID) : nullptr;
    if (!type || !type->hasBody || !type->bounds)
        return;
    const platform::Matrix body =
        platform::Matrix().rotate(piece.rotation).translate(piece.position.x, piece.position.y);
    const platform::Matrix drawn = platform::Matrix()
                                       .rotate(piece.rotation)
                                       .scale(piece.scale.x, piece.scale.y)
                                       .translate(piece.position.x, piece.position.y);
    // How far apart the edges of the two lie, on the level's axes.
    const Rectangle& box = *type->bounds;
    const std::array corners{box.topLeft(), platform::Point{box.right(), box.top()},
                             platform::Point{box.left(), box.bottom()},
                             platform::Point{box.right(), box.bottom()}};
    const auto edges = [&](const platform::Matrix& map) {
        std::array<double, 4> covered{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (const platform::Point corner : corners) {
            const platform::Point at = map.transformPoint(corner);
            covered = {std::min(covered[0], at.x), std::min(covered[1], at.y), std::max(covered[2], at.x),
                       std::max(covered[3], at.y)};
        }
        return covered;
    };
    const auto bodyEdges = edges(body);
    const auto drawnEdges = edges(drawn);
    double stray = 0;
    for (std::size_t edge = 0; edge < 4; ++edge)
        stray = std::max(stray, std::abs(drawnEdges[edge] - bodyEdges[edge]));
    const std::string apart = numberText(std::round(stray * 100) / 100) + " px";
    // A checkpoint faces the way she is put back, and the other way is a type of its own.
    const std::string otherSide = *typeID == "checkPointLeft"    ? "CheckPoint_Right"
                                  : *typeID == "checkPointRight" ? "CheckPoint_Left"
                                                                 : "";
    if (piece.scale.x * piece.scale.y < 0)
        throw Error("a flip mirrors only the picture: the game gives a " + *typeID + " its body unmirrored" +
                    (stray < MAX_STRAY ? std::string(", so that it acts as the unflipped one")
                                       : ", which would lie up to " + apart + " beside it") +
                    ": flip it back (Edit > Undo, or H or V again), and " +
                    (otherSide.empty()
                         ? std::string("turn it instead where a turn gives the picture wanted")
                         : "for a checkpoint that faces the other way, make its xlink:href \"../graphics/" +
                               otherSide + ".svg#art\" instead (Edit > XML Editor, Ctrl+Shift+X)"));
    if (stray > MAX_BODY_STRAY)
        throw Error(
            "a scale reaches only the picture: the game gives a " + *typeID +
            " its body at its own size, which would lie up to " + apart + " from it, where " +
            numberText(MAX_BODY_STRAY) + " px is allowed: " +
            (piece.scale.x < 0 && piece.scale.y < 0
                 ? std::string("a scale of -1 in both is a half turn: write it as rotate(180), as two "
                               "quarter turns in Inkscape do")
                 : std::string("scale it back (Edit > Undo), or add a piece whose picture has the size "
                               "wanted")));
}

/// How to add a piece, which a message gives where a drawing holds something else.
const std::string ADD_A_PIECE =
    "add a piece as a copy of one that shows the picture wanted (select it, Edit > Duplicate or Ctrl+D, "
    "then move the copy), or, for a picture that the level does not show yet, write its line "
    "<use xlink:href=\"../graphics/Name.svg#art\" transform=\"translate(x y)\"/> in a text editor";

/// A clone shows another element of the drawing, which the game has no way to follow.
[[noreturn]] void failClone(const pugi::xml_node& use, std::string_view link, const SourceFile& layout) {
    const std::string id(link.substr(1));
    const pugi::xml_node original = use.root().find_node(
        [&](const pugi::xml_node& node) { return std::string_view(node.attribute("id").as_string()) == id; });
    const std::string of = original ? "the <" + std::string(original.name()) + "> at line " +
                                          std::to_string(layout.lineOf(original.offset_debug()))
                                    : "an element that the drawing does not have";
    // Inkscape moves the piece itself into the symbol, so unlinking gives it back.
    if (original && std::string_view(original.name()) == "symbol")
        throw Error(
            "this piece shows a symbol, " + of + ", \"" + id +
            "\", as the Symbols dialog (Object > Symbols) makes one with \"Add Symbol from the current "
            "document\", or the context menu with \"Group to symbol\", which the game does not follow: "
            "Edit > Undo; or Edit > Clone > Unlink Clone (Shift+Alt+D), which gives back the piece "
            "in a group, then File > Clean Up Document, which takes away the symbol and with it an "
            "id that the piece had, to be set again in Object > Object Properties");
    throw Error("this piece is a clone (Edit > Clone > Create Clone, Alt+D) of " + of + ", \"" + id +
                "\", which the game does not follow: delete it, and " + ADD_A_PIECE +
                "; unlinking the clone gives drawn shapes, which the game does not show either");
}

Piece readPiece(const pugi::xml_node& use, PictureFinder& pictures, const SourceFile& layout) {
    const std::string_view link = platform::svg::link(use);
    if (link.starts_with('#'))
        failClone(use, link, layout);
    const std::string picture = pictures.pictureOf(std::string(link));
    if (use.attribute("x").as_double() != 0 || use.attribute("y").as_double() != 0)
        throw Error("a piece is placed by its transform, not by x and y");
    for (const pugi::xml_node& inner : use.children()) {
        if (inner.type() == pugi::node_element && !isNeverDrawn(inner))
            throw Error("a <use> holds no other elements: is it closed with \"/>\"?");
    }

    const Pose pose = readTransform(use.attribute("transform").as_string());
    checkDrawnAlike(pose, picture, pictures);
    Piece piece{.graphicID = std::string(GRAPHICS_PREFIX) + picture,
                .name = use.attribute("id").as_string(),
                .label = use.attribute("inkscape:label").as_string(),
                .position = pose.position,
                .rotation = pose.rotation,
                .scale = pose.scale,
                .offset = static_cast<std::size_t>(use.offset_debug())};
    snap(piece);
    checkBodyFollows(piece);
    return piece;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return "";
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

/// CSS names its properties without regard to case.
bool isSameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

/// What the element's style, or else its attribute of that name, gives for a property; empty for neither.
std::string propertyOf(const pugi::xml_node& node, std::string_view property) {
    std::string value = node.attribute(std::string(property).c_str()).as_string();
    std::string_view style = node.attribute("style").as_string();
    while (!style.empty()) {
        const auto end = style.find(';');
        const std::string_view declaration = style.substr(0, end);
        style = end == std::string_view::npos ? "" : style.substr(end + 1);
        if (const auto colon = declaration.find(':');
            colon != std::string_view::npos && isSameName(trimmed(declaration.substr(0, colon)), property))
            value = declaration.substr(colon + 1);
    }
    if (const auto important = value.find('!'); important != std::string::npos)
        value.erase(important);
    value = trimmed(value);
    std::ranges::transform(value, value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value;
}

/// A group, a layer or the drawing, as a message names it.
std::string nameOf(const pugi::xml_node& node, const SourceFile& layout) {
    if (std::string_view(node.name()) == "svg")
        return "the whole drawing";
    const std::string label = node.attribute("inkscape:label").as_string(node.attribute("id").as_string());
    const std::string kind =
        std::string_view(node.attribute("inkscape:groupmode").as_string()) == "layer" ? "layer" : "group";
    return (label.empty() ? "the " + kind : "the " + kind + " \"" + label + "\"") + " at line " +
           std::to_string(layout.lineOf(node.offset_debug()));
}

/// The element where it is a piece, or else the first piece within it; a null node for none.
pugi::xml_node firstPieceOf(const pugi::xml_node& node) {
    const auto isPiece = [](const pugi::xml_node& inner) { return std::string_view(inner.name()) == "use"; };
    return isPiece(node) ? node : node.find_node(isPiece);
}

[[noreturn]] void failPrefixed(const pugi::xml_node& node, const SourceFile& layout) {
    const std::string element = node.name();
    layout.fail(node.offset_debug(), "<" + element + "> is SVG's <" + element.substr(element.find(':') + 1) +
                                         "> written with a prefix, which the build does not read: write it "
                                         "without the prefix");
}

/// The game would hold what the editor does not show, so a hidden piece is an error and never left out:
/// an author hides a layer to work on what lies behind it, and would not want it gone from the level.
[[noreturn]] void failHidden(const pugi::xml_node& piece, const pugi::xml_node& hidden, std::string_view how,
                             const SourceFile& layout) {
    const std::string where = hidden == piece ? " (" + std::string(how) + ")"
                                              : " by " + std::string(how) + " on " + nameOf(hidden, layout);
    layout.fail(piece.offset_debug(),
                "this piece is hidden" + where + ", which the editor does not show but the game would: " +
                    (how.starts_with("opacity")
                         ? "give it its opacity again (in Inkscape, the O: field of the status bar, or "
                           "Object > Fill and Stroke, Opacity), or delete it"
                         : "show it again (in Inkscape, Object > Unhide All or the eye in Layers and "
                           "Objects), or delete it"));
}

/// Far more than any drawing needs, and little enough that reading them cannot run out of stack.
constexpr int MAX_GROUP_DEPTH = 32;

/// Whether an opacity, as a number or a percentage and with or without its sign, draws nothing. CSS takes
/// "+0" as 0, as Inkscape does.
bool isNone(std::string_view amount) {
    // A sign after the plus makes no number, which CSS passes over.
    if (amount.starts_with('+')) {
        amount.remove_prefix(1);
        if (amount.starts_with('+') || amount.starts_with('-'))
            return false;
    }
    if (amount.empty())
        return false;
    double value = 1;
    const char* end = amount.data() + amount.size();
    const auto [last, error] = std::from_chars(amount.data(), end, value);
    return error == std::errc() && (last == end || (last + 1 == end && *last == '%')) && value <= 0;
}

bool isTransparent(const pugi::xml_node& node) {
    return isNone(propertyOf(node, "opacity"));
}

bool isLayer(const pugi::xml_node& node) {
    return std::string_view(node.attribute("inkscape:groupmode").as_string()) == "layer";
}

/// What a drawing program draws or imports of its own, as opposed to a container such as <a> or <switch>.
bool isShape(const pugi::xml_node& node) {
    static constexpr std::array<std::string_view, 11> SHAPES{
        "path",    "rect", "circle",   "ellipse", "line",         "polyline",
        "polygon", "text", "flowRoot", "image",   "foreignObject"};
    return std::ranges::find(SHAPES, std::string_view(node.name())) != SHAPES.end();
}

/// The first element within the node that draws something of its own, as a path or an image does, where
/// no piece stands; a null node for none. Groups deeper than `depth` are left to the reading of pieces to
/// tell.
pugi::xml_node firstShapeOf(const pugi::xml_node& node, int depth) {
    if (depth > MAX_GROUP_DEPTH)
        return {};
    for (const pugi::xml_node& inner : node.children()) {
        if (inner.type() != pugi::node_element || isNeverDrawn(inner))
            continue;
        const std::string_view element = inner.name();
        if (element == "g") {
            if (const pugi::xml_node shape = firstShapeOf(inner, depth + 1))
                return shape;
        } else if (isShape(inner)) {
            return inner;
        }
    }
    return {};
}

/// Whether a piece within the node shows one of the game's pictures. What an imported picture brings holds
/// `<use>` elements too, but of its own parts.
bool holdsPicture(const pugi::xml_node& node) {
    return node.find_node([](const pugi::xml_node& inner) {
        if (std::string_view(inner.name()) != "use")
            return false;
        const std::string_view link =
            inner.attribute("xlink:href").as_string(inner.attribute("href").as_string());
        return !link.starts_with('#');
    });
}

/// What a drawn shape is, by the tool or the command of Inkscape's that makes it.
std::string shapeName(const pugi::xml_node& node) {
    const std::string_view element = node.name();
    const std::string_view kind = node.attribute("sodipodi:type").as_string();
    if (element == "rect")
        return "a rectangle (the rectangle tool)";
    if (element == "circle" || element == "ellipse" || kind == "arc")
        return "an ellipse (the ellipse tool)";
    if (kind == "star")
        return "a star or polygon (the star tool)";
    if (kind == "spiral")
        return "a spiral (the spiral tool)";
    if (element == "path")
        return "a path (the pen, pencil or calligraphy tool, or Path > Object to Path, after which Edit > "
               "Undo gives the piece back)";
    if (element == "text" && node.find_child([](const pugi::xml_node& inner) {
            return std::string_view(inner.name()) == "textPath";
        }))
        return "a text on a path (Text > Put on Path)";
    if (element == "flowRoot" ||
        (element == "text" && std::string_view(node.attribute("style").as_string()).find("shape-inside") !=
                                  std::string_view::npos))
        return "a flowed text (the text tool, dragged to a frame)";
    if (element == "text")
        return "a text (the text tool)";
    if (element == "image")
        return "an image (File > Import of a bitmap)";
    return "a <" + std::string(element) + ">";
}

[[noreturn]] void failShapes(const pugi::xml_node& node, const SourceFile& layout) {
    const std::string what =
        std::string_view(node.name()) == "g"
            ? "this group holds drawn shapes and no piece, as a picture brought in by File > Import, shapes "
              "grouped by hand, a clone unlinked (Edit > Clone > Unlink Clone) or a piece turned into paths "
              "by Path > Object to Path (after which Edit > Undo gives the piece back) do; the game does not "
              "show it"
            : shapeName(node) + " is a drawn shape, not a piece, and the game does not show it";
    layout.fail(node.offset_debug(), what + ": delete it, and " + ADD_A_PIECE);
}

/// A transform on a layer or on the drawing moves every piece under it, while the level's heights (where
/// she wins, the winds, the level's bounds) are the game's own and stay.
const std::string FIXED_HEIGHTS =
    "which would move every piece in it away from the level's fixed heights (where she wins, the winds, the "
    "level's bounds): undo it (Edit > Undo), or delete the transform in Edit > XML Editor (Ctrl+Shift+X); "
    "Document > Resize page to drawing writes such a transform";

/// The way back from an edit on a piece or a group, which Inkscape can select, or on a layer or the drawing,
/// which only its XML Editor reaches.
std::string wayBack(const pugi::xml_node& node, const std::string& release, const std::string& attribute) {
    if (std::string_view(node.name()) == "svg" || isLayer(node))
        return "Edit > Undo, or delete its " + attribute + " in Edit > XML Editor (Ctrl+Shift+X)";
    return release + ", or Edit > Undo";
}

/// The game draws every piece whole and plain, so a clip, a mask or a filter on a piece, or on a group, a
/// layer or the drawing around it, is an error at its own line.
void checkDrawnPlain(const pugi::xml_node& node, const SourceFile& layout) {
    if (!firstPieceOf(node))
        return;
    const std::string what = std::string_view(node.name()) == "use" ? "this piece" : nameOf(node, layout);
    const struct {
        const char* property;
        const char* edit;
        const char* release;
        const char* attribute;
    } edits[] = {
        {"clip-path",
         " is clipped (Object > Clip > Set Clip, or Set Inverse Clip), which Inkscape draws cut but the game "
         "draws whole",
         "Object > Clip > Release Clip, then delete the shape that comes back from the clip", "clip-path"},
        {"mask",
         " is masked (Object > Mask > Set Mask, or Set Inverse Mask), which Inkscape draws faded or cut but "
         "the "
         "game draws whole",
         "Object > Mask > Release Mask, then delete the shape that comes back from the mask", "mask"},
        {"filter",
         " has a filter (from the Filters menu, such as a blur or a transparency), which the game does not "
         "draw: it draws every piece plain, and a filter can even hide one",
         "Filters > Remove Filters", "filter (in its style)"},
    };
    for (const auto& [property, edit, release, attribute] : edits) {
        if (const std::string value = propertyOf(node, property); !value.empty() && value != "none")
            layout.fail(node.offset_debug(), what + edit + ": " + wayBack(node, release, attribute));
    }
}

/// The nearest element, from the node outward, that gives the inherited property, and its value; a null node
/// where none does.
std::pair<pugi::xml_node, std::string> inheritedFrom(const pugi::xml_node& node, std::string_view property) {
    for (pugi::xml_node at = node; at.type() == pugi::node_element; at = at.parent()) {
        if (std::string value = propertyOf(at, property); !value.empty() && value != "inherit")
            return {at, std::move(value)};
    }
    return {};
}

/// A picture's parts take the piece's fill and stroke alpha unless they set their own, and most do not: at 0,
/// Inkscape draws little of the piece, while the game draws it all.
void checkAlpha(const pugi::xml_node& piece, const SourceFile& layout) {
    for (const auto& [property, paint] : {std::pair{"fill-opacity", "fill"}, {"stroke-opacity", "stroke"}}) {
        const auto [from, value] = inheritedFrom(piece, property);
        if (!from || !isNone(value))
            continue;
        const std::string where = from == piece ? "" : " by " + nameOf(from, layout);
        layout.fail(piece.offset_debug(),
                    "this piece has its " + std::string(paint) + "'s alpha at 0 (" + property + ":" + value +
                        where + "), so that Inkscape draws little of it but the game draws it whole: give " +
                        "the alpha back (Edit > Undo, or delete " + property +
                        " from the style in Edit > XML Editor, Ctrl+Shift+X)");
    }
}

/// Whether the style sheet sets anything, its comments aside. A selector that was given no property, as
/// Selectors and CSS leaves one, sets nothing.
bool setsAnything(std::string_view sheet) {
    std::string text;
    for (std::size_t at = 0; at < sheet.size();) {
        if (sheet.substr(at, 2) == "/*") {
            const auto end = sheet.find("*/", at + 2);
            at = end == std::string_view::npos ? sheet.size() : end + 2;
        } else {
            text += sheet[at++];
        }
    }
    // An at-rule, such as @import, sets what it brings.
    if (text.find('@') != std::string::npos)
        return true;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const auto close = text.find('}', open);
        if (close == std::string::npos)
            return true;
        if (text.find_first_not_of(" \t\r\n;", open + 1) < close)
            return true;
    }
    return false;
}

/// A style sheet may restyle or hide any piece, and the game reads none.
void checkStyleSheets(const pugi::xml_node& svg, const SourceFile& layout) {
    const pugi::xml_node sheet = svg.find_node([](const pugi::xml_node& node) {
        const std::string_view element = node.name();
        if (element != "style" && !(isPrefixedSvg(node) && element.ends_with(":style")))
            return false;
        std::string text;
        for (const pugi::xml_node& inner : node.children())
            text += inner.value();
        return setsAnything(text);
    });
    if (sheet)
        layout.fail(sheet.offset_debug(),
                    "a style sheet (Object > Selectors and CSS), which can restyle or hide pieces where the "
                    "game draws them as they are: delete it in Edit > XML Editor (Ctrl+Shift+X): select the "
                    "<style> node, then \"Delete node\"; or Edit > Undo. A selector left without properties "
                    "does nothing and may stay");
}

/// `hiddenBy` is the element whose visibility hides the parent's pieces, or a null node.
void collectPieces(const pugi::xml_node& parent, int depth, pugi::xml_node hiddenBy, const SourceFile& layout,
                   PictureFinder& pictures, std::vector<Piece>& pieces) {
    if (depth > MAX_GROUP_DEPTH)
        layout.fail(parent.offset_debug(),
                    "groups nest more than " + std::to_string(MAX_GROUP_DEPTH) + " deep");
    for (const pugi::xml_node& node : parent.children()) {
        const std::string element = node.name();
        if (isPrefixedSvg(node))
            failPrefixed(node, layout);
        if (element == "a")
            layout.fail(node.offset_debug(),
                        "a link (an <a>, as Create anchor (hyperlink) in the context menu makes) around "
                        "pieces, which the game does not follow: select "
                        "it and Object > Ungroup (Shift+Ctrl+G), which leaves what it holds where it stands");
        if (element != "g" && element != "use") {
            if (isShape(node))
                failShapes(node, layout);
            if (!isNeverDrawn(node))
                layout.fail(node.offset_debug(),
                            "a layout holds only <use> pieces and groups without a transform");
            continue;
        }
        for (const auto& [isHidden, how] : {std::pair{propertyOf(node, "display") == "none", "display:none"},
                                            {isTransparent(node), "opacity:0"}}) {
            if (!isHidden)
                continue;
            if (const pugi::xml_node piece = firstPieceOf(node))
                failHidden(piece, node, how, layout);
        }
        checkDrawnPlain(node, layout);
        const std::string visibility = propertyOf(node, "visibility");
        const pugi::xml_node hidden = visibility == "hidden" || visibility == "collapse" ? node
                                      : visibility == "visible"                          ? pugi::xml_node()
                                                                                         : hiddenBy;
        if (element == "g") {
            if (!holdsPicture(node) && firstShapeOf(node, depth + 1))
                failShapes(node, layout);
            // What the group holds is told first, so that ungrouping it leads to no other refusal.
            collectPieces(node, depth + 1, hidden, layout, pictures, pieces);
            if (node.attribute("transform") && isLayer(node))
                layout.fail(node.offset_debug(), "a layer with a transform, " + FIXED_HEIGHTS);
            if (node.attribute("transform"))
                layout.fail(
                    node.offset_debug(),
                    "a group with a transform, which no placement can hold: ungroup it (Object > "
                    "Ungroup), and the editor moves the transform into its pieces" +
                        std::string(parent.parent().type() == pugi::node_document
                                        ? "; but where Document > Resize page to drawing wrote it, "
                                          "undo that (Edit > Undo), since the level's heights are fixed"
                                        : ""));
            continue;
        }
        if (hidden)
            failHidden(node, hidden, "visibility:" + propertyOf(hidden, "visibility"), layout);
        checkAlpha(node, layout);
        try {
            pieces.push_back(readPiece(node, pictures, layout));
        } catch (const Error& error) {
            layout.fail(node.offset_debug(), error.what());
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
    if (layout.text.starts_with("\x1f\x8b"))
        layout.fail(0, "a compressed save (Compressed Inkscape SVG, .svgz), which the build does not read: "
                       "save it as Inkscape SVG instead (File > Save As, \"Inkscape SVG (*.svg)\")");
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
    if (isPrefixedSvg(svg))
        failPrefixed(svg, layout);
    if (std::string_view(svg.name()) != "svg")
        layout.fail(svg.offset_debug(), "not an SVG document");
    for (const pugi::xml_node& node : document.children()) {
        if (node != svg && (node.type() == pugi::node_element || node.type() == pugi::node_pcdata))
            layout.fail(node.offset_debug(), "outside the drawing: everything belongs inside <svg>");
    }

    std::vector<Piece> pieces;
    PictureFinder pictures(layout.path.parent_path());
    if (propertyOf(svg, "display") == "none" && firstPieceOf(svg))
        layout.fail(svg.offset_debug(),
                    "the whole drawing is hidden (display:none): show it, as the game does");
    if (isTransparent(svg) && firstPieceOf(svg))
        layout.fail(
            svg.offset_debug(),
            "the whole drawing is hidden (opacity:0): give it its opacity again, as the game shows it");
    if (svg.attribute("transform"))
        layout.fail(svg.offset_debug(), "the drawing has a transform, " + FIXED_HEIGHTS);
    checkDrawnPlain(svg, layout);
    checkStyleSheets(svg, layout);
    const std::string visibility = propertyOf(svg, "visibility");
    collectPieces(svg, 0, visibility == "hidden" || visibility == "collapse" ? svg : pugi::xml_node(), layout,
                  pictures, pieces);
    return pieces;
}

} // namespace levels
