/*
 * Reads one SVG file into a tree of symbols by taking its XML tree apart. Elements that are named,
 * animated or otherwise objects become symbols, and their placement is removed from the XML. The
 * rigid shapes between them are gathered into groups with ids, which all draw from one shared
 * SvgDocument. That document gets its text only at the end, when the tree has its final form, so
 * no drawing may be painted or measured before read has finished. Reading uses up the tree, so a
 * reader reads once.
 */
#include "platform/assets/SymbolReader.h"

#include "platform/assets/GraphicAssets.h"
#include "platform/assets/SvgDrawing.h"
#include "platform/assets/SvgSyntax.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/display/TextLayout.h"

#include <fmt/core.h>
#include <sstream>

namespace platform {

namespace {

using Element = pugi::xml_node;

// Any one of these makes an element an object. wrapInGroup moves the same four to the new group,
// and the two lists must agree: a shape that kept one would still count as an object inside its
// group, and would be wrapped again without end.
constexpr const char* OBJECT_ATTRIBUTES[] = {"data-name", "data-on", "data-class", "data-frames"};

bool isOneOf(Element element, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, element.name()) != names.end();
}

bool isAnimation(Element element) {
    return isOneOf(element, {"animate", "animateTransform"});
}

bool isDrawn(Element element) {
    return element.type() == pugi::node_element && !isAnimation(element) &&
           !isOneOf(element,
                    {"defs", "title", "desc", "style", "clipPath", "linearGradient", "radialGradient"});
}

/// The file that a `<use>` names; empty for any other element, and for a use within the document.
std::string_view usedFile(Element element) {
    if (!isOneOf(element, {"use"}))
        return {};
    const std::string_view target = svg::link(element);
    // ship.svg#art gives ship.svg, and #part gives an empty name.
    return target.substr(0, target.find('#'));
}

bool isTextField(Element element) {
    return isOneOf(element, {"text"}) && element.attribute("data-name");
}

bool becomesObject(Element element);

bool holdsObjects(Element element) {
    return element.find_child([](Element child) { return isDrawn(child) && becomesObject(child); });
}

// Being an object spreads upwards through holdsObjects: a group is one as soon as anything drawn
// inside it is, however deep, because a drawing must be rigid as a whole.
bool becomesObject(Element element) {
    return std::ranges::any_of(OBJECT_ATTRIBUTES,
                               [&](const char* name) { return !!element.attribute(name); }) ||
           !usedFile(element).empty() || element.find_child(isAnimation) || holdsObjects(element);
}

/// Puts a shape that is named or animated into a group, which takes over that role.
Element wrapInGroup(Element shape) {
    // The group takes the shape's place among its siblings, which keeps the order of painting. The
    // id stays on the shape, so references still lead to it.
    Element group = shape.parent().insert_child_before("g", shape);
    for (const char* name :
         {"data-name", "data-on", "data-class", "data-frames", "transform", "opacity", "display"}) {
        if (const auto attribute = shape.attribute(name)) {
            group.append_copy(attribute);
            shape.remove_attribute(attribute);
        }
    }
    while (const Element animation = shape.find_child(isAnimation))
        group.append_move(animation);
    group.append_move(shape);
    return group;
}

/// librsvg gives every element with `opacity` a layer as large as the whole picture. A shape that is only
/// filled, or only stroked, looks the same with the opacity on its paint, which costs nothing.
void foldOpacities(Element element) {
    for (const Element child : element.children()) {
        if (isDrawn(child))
            foldOpacities(child);
    }
    pugi::xml_attribute opacity = element.attribute("opacity");
    if (!opacity || !isOneOf(element, {"path", "rect", "circle", "ellipse", "polygon"}))
        return;
    const bool filled = svg::inherited(element, "fill") != "none";
    const bool stroked = svg::inherited(element, "stroke", "none") != "none";
    const char* paintOpacity = filled ? "fill-opacity" : "stroke-opacity";
    const bool mayBeRepainted = element.attribute("id") || !svg::inherited(element, "style").empty();
    // With both paints, the fill would show through the stroke. An element with an id can be shown
    // again by a use, where it may inherit other paint. An inherited fill-opacity of 0.5 and an
    // opacity of 0.5 multiply to 0.25, but the renamed attribute would replace the inherited one
    // and give 0.5.
    if (filled != stroked && !mayBeRepainted && svg::inherited(element, paintOpacity).empty())
        opacity.set_name(paintOpacity);
}

/// False when there were none.
bool removeOpacities(Element element) {
    bool removed = element.remove_attribute("opacity");
    for (const Element child : element.children())
        removed |= removeOpacities(child);
    return removed;
}

std::string textOf(Element element) {
    std::ostringstream text;
    element.print(text, "", pugi::format_raw);
    return text.str();
}

/// Takes the document apart into symbols, and leaves in it only the rigid drawings, each at rest.
class SymbolReader {
public:
    explicit SymbolReader(std::filesystem::path file) : _file(std::move(file)) {}

