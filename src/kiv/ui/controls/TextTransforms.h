#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kiv {

/// A control's text; none when a text resource is missing.
using ControlText = std::optional<std::string>;
using TextTransform = std::function<ControlText(const ControlText&)>;

} // namespace kiv

/// The ready-made values of `TextTransform`. None stays none.
namespace kiv::TextTransforms {

ControlText UPPER_CASE(const ControlText& text);
ControlText LOWER_CASE(const ControlText& text);

} // namespace kiv::TextTransforms
