#pragma once

#include "platform/display/Drawing.h"

#include <vector>

namespace platform {

/// A surface for vector figures. Each figure takes the fill and the line style in force when it is drawn.
class Graphics final : public Drawing {
public:
    /// Also ends the fill and the line style.
    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void endFill();
    /// A thickness of 0 draws no line.
    void lineStyle(double thickness = 0, std::uint32_t color = 0, double alpha = 1);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);

    Rectangle bounds() const override { return _bounds; }
    /// Fills count whatever their alpha.
    bool covers(Point point) const override;
    void paint(Canvas& canvas) const override;
    std::optional<Paint> plainFill() const override;

private:
    struct Style {
        std::optional<Paint> fill;
        Paint line;
        double thickness = 0;
    };
    struct Figure {
        enum class Kind { Lines, Box, Circle } kind;
        Style style;
        /// The corners of the lines; for a box or a circle, two opposite corners of its bounds.
        std::vector<Point> points;

        void trace(Canvas& canvas) const;
    };

    void add(Figure::Kind kind, Point first, Point second);
    void include(const Figure& figure);

    std::vector<Figure> _figures;
    Style _style;
    Point _pen;
    bool _continuesLines = false;
    Rectangle _bounds;
};

} // namespace platform
