#pragma once

#include "platform/assets/SymbolContent.h"

#include <pugixml.hpp>

/// Reads the attributes of SVG and of the clip format. Whatever is malformed is an error.
namespace platform::svg {

/// Separated by blanks or commas.
std::vector<double> readNumbers(std::string_view text);
double readNumber(std::string_view text);
Matrix readTransform(std::string_view text);
FrameLabels readLabels(std::string_view text, int frames);
std::vector<FrameRange> readFrameRanges(std::string_view text, const FrameLabels& labels);
Animation readAnimation(pugi::xml_node element);
AuthoredText readText(pugi::xml_node element);

/// What the element names by `xlink:href` or `href`: empty for neither, an error where the two differ.
/// Inkscape 1.2 follows only `xlink:href`, anywhere in a file, and browsers take either.
std::string_view link(pugi::xml_node element);

/// An attribute of the element, or else of the nearest ancestor that has it.
std::string_view inherited(pugi::xml_node element, const char* name, std::string_view fallback = {});

} // namespace platform::svg
