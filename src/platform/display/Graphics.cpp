/*
 * Records vector figures, each with a copy of the style in force, and replays them through cairo
 * to paint them or to test a point. A new figure goes through `add`, which decides whether the
 * next `lineTo` may extend it, and then through `include`, which grows the bounds and marks the
 * drawing as changed. Painting and the cairo hit test both lay down path and pen with `trace`, so
 * they share one geometry.
 */
#include "platform/display/Graphics.h"

#include "platform/core/Numbers.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Canvas.h"

namespace platform {

void Graphics::clear() {
    _figures.clear();
    _style = {};
    _bounds = {};
    // Also resets `_continuesLines`; otherwise the next `lineTo` would ask for the last of no
    // figures.
    moveTo(0, 0);
    markChanged();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    _style.fill = {color, alpha};
    _continuesLines = false;
}

void Graphics::endFill() {
    _style.fill.reset();
    _continuesLines = false;
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    _style.thickness = thickness;
    _style.line = {color, alpha};
    _continuesLines = false;
}

void Graphics::moveTo(double x, double y) {
    _pen = {x, y};
    _continuesLines = false;
}

void Graphics::lineTo(double x, double y) {
    // True only while the last figure is a run of lines in the current style that ends at the pen.
    if (_continuesLines) {
        _figures.back().points.push_back({x, y});
        include(_figures.back());
    } else {
        add(Figure::Kind::Lines, _pen, {x, y});
    }
    _pen = {x, y};
}

void Graphics::drawRect(double x, double y, double width, double height) {
    add(Figure::Kind::Box, {x, y}, {x + width, y + height});
}

void Graphics::drawCircle(double x, double y, double radius) {
    add(Figure::Kind::Circle, {x - radius, y - radius}, {x + radius, y + radius});
}

void Graphics::add(Figure::Kind kind, Point first, Point second) {
    include(_figures.emplace_back(Figure{kind, _style, {first, second}}));
    _continuesLines = kind == Figure::Kind::Lines;
}

void Graphics::include(const Figure& figure) {
    const auto [left, right] = std::ranges::minmax(figure.points, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(figure.points, {}, &Point::y);
    // Half the line lies outside the path: thickness 4 from (0, 0) to (10, 0) adds the box from
    // (-2, -2) to (12, 2).
    const double reach = figure.style.thickness / 2;
    _bounds = _bounds.united(Rectangle::fromEdges(left.x, top.y, right.x, bottom.y).inflated(reach, reach));
    markChanged();
}

void Graphics::Figure::trace(Canvas& canvas) const {
    cairo_t* cairo = canvas.cairo();
    const Point size = points[1] - points[0];
    // A hit test leaves its path behind, so without this the figures would pile up.
    cairo_new_path(cairo);
    switch (kind) {
    case Kind::Lines:
        for (const Point& point : points)
            cairo_line_to(cairo, point.x, point.y);
        break;
    case Kind::Box:
        cairo_rectangle(cairo, points[0].x, points[0].y, size.x, size.y);
        break;
    case Kind::Circle:
        // The middle and half the width of the stored bounds give back the centre and the radius.
        cairo_arc(cairo, points[0].x + size.x / 2, points[0].y + size.y / 2, size.x / 2, 0, 2 * PI);
        break;
    }
    cairo_set_line_width(cairo, style.thickness);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
}

bool Graphics::covers(Point point) const {
    if (!_bounds.contains(point))
        return false;
    if (plainFill())
        return true;
    // cairo needs a context for its hit tests, but they ignore the surface's size, so one pixel
    // will do.
    BitmapData unused(1, 1);
    Canvas canvas(unused);
    return std::ranges::any_of(_figures, [&](const Figure& figure) {
        figure.trace(canvas);
        return (figure.style.fill && cairo_in_fill(canvas.cairo(), point.x, point.y)) ||
               (figure.style.thickness > 0 && cairo_in_stroke(canvas.cairo(), point.x, point.y));
    });
}

void Graphics::paint(Canvas& canvas) const {
    for (const Figure& figure : _figures) {
        figure.trace(canvas);
        if (figure.style.fill) {
            canvas.setPaint(*figure.style.fill);
            // Keeps the path, so that the line can be stroked along it on top of the fill.
            cairo_fill_preserve(canvas.cairo());
        }
        canvas.setPaint(figure.style.line);
        cairo_stroke(canvas.cairo());
    }
}

std::optional<Paint> Graphics::plainFill() const {
    const bool isOneBox = _figures.size() == 1 && _figures[0].kind == Figure::Kind::Box;
    return isOneBox && _figures[0].style.thickness <= 0 ? _figures[0].style.fill : std::nullopt;
}

} // namespace platform
