#pragma once

#include "kiv/Prelude.h"
#include "kiv/ui/controls/TextTransforms.h"
#include "platform/display/TextField.h"

/// Sets, finds and measures the texts of controls.
namespace kiv::TextFieldUtility {

using TextFields = std::vector<std::shared_ptr<TextField>>;

/// Gives the text to the control itself, to each state of a `SimpleButton`, or else to the first
/// descendant that takes it. Says whether it was taken; for a `SimpleButton`, by the up state.
bool setControlText(DisplayObject& control, const ControlText& text);

/// Every text field at or below the control, those in the states of a `SimpleButton` included.
TextFields getControlTextFields(DisplayObject& control);
void appendControlTextFields(DisplayObject& control, TextFields& fields);

/// The widest of these glyphs in the field's default format, without letter spacing.
double getMaxCharWidth(TextField& field, const std::string& characters);
double getMaxDigitWidth(TextField& field);

/// Centres each character in a cell of one width, so that changing digits do not jitter. The
/// `ownWidthCharacters` take only the room that they need. With `x`, the field is also moved so that the
/// row is centred in a box of the field's width that starts there; that needs centred text.
void setUniformTextSpacing(TextField& field, double cellWidth, double spacing = 0,
                           std::optional<double> x = {}, std::string_view ownWidthCharacters = {});

/// A copy that shares nothing with the original and can travel in a `Value`.
std::shared_ptr<TextFormat> cloneTextFormat(const TextFormat& format);

} // namespace kiv::TextFieldUtility
