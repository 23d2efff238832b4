#pragma once

#include <set>
#include <string>
#include <string_view>

namespace tolva {

/// Every resource ID with this prefix that the content tables and the compiled levels name.
std::set<std::string> namedResources(std::string_view prefix);

} // namespace tolva