    std::shared_ptr<Symbol> read() {
        if (const auto result = _xml.load_file(_file.c_str()); !result)
            throw Error(fmt::format("{} at byte {}", result.description(), result.offset));
        Element root = _xml.child("svg");
        const Element art = root.find_child_by_attribute("g", "id", "art");
        const auto viewBox = svg::readNumbers(root.attribute("viewBox").value());
        if (!art || viewBox.size() != 4 || viewBox[2] <= 0 || viewBox[3] <= 0)
            throw Error("it needs an <svg> with a viewBox and a <g id=\"art\">");
        if (root.find_node([](Element node) { return isOneOf(node, {"text"}); }))
            checkTypeface();
        if (!root.attribute("font-family"))
            root.append_attribute("font-family") = TYPEFACE;

        SymbolContent content = readIdentity(root);
        const bool artIsPlaced =
            art.attribute("transform") || art.attribute("opacity") || art.find_child(isAnimation);
        const bool isRigid = !becomesObject(art);
        // A rigid art is one drawing, and its transform stays in the document. If it holds objects
        // and has a placement of its own, it becomes a child, since the root symbol takes no
        // placement. Otherwise its parts go straight under the root.
        if (isRigid)
            content.children.push_back(makeDrawing("art"));
        else if (artIsPlaced)
            content.children.push_back(readObject(art, content.labels));
        else
            readChildren(art, content, content.labels);

        // This must follow the reading of objects, which look for their opacity under that name,
        // and come before the tree is printed.
        foldOpacities(art);
        const Rectangle box{viewBox[0], viewBox[1], viewBox[2], viewBox[3]};
        // A part at rest is drawn around its own origin, where the view box need not reach.
        loadDrawings(isRigid ? box : box.united(Rectangle{}.inflated(box.width, box.height)));
        return std::make_shared<Symbol>(std::move(content));
    }

private:
    void loadDrawings(const Rectangle& viewBox) {
        Element root = _xml.child("svg");
        root.attribute("viewBox") =
            fmt::format("{} {} {} {}", viewBox.x, viewBox.y, viewBox.width, viewBox.height).c_str();
        // Without these two, the size of the picture follows from the new view box alone.
        root.remove_attribute("width");
        root.remove_attribute("height");
        const bool hasPixelEffects = root.find_node([](Element node) {
            return isOneOf(node, {"filter", "mask", "pattern"});
        });
        // Printed first, because removeOpacities changes the tree for good.
        std::string text = textOf(root);
        _document->load(std::move(text), removeOpacities(root) ? textOf(root) : "", viewBox, hasPixelEffects);
    }

    SymbolContent readIdentity(Element element) const {
        SymbolContent content{_file.stem()};
        content.className = element.attribute("data-class").value();
        if (const auto frames = element.attribute("data-frames")) {
            content.frames = toInt32(svg::readNumber(frames.value()));
            if (*content.frames < 1)
                throw Error("a clip has at least one frame");
            content.labels = svg::readLabels(element.attribute("data-labels").value(), *content.frames);
        }
        return content;
    }

