/*
 * Changes the case of UTF-8 text by decoding it to wide characters, mapping them one by one and
 * encoding the result.
 */
#include "kiv/ui/controls/TextTransforms.h"

#include <locale>

namespace kiv::TextTransforms {
namespace {

using CaseMapping = wchar_t (*)(wchar_t, const std::locale&);

/// A text that is not valid UTF-8 stays as it is.
std::string mapCase(const std::string& text, CaseMapping map) {
    static const std::locale unicode("C.UTF-8");
    const auto& codec = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(unicode);
    std::mbstate_t state{};

    // A text never has more characters than bytes, so this is large enough. Unused places stay at
    // the end, which is why encoding stops at charactersEnd.
    std::wstring characters(text.size(), 0);
    const char* bytesRead = nullptr;
    wchar_t* charactersEnd = nullptr;
    if (codec.in(state, text.data(), text.data() + text.size(), bytesRead, characters.data(),
                 characters.data() + characters.size(), charactersEnd) != codec.ok)
        return text;
    for (wchar_t& character : characters)
        character = map(character, unicode);

    // Reserves the most bytes that each character can need, because a mapped character may take
    // more or fewer than before; the resize below trims the rest.
    std::string mapped(characters.size() * codec.max_length(), 0);
    const wchar_t* charactersRead = nullptr;
    char* mappedEnd = nullptr;
    codec.out(state, characters.data(), charactersEnd, charactersRead, mapped.data(),
              mapped.data() + mapped.size(), mappedEnd);
    mapped.resize(mappedEnd - mapped.data());
    return mapped;
}

} // namespace

ControlText UPPER_CASE(const ControlText& text) {
    return text ? ControlText(mapCase(*text, std::toupper<wchar_t>)) : std::nullopt;
}

ControlText LOWER_CASE(const ControlText& text) {
    return text ? ControlText(mapCase(*text, std::tolower<wchar_t>)) : std::nullopt;
}

} // namespace kiv::TextTransforms
