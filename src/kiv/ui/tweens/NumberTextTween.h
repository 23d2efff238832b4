#pragma once

#include "kiv/ui/tweens/GraphicTween.h"

namespace platform {
class TextField;
}

namespace kiv {

/// Counts from one number to another in a text field.
class NumberTextTween : public GraphicTween {
public:
    /// The count moves in steps of `increment`, or smoothly when that is 0 or less.
    /// `format` is a pattern for `StringUtility::format`, with the number as its one value.
    explicit NumberTextTween(const std::shared_ptr<TextField>& textField = nullptr, int startNumber = 0,
                             double endNumber = 100, double increment = 1, double duration = 1,
                             EasingFunction easing = {}, std::optional<std::string> format = {});

    /// Reads the constructor's arguments under their names. A target must be a text field.
    static std::shared_ptr<NumberTextTween> create(const Value& configuration,
                                                   const std::shared_ptr<DisplayObject>& target = nullptr);

    double startNumber() const { return _startNumber; }
    void setStartNumber(double number) { _startNumber = number; }
    double endNumber() const { return _endNumber; }
    void setEndNumber(double number) { _endNumber = number; }

protected:
    void updatePosition(double value) override;

private:
    double _startNumber;
    double _endNumber;
    double _increment;
    std::optional<std::string> _textFormat;
};

} // namespace kiv
