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
using platform::Point;

/// An affine map as SVG writes it, `matrix(a b c d e f)`.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    /// This map applied after `inner`, as a list's calls are: the product keeps a call's numbers exact
    /// where the other side is the identity, so `translate(x y) rotate(a)` stands at exactly (x, y).
    Affine after(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
};

/// The physics holds a turn as a float, in radians.
constexpr double MAX_TURN_RADIANS = std::numeric_limits<float>::max();

/// Far below what a drawing program's rounding to eight digits leaves between a piece's axes, and far above
/// any skew that a hand would give.
constexpr double MAX_SKEW = 1e-4;
/// How close a matrix's turn must come to the turn of the list's rotate calls for those to be taken.
constexpr double SAME_TURN = 1e-9;

const std::string SKEW_ADVICE =
    "a placement holds only a move, a turn, a scale and a flip: undo the skew, or set it to 0 in the "
    "editor's Transform dialog";

class TransformParser {
public:
    explicit TransformParser(std::string_view text) : _text(text) {}

    Pose read() {
        skipSpace();
        while (_at < _text.size()) {
            readCall();
            skipSpace();
            if (_at < _text.size() && _text[_at] == ',') {
                ++_at;
                skipSpace();
            }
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
            _map = _map.after({m[0], m[1], m[2], m[3], m[4], m[5]});
        } else if (name == "translate") {
            if (count != 1 && count != 2)
                wrong("translate(x y), or translate(x) for no move in y");
            _map = _map.after({.e = numbers->front(), .f = count == 2 ? numbers->back() : 0});
        } else if (name == "scale") {
            if (count != 1 && count != 2)
                wrong("scale(x y), or scale(factor) for both");
            _map = _map.after({.a = numbers->front(), .d = numbers->back()});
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
        const Affine turned{std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians)};
        if (numbers.size() == 3) {
            const double x = numbers[1];
            const double y = numbers[2];
            _map = _map.after({.e = x, .f = y}).after(turned).after({.e = -x, .f = -y});
        } else {
            _map = _map.after(turned);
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
        if (error != std::errc() || end != _text.data() + _at)
            return std::nullopt;
        return value;
    }

    void skipSpace() {
        while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at])))
            ++_at;
    }

    /// The move, turn and scale whose product is the map. Of the two ways to write a mirrored or a
    /// half-turned map, the one with the smaller turn is taken, unless the list's own rotate calls give
    /// the other; an upright map keeps its factors as they are, so `scale(-1)` stays a scale.
    Pose pose() const {
        const Affine& m = _map;
        Pose pose{.position = {m.e, m.f}};
        const Point across{m.a, m.b};
        const Point down{m.c, m.d};
        if (std::abs(across.x * down.x + across.y * down.y) > MAX_SKEW * across.length() * down.length())
            throw Error("this matrix slants the piece, whose sides no longer meet square, and " +
                        SKEW_ADVICE);
        if (m.b == 0 && m.c == 0 && (!_turn || isSameTurn(*_turn, 0))) {
            pose.scale = {m.a, m.d};
            return pose;
        }

        struct Choice {
            double rotation;
            Point scale;
        };
        const double width = across.length();
        const double height = down.length();
        std::array<Choice, 2> choices;
        if (m.a * m.d - m.b * m.c >= 0) {
            const double upright = std::atan2(m.b, m.a);
            choices = {{{upright, {width, height}},
                        {upright > 0 ? upright - platform::PI : upright + platform::PI, {-width, -height}}}};
        } else {
            choices = {
                {{std::atan2(-m.b, -m.a), {-width, height}}, {std::atan2(m.b, m.a), {width, -height}}}};
            if (std::abs(choices[1].rotation) < std::abs(choices[0].rotation))
                std::swap(choices[0], choices[1]);
        }
        Choice chosen = choices[0];
        for (const Choice& choice : choices) {
            if (_turn && isSameTurn(*_turn, choice.rotation)) {
                chosen = {*_turn, choice.scale};
                break;
            }
        }
        if (!(std::abs(chosen.rotation) <= MAX_TURN_RADIANS))
            throw Error("the turns of this transform add up to more than the physics can take");
        pose.rotation = chosen.rotation;
        pose.scale = chosen.scale;
        return pose;
    }

    static bool isSameTurn(double a, double b) {
        return std::abs(std::sin(a) - std::sin(b)) < SAME_TURN &&
               std::abs(std::cos(a) - std::cos(b)) < SAME_TURN;
    }

    std::string_view _text;
    std::size_t _at = 0;
    Affine _map;
    /// The sum of the rotate calls, in radians; none without any.
    std::optional<double> _turn;
};

} // namespace

Pose readTransform(std::string_view transform) {
    return TransformParser(transform).read();
}

} // namespace levels
