/*
 * Merges formats field by field.
 */
#include "platform/display/TextFormat.h"

namespace platform {

void TextFormat::merge(const TextFormat& other) {
    // An optional that holds false or 0 counts as present, so a merge can turn bold off. A new
    // field must be added to the list below to be merged.
    const auto take = [&](auto... fields) {
        ((other.*fields ? void(this->*fields = other.*fields) : void()), ...);
    };
    using F = TextFormat;
    take(&F::font, &F::size, &F::color, &F::bold, &F::italic, &F::underline, &F::kerning, &F::letterSpacing,
         &F::align, &F::leftMargin, &F::rightMargin, &F::indent, &F::blockIndent, &F::leading, &F::tabStops,
         &F::url, &F::target, &F::display, &F::bullet);
}

} // namespace platform
