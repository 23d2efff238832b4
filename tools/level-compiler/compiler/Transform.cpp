#include "compiler/Transform.h"

#include "platform/core/Error.h"
#include "platform/core/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace levels {
namespace {

using platform::Error;
using platform::Matrix;
using platform::Point;

/// The physics holds a turn as a float, in radians.
constexpr double MAX_TURN_RADIANS = std::numeric_limits<float>::max();

/// Far below what a drawing program's rounding to eight digits leaves between a piece's axes, and far above
/// any skew that a hand would give.
constexpr double MAX_SKEW = 1e-4;
/// How close a matrix's turn must come to the turn of the list's rotate calls for those to be taken.
constexpr double SAME_TURN = 1e-9;

// Inkscape's Skew tab adds to the skew that a piece has; its Matrix tab with "Edit current matrix" replaces
// the whole transform.
const std::string SKEW_ADVICE =
    "a placement holds only a move, a turn, a scale and a flip: undo the skew (Edit > Undo), or in "
    "Inkscape's Object > Transform, tab Matrix, tick \"Edit current matrix\" and give a matrix without it, "
    "as B and C of 0 for a piece that is not turned";

class TransformParser {
public:
    explicit TransformParser(std::string_view text) : _text(text) {}

    /// Between calls SVG allows any run of spaces and commas, but none before the first or after the last.
    Pose read() {
        skipSpace();
        while (_at < _text.size()) {
            readCall();
            bool isAfterComma = false;
            for (skipSpace(); _at < _text.size() && _text[_at] == ','; skipSpace()) {
                ++_at;
                isAfterComma = true;
            }
            if (isAfterComma && _at == _text.size())
                throw Error("a transform ends with its last call, not with a comma");
        }
        return pose();
    }

private:
    void readCall() {
        const std::size_t start = _at;
        while (_at < _text.size() && std::isalpha(static_cast<unsigned char>(_text[_at])))
            ++_at;
        const std::string name(_text.substr(start, _at - start));
        skipSpace();
        if (name.empty() || _at == _text.size() || _text[_at] != '(') {
            throw Error("a transform is a list of translate, rotate, scale and matrix, not \"" +
                        std::string(_text.substr(start)) + "\"");
        }
        ++_at;
        const auto numbers = arguments();
        const auto count = numbers ? numbers->size() : 0;
        const auto wrong = [&](const std::string& usage) {
            throw Error("wrong arguments for " + name + ": write " + usage);
        };

        if (name == "matrix") {
            if (count != 6)
                wrong("matrix(a b c d e f)");
            const auto& m = *numbers;
            _map = Matrix{m[0], m[1], m[2], m[3], m[4], m[5]}.then(_map);
        } else if (name == "translate") {
            if (count != 1 && count != 2)
                wrong("translate(x y), or translate(x) for no move in y");
            _map = Matrix{.tx = numbers->front(), .ty = count == 2 ? numbers->back() : 0}.then(_map);
        } else if (name == "scale") {
            if (count != 1 && count != 2)
                wrong("scale(x y), or scale(factor) for both");
            _map = Matrix{.a = numbers->front(), .d = numbers->back()}.then(_map);
        } else if (name == "rotate") {
            if (count != 1 && count != 3)
                wrong("rotate(degrees), or rotate(degrees x y) for a turn about (x, y)");
            turn(*numbers);
        } else if (name == "skewX" || name == "skewY") {
            throw Error(name + " slants the piece, and " + SKEW_ADVICE);
        } else {
            throw Error("a transform is a list of translate, rotate, scale and matrix, not " + name);
        }
    }

    void turn(const std::vector<double>& numbers) {
        const double radians = numbers[0] / 180 * platform::PI;
        if (!(std::abs(radians) <= MAX_TURN_RADIANS))
            throw Error("rotate(" + platform::numberText(numbers[0]) +
                        ") is no turn that the physics can take");
        const Matrix turned{std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians)};
        if (numbers.size() == 3) {
            const double x = numbers[1];
            const double y = numbers[2];
            _map = Matrix{.tx = -x, .ty = -y}.then(turned.then(Matrix{.tx = x, .ty = y}.then(_map)));
        } else {
            _map = turned.then(_map);
        }
        _turn = _turn.value_or(0) + radians;
    }