    static void takePlacement(Element element, SymbolContent& content, const FrameLabels& labels) {
        content.name = element.attribute("data-name").value();
        // The frames are those of the timeline around the element, so the labels must be that
        // timeline's and not the element's own.
        content.presence = svg::readFrameRanges(element.attribute("data-on").value(), labels);
        content.matrix = svg::readTransform(element.attribute("transform").value());
        content.opacity = svg::readNumber(element.attribute("opacity").as_string("1"));
        // The symbol holds the placement from now on; left in the document too, it would be
        // applied twice. Without display, a part that was hidden in the file still has something
        // to draw.
        for (const char* name : {"transform", "opacity", "display"})
            element.remove_attribute(name);

        while (const Element child = element.find_child(isAnimation)) {
            Animation animation = svg::readAnimation(child);
            (animation.kind == Animation::Kind::Opacity ? content.fades : content.movements)
                .push_back(std::move(animation));
            element.remove_child(child);
        }
        // opacityOn searches from the back. The stable sort lets the later one in the file win
        // when two fades begin together.
        std::ranges::stable_sort(content.fades, {}, &Animation::begin);
    }

    std::unique_ptr<Symbol> readObject(Element element, const FrameLabels& labels) {
        if (!isOneOf(element, {"g"}) && !isTextField(element) && usedFile(element).empty())
            element = wrapInGroup(element);
        SymbolContent content = readIdentity(element);
        takePlacement(element, content, labels);

        if (isOneOf(element, {"g"})) {
            // A group with frames has its own timeline, so the parts in it go by its labels; in
            // any other group they go by those of the timeline around it.
            readChildren(element, content, content.frames ? content.labels : labels);
            return std::make_unique<Symbol>(std::move(content));
        }
        if (isTextField(element)) {
            if (!content.movements.empty())
                throw Error("a text field moves only with a group around it: " + content.name);
            content.leaf = svg::readText(element);
        } else {
            content.leaf = &GraphicAssets::load(_file.parent_path() / usedFile(element));
            // The x and y act inside the transform: x = 10 with scale(2) puts the origin at 20.
            const Point offset{element.attribute("x").as_double(), element.attribute("y").as_double()};
            content.matrix = Matrix().translate(offset.x, offset.y).then(content.matrix);
        }
        // Removed only now, as readText looks through the ancestors and usedFile reads the
        // element's attributes. A group is not removed, because its drawings are painted from the
        // document.
        element.parent().remove_child(element);
        return std::make_unique<Symbol>(std::move(content));
    }

    void readChildren(Element group, SymbolContent& content, const FrameLabels& labels) {
        if (holdsObjects(group) &&
            (group.attribute("clip-path") || group.attribute("mask") || group.attribute("filter")))
            throw Error("a group that holds named or animated parts takes no clip-path, mask or filter");

        Element drawing;
        // The loop moves children into new groups and removes others, so it walks a copy of the
        // list.
        for (const Element child : std::vector<Element>(group.begin(), group.end())) {
            if (!isDrawn(child))
                continue;
            if (becomesObject(child)) {
                content.children.push_back(readObject(child, labels));
                // An object ends the current drawing, which keeps the order of painting: a rect, a
                // circle, a named group and a path become a drawing of two shapes, the object and
                // another drawing. Elements that are not drawn, such as a title, do not end it.
                drawing = {};
                continue;
            }
            if (!drawing) {
                const std::string id = fmt::format("drawing.{}", _drawingCount++);
                drawing = group.insert_child_before("g", child);
                drawing.append_attribute("id") = id.c_str();
                content.children.push_back(makeDrawing(id));
            }
            drawing.append_move(child);
        }
    }

    std::unique_ptr<Symbol> makeDrawing(const std::string& id) const {
        return std::make_unique<Symbol>(
            SymbolContent{_file.stem(), std::make_unique<SvgDrawing>(_document, id)});
    }

    std::filesystem::path _file;
    pugi::xml_document _xml;
    std::shared_ptr<SvgDocument> _document = std::make_shared<SvgDocument>();
    // Counts through all groups of the file, since an id must be unique in the document.
    int _drawingCount = 0;
};

} // namespace

// The drawings share ownership of the document, so it outlives the reader, which is gone when this
// returns.
std::shared_ptr<Symbol> readSymbol(const std::filesystem::path& file) {
    return SymbolReader(file).read();
}

} // namespace platform
