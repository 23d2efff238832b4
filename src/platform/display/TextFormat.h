#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class TextFormatAlign { Left, Center, Right, Justify };

/// How characters are set. Applying a format changes only the fields that it has.
/// The paragraph fields of a text field are those of its first character.
struct TextFormat : virtual Object {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> kerning;
    /// Added after each character.
    std::optional<double> letterSpacing;

    std::optional<TextFormatAlign> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> blockIndent;
    /// Added between lines.
    std::optional<double> leading;
    std::optional<std::vector<double>> tabStops;

    /// Kept for the application; they do not change how the text looks.
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<std::string> display;
    std::optional<bool> bullet;

    /// Takes over every field that `other` has.
    void merge(const TextFormat& other);
};

} // namespace platform
