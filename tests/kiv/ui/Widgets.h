/*
 * Builds small named display objects for the interface tests, which can nest them and find them
 * again by name.
 */
#pragma once

#include "kiv/Prelude.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace kiv {

// The macro has to be a string literal, since the two parts are joined at compile time.
inline constexpr char UI_ASSET_FOLDER[] = TOLVA_SOURCE_DIR "/tests/kiv/ui/assets";

/// A red rectangle.
inline std::shared_ptr<Sprite> makeBox(std::string name, const Rectangle& area = {0, 0, 40, 20}) {
    auto box = std::make_shared<Sprite>();
    box->setName(std::move(name));
    box->graphics().beginFill(0xFF0000);
    // The area shifts the drawing inside the sprite, whose own position stays at the origin.
    box->graphics().drawRect(area.x, area.y, area.width, area.height);
    return box;
}

// Children are added in the order given, which is also the order in which searches meet them.
inline std::shared_ptr<Sprite> makeGroup(std::string name,
                                         const std::vector<std::shared_ptr<DisplayObject>>& children) {
    auto group = std::make_shared<Sprite>();
    group->setName(std::move(name));
    for (const auto& child : children)
        group->addChild(child);
    return group;
}

inline std::shared_ptr<TextField> makeLabel(std::string name, std::string text = {}) {
    auto label = std::make_shared<TextField>();
    label->setName(std::move(name));
    label->setText(std::move(text));
    return label;
}

} // namespace kiv
