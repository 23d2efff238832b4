/*
 * Turns the eased position of a tween into a number on the way from start to end, and writes it
 * into a text field. The inherited `update` reaches `updatePosition` through `setPosition`.
 */
#include "kiv/ui/tweens/NumberTextTween.h"

#include "kiv/util/StringUtility.h"
#include "platform/display/TextField.h"

namespace kiv {

NumberTextTween::NumberTextTween(const std::shared_ptr<TextField>& textField, int startNumber,
                                 double endNumber, double increment, double duration, EasingFunction easing,
                                 std::optional<std::string> format)
    : GraphicTween(textField, duration, std::move(easing)), _startNumber(startNumber), _endNumber(endNumber),
      _increment(increment), _textFormat(std::move(format)) {}

std::shared_ptr<NumberTextTween> NumberTextTween::create(const Value& configuration,
                                                         const std::shared_ptr<DisplayObject>& target) {
    // The cast gives null both for no target and for one of another kind; only the second is an
    // error.
    const auto textField = as<TextField>(target);
    if (target && !textField)
        throw Error("A number can only be shown in a text field");
    return std::make_shared<NumberTextTween>(
        textField, configuration.get("startNumber", 0), configuration.get("endNumber", 100.0),
        configuration.get("increment", 1.0), configuration.get("duration", 1.0), easingOf(configuration),
        configuration.find<std::string>("format"));
}

void NumberTextTween::updatePosition(double value) {
    const auto textField = as<TextField>(targetGraphic());
    if (!textField)
        return;

    // Steps are counted from the start number, not from 0. From 3 to 103 by 5, a value of 0.33
    // makes a distance of 33, which is 6.6 steps, rounded to 7, so the number is 38.
    double distance = value * (_endNumber - _startNumber);
    if (_increment > 0)
        distance = _increment * roundHalfUp(distance / _increment);
    const double number = _startNumber + distance;
    textField->setText(_textFormat ? StringUtility::format(*_textFormat, {number}) : numberText(number));
}

} // namespace kiv
