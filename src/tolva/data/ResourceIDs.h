#pragma once

#include <string>

namespace tolva {

/// The resource ID of `assets/graphics/<name>.svg`.
inline std::string graphicID(const std::string& name) {
    return "tolva.assets.graphics." + name;
}

/// The resource ID of `assets/sounds/<name>.ogg`.
inline std::string soundID(const std::string& name) {
    return "tolva.assets.sounds." + name;
}

/// The resource ID of `assets/music/<name>.ogg`.
inline std::string musicID(const std::string& name) {
    return "tolva.assets.music." + name;
}

} // namespace tolva
