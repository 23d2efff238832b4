/*
 * Paints a level as one bitmap: first a grid, then the sweeps of moving pieces, the level's art,
 * the check point numbers and the routes of trips. Areas and positions are in level units, and the
 * painter's view matrix turns them into pixels of the picture. Each step paints straight onto the
 * same bitmap, so the order of the calls decides what covers what. A route is read from its file
 * and passed through `trace`, whose moments give the line to draw.
 */
#include "route-finder/Map.h"

#include "compiler/Layout.h"
#include "platform/assets/GraphicAssets.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/storage/Files.h"
#include "platform/system/DataFiles.h"
#include "route-finder/Trace.h"
#include "tolva/data/Levels.h"

#include <utility>

namespace routes {
namespace {

// In pixels. An area that would exceed either limit is scaled down, and none is scaled up.
constexpr double WIDEST_PICTURE = 2800;
constexpr double TALLEST_PICTURE = 7000;
constexpr double MARGIN = 300;
/// No piece's art reaches further from its position.
constexpr double LARGEST_PIECE = 2500;
/// At a smaller scale the numbers of the windows would hide the level.
constexpr double LEAST_LABELLED_SCALE = 0.25;
// Text sizes are in pixels of the picture, so they stay the same at any scale.
constexpr double SMALL_TEXT = 13;
constexpr double LARGE_TEXT = 30;

constexpr std::uint32_t SKY = 0xCFE6EE;
constexpr std::uint32_t INK = 0x24404E;
constexpr std::uint32_t SWEEP = 0x2F6FD0;
constexpr std::uint32_t ROUTE = 0xD6246E;
constexpr std::uint32_t FAILED_ROUTE = 0x111111;

// Looks only in the main level. The id must be there, as the search result is used without a
// check.
Rectangle boundsOfPiece(const std::string& id) {
    const auto& placements = placementsOf(tolva::Levels::MAIN);
    return std::ranges::find(placements, id, &kiv::LevelObjectSetup::id)->metaData.get<Rectangle>("bounds");
}

class MapPainter {
public:
    // The smaller ratio wins, so both limits hold: an area of 5600 by 7000 gives min(1, 0.5, 1) =
    // 0.5 and a picture of 2800 by 3500. The members are initialized in the order of their
    // declaration, and the view and the picture both need the scale.
    explicit MapPainter(const Rectangle& area)
        : _area(area), _scale(std::min({1.0, WIDEST_PICTURE / area.width, TALLEST_PICTURE / area.height})),
          _view(Matrix().translate(-area.x, -area.y).scale(_scale, _scale)),
          _picture(std::make_shared<BitmapData>(toInt32(area.width * _scale), toInt32(area.height * _scale),
                                                false, SKY)) {}

    const std::shared_ptr<BitmapData>& picture() const { return _picture; }

    void drawGrid() {
        // Lines spread out in level units as the scale shrinks, which keeps their labels apart: at
        // 0.5 they are 200 units or 100 pixels from each other.
        const double spacing = _scale > 0.7 ? 100 : _scale > 0.3 ? 200 : 1000;
        Shape lines;
        // Dividing by the scale cancels the view's scaling, so the line is one pixel wide in the
        // picture.
        lines.graphics().lineStyle(1 / _scale, INK, 0.1);
        // Starts at the first multiple of the spacing inside the area: a left edge of -250 with a
        // spacing of 100 gives ceil(-2.5) * 100 = -200.
        for (double x = std::ceil(_area.left() / spacing) * spacing; x < _area.right(); x += spacing) {
            lines.graphics().moveTo(x, _area.top());
            lines.graphics().lineTo(x, _area.bottom());
            label(numberText(x), {x, _area.top()}, INK);
        }
        for (double y = std::ceil(_area.top() / spacing) * spacing; y < _area.bottom(); y += spacing) {
            lines.graphics().moveTo(_area.left(), y);
            lines.graphics().lineTo(_area.right(), y);
            label(numberText(y), {_area.left(), y}, INK);
        }
        _picture->draw(lines, _view);
    }

    void drawSweeps(const std::string& levelID) {
        Shape sweeps;
        Graphics& pen = sweeps.graphics();
        for (const auto& placement : placementsOf(levelID)) {
            const Value wayPoints = placement.state["behaviors"]["movement"]["wayPoints"];
            if (wayPoints.isNull())
                continue;
            const auto bounds = placement.metaData.get<Rectangle>("bounds");
            // Way points are offsets from where the piece is placed, not positions in the level.
            const auto placeAt = [&](const Value& wayPoint) {
                return bounds.translated({wayPoint.get<double>("x"), wayPoint.get<double>("y")});
            };
            // Starting from the last way point makes the first line close the loop.
            Rectangle from = placeAt(wayPoints.array().back());
            for (const Value& wayPoint : wayPoints.array()) {
                const Rectangle to = placeAt(wayPoint);
                pen.lineStyle(1.5 / _scale, SWEEP, 0.5);
                pen.drawRect(to.x, to.y, to.width, to.height);
                pen.moveTo(from.center().x, from.center().y);
                pen.lineTo(to.center().x, to.center().y);
                from = to;
            }
        }
        _picture->draw(sweeps, _view);
    }