    /// The numbers up to the closing parenthesis, or none when something else stands there.
    std::optional<std::vector<double>> arguments() {
        std::vector<double> numbers;
        skipSpace();
        while (_at < _text.size() && _text[_at] != ')') {
            const auto found = number();
            if (!found)
                return std::nullopt;
            numbers.push_back(*found);
            skipSpace();
            if (_at < _text.size() && _text[_at] == ',') {
                ++_at;
                skipSpace();
                if (_at < _text.size() && _text[_at] == ')')
                    return std::nullopt;
            }
        }
        if (_at == _text.size())
            return std::nullopt;
        ++_at;
        return numbers;
    }

    /// A number as SVG writes it: a sign, digits with or without a point, and an exponent. Two numbers may
    /// touch where the second begins with a sign or a point, as in "1-2".
    std::optional<double> number() {
        const std::size_t start = _at;
        const auto digits = [&] {
            const std::size_t from = _at;
            while (_at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_at])))
                ++_at;
            return _at - from;
        };
        const bool isPlus = _at < _text.size() && _text[_at] == '+';
        if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-'))
            ++_at;
        std::size_t mantissa = digits();
        if (_at < _text.size() && _text[_at] == '.') {
            ++_at;
            mantissa += digits();
        }
        if (mantissa == 0)
            return std::nullopt;
        if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
            const std::size_t mark = _at++;
            if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-'))
                ++_at;
            if (digits() == 0)
                _at = mark;
        }
        const char* first = _text.data() + start + (isPlus ? 1 : 0);
        double value = 0;
        const auto [end, error] = std::from_chars(first, _text.data() + _at, value);
        if (error == std::errc::result_out_of_range)
            throw Error("the number " + std::string(_text.substr(start, _at - start)) + " is out of range");
        if (error != std::errc() || end != _text.data() + _at)
            return std::nullopt;
        return value;
    }

    void skipSpace() {
        while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at])))
            ++_at;
    }

    /// The move, turn and scale by which the game draws the map: it turns a piece first, then scales it
    /// along the level's axes, so the rows (a c) and (b d) of a map that it can draw meet square. Of the
    /// two ways to write such a map, the upright one is taken for an unmirrored map and the one with the
    /// smaller turn for a mirrored one, unless the list's own rotate calls give the other; an upright map
    /// keeps its factors as they are, so `scale(-1)` stays a scale.
    ///
    /// A drawing program turns a piece after it scales it, so a piece scaled unevenly and then turned by
    /// other than quarter turns has square columns instead, which the game cannot draw exactly. Such a
    /// map is read with the drawing program's own turn and scale, and keeps the map in `written` so that
    /// the caller can measure how far the game's drawing strays from it.
    Pose pose() const {
        const Matrix& m = _map;
        Pose pose{.position = {m.tx, m.ty}};
        if (m.b == 0 && m.c == 0 && (!_turn || isSameTurn(*_turn, 0))) {
            pose.scale = {m.a, m.d};
            return pose;
        }

        struct Choice {
            double rotation;
            Point scale;
        };
        const bool isMirrored = m.a * m.d - m.b * m.c < 0;
        std::array<Choice, 2> choices;
        if (isSquare({m.a, m.c}, {m.b, m.d})) {
            // As the game draws it: (a c) is the turn's first row times the scale in x, (b d) its second
            // times the scale in y.
            const double width = Point{m.a, m.c}.length();
            const double height = Point{m.b, m.d}.length();
            const double turn = std::atan2(m.b, m.d);
            choices = {{{turn, {isMirrored ? -width : width, height}},
                        {halfTurnFrom(turn), {isMirrored ? width : -width, -height}}}};
        } else if (isSquare({m.a, m.b}, {m.c, m.d})) {
            // As the drawing program wrote it: (a b) is the scale in x times the turn's first column, (c d)
            // the scale in y times its second. A mirror in x after a turn is the same as one before the
            // opposite turn, so the game turns a mirrored piece the other way.
            const double width = Point{m.a, m.b}.length();
            const double height = Point{m.c, m.d}.length();
            const double turn = std::atan2(m.b, m.a);
            choices = {{{isMirrored ? -turn : turn, {width, isMirrored ? -height : height}},
                        {isMirrored ? -halfTurnFrom(turn) : halfTurnFrom(turn),
                         {-width, isMirrored ? height : -height}}}};
            pose.written = m;
        } else {
            throw Error("this matrix slants the piece, whose sides no longer meet square, and " +
                        SKEW_ADVICE);
        }
        // Either way of a mirror draws the same: the smaller turn is the plainer, so that a flip is a
        // scale alone. At a tie the turn forward is taken.
        if (isMirrored && (std::abs(choices[1].rotation) < std::abs(choices[0].rotation) ||
                           (std::abs(choices[1].rotation) == std::abs(choices[0].rotation) &&
                            choices[1].rotation > choices[0].rotation)))
            std::swap(choices[0], choices[1]);

        Choice chosen = choices[0];
        // A mirror on the other side of the list's turns makes them their opposite.
        const auto exact = [&](double rotation) -> std::optional<double> {
            for (const double turn : {*_turn, -*_turn}) {
                if (isSameTurn(turn, rotation))
                    return turn;
            }
            return std::nullopt;
        };
        for (const Choice& choice : choices) {
            if (const auto turn = _turn ? exact(choice.rotation) : std::nullopt) {
                chosen = {*turn, choice.scale};
                break;
            }
        }
        if (!(std::abs(chosen.rotation) <= MAX_TURN_RADIANS))
            throw Error("the turns of this transform add up to more than the physics can take");
        pose.rotation = chosen.rotation;
        pose.scale = chosen.scale;
        return pose;
    }

    /// Whether two directions meet square, to within what a drawing program's rounding leaves.
    static bool isSquare(Point a, Point b) {
        return std::abs(a.x * b.x + a.y * b.y) <= MAX_SKEW * a.length() * b.length();
    }

    /// The turn half a turn away, within ±π: the reading of a map with both of its scales negated.
    static double halfTurnFrom(double turn) { return turn > 0 ? turn - platform::PI : turn + platform::PI; }

    static bool isSameTurn(double a, double b) {
        return std::abs(std::sin(a) - std::sin(b)) < SAME_TURN &&
               std::abs(std::cos(a) - std::cos(b)) < SAME_TURN;
    }

    std::string_view _text;
    std::size_t _at = 0;
    /// What the calls read so far map to, each applied before those to its left, as SVG has it. Where one
    /// side of a product is the identity the other's numbers stay exact, so `translate(x y) rotate(a)`
    /// stands at exactly (x, y).
    Matrix _map;
    /// The sum of the rotate calls, in radians; none without any.
    std::optional<double> _turn;
};

} // namespace

Pose readTransform(std::string_view transform) {
    return TransformParser(transform).read();
}

double strayAtCorners(const Pose& pose, const platform::Rectangle& box) {
    if (!pose.written)
        return 0;
    const platform::Matrix drawn = platform::Matrix()
                                       .rotate(pose.rotation)
                                       .scale(pose.scale.x, pose.scale.y)
                                       .translate(pose.position.x, pose.position.y);
    double stray = 0;
    for (const Point corner : {box.topLeft(), Point{box.right(), box.top()}, Point{box.left(), box.bottom()},
                               Point{box.right(), box.bottom()}})
        stray =
            std::max(stray, (drawn.transformPoint(corner) - pose.written->transformPoint(corner)).length());
    return stray;
}

} // namespace levels