    void drawPieces(const std::string& levelID) {
        const auto layout =
            levels::SourceFile::read(findDataFile("assets/levels/" + levelID + ".svg").value());
        for (const levels::Piece& piece : levels::readLayout(layout)) {
            // A piece is judged by its position alone, so the area is widened by the furthest
            // reach of any art. Otherwise pieces placed just outside would be missing at the
            // edges.
            if (!_area.inflated(LARGEST_PIECE, LARGEST_PIECE).contains(piece.position))
                continue;
            // Scaling and rotation come before the move, so that they act around the piece's own
            // origin.
            const Matrix pose = Matrix()
                                    .scale(piece.scale.x, piece.scale.y)
                                    .rotate(piece.rotation)
                                    .translate(piece.position.x, piece.position.y);
            _picture->draw(*GraphicAssets::get(piece.graphicID).create(), pose.then(_view));
        }
    }

    void numberCheckPoints() {
        for (int number = 1; number <= LAST_LEG; ++number) {
            const Rectangle flag = boundsOfPiece(checkPointID(number));
            // Dividing by the scale turns pixels into level units: at 0.5 the number starts 60
            // units above the flag, which is the 30 pixels that its text needs.
            label(std::to_string(number), {flag.right(), flag.top() - LARGE_TEXT / _scale}, INK, LARGE_TEXT);
        }
    }

    // A trace may pass through both the main level and the secret room. Only the moments in the
    // level being drawn are used, and the line is broken where she is in the other.
    void drawRoute(const Route& route, const Trace& outcome, bool inSecretRoom) {
        const std::uint32_t color = outcome.isAchieved ? ROUTE : FAILED_ROUTE;
        Shape path;
        Shape marks;
        path.graphics().lineStyle(1.5 / _scale, color, 0.85);
        marks.graphics().beginFill(color);
        bool isPenDown = false;
        for (const auto& [feet, jumps, isSecret, hop] : outcome.moments) {
            // Stores whether this moment is drawn and yields whether the one before was. The first
            // moment after a gap then moves the pen instead of drawing a line across the gap.
            const bool wasPenDown = std::exchange(isPenDown, isSecret == inSecretRoom);
            if (!isPenDown)
                continue;
            if (wasPenDown)
                path.graphics().lineTo(feet.x, feet.y);
            else
                path.graphics().moveTo(feet.x, feet.y);
            if (jumps && _scale >= LEAST_LABELLED_SCALE) {
                marks.graphics().drawCircle(feet.x, feet.y, 3 / _scale);
                // `hop` is an index into the route. Windows of 0 and those at the upper limit get
                // no number.
                if (const int window = route[hop].window; window > 0 && window < Hop::WIDEST_WINDOW)
                    label(std::to_string(window), feet + Point{0, 20}, color);
            }
        }
        // The window numbers are already on the bitmap by now, so the line and the dots lie over
        // them.
        _picture->draw(path, _view);
        _picture->draw(marks, _view);
    }

private:
    void label(const std::string& text, Point position, std::uint32_t color, double size = SMALL_TEXT) {
        TextFormat format;
        format.size = size;
        format.bold = true;
        format.color = color;
        TextField field;
        field.setDefaultTextFormat(format);
        field.setText(text);
        // Only the position goes through the view. Drawing the text with the view itself would
        // shrink it along with the level.
        const Point corner = _view.transformPoint(position);
        _picture->draw(field, Matrix().translate(corner.x, corner.y));
    }

    Rectangle _area;
    double _scale;
    Matrix _view;
    std::shared_ptr<BitmapData> _picture;
};

Rectangle boundsOfLevel(const std::string& levelID) {
    Rectangle area;
    for (const auto& placement : placementsOf(levelID))
        area = area.united(placement.metaData.get<Rectangle>("bounds"));
    return area;
}

} // namespace

std::shared_ptr<BitmapData> drawMap(const std::string& levelID, const Rectangle& area,
                                    const std::vector<Trip>& trips) {
    MapPainter painter(area);
    painter.drawGrid();
    painter.drawSweeps(levelID);
    painter.drawPieces(levelID);
    if (levelID == tolva::Levels::MAIN)
        painter.numberCheckPoints();
    for (const Trip& trip : trips) {
        // The failed attempt comes first, so a route from an earlier success stays hidden while
        // such a file exists.
        const auto file =
            std::filesystem::exists(attemptFile(trip)) ? attemptFile(trip) : trip.replayedFile();
        if (std::filesystem::exists(file)) {
            const Route route = parseRoute(readFile(file));
            painter.drawRoute(route, trace(trip, route), levelID == tolva::Levels::SECRET);
        }
    }
    return painter.picture();
}

Rectangle areaOf(const Trip& trip, const Guides& guides) {
    if (trip.kind == Trip::Kind::Secret)
        return boundsOfLevel(tolva::Levels::SECRET);
    // The margin is added only at the sides, so the height is that of the level.
    if (trip.kind == Trip::Kind::Climb)
        return boundsOfLevel(tolva::Levels::MAIN).inflated(MARGIN, 0);

    // Leg 0 begins where the player is placed, any other at the check point of the same number.
    Rectangle area = boundsOfPiece(trip.leg > 0 ? checkPointID(trip.leg) : "player");
    for (const Stop& stop : guides.stopsOfLeg(trip.leg)) {
        // Stops without a placement do not widen the area.
        if (stop.placement)
            area = area.united(stop.bounds);
    }
    return area.inflated(MARGIN, MARGIN);
}

} // namespace routes
