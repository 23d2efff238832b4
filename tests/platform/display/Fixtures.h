/*
 * Supplies the display tests with boxes, loaded symbols and a scene. Artwork is loaded by path
 * from the source tree, and the class that it may name is registered first.
 */
#pragma once

#include "platform/assets/GraphicAssets.h"
#include "platform/display/MovieClip.h"

#include <ostream>

namespace platform {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Rectangle.
inline void PrintTo(const Rectangle& box, std::ostream* out) {
    *out << box.x << ", " << box.y << ", " << box.width << " x " << box.height;
}

/// A class for the artwork to name.
struct Lamp : Sprite {
    // The lookup relies on the base constructor having already made the symbol's children.
    explicit Lamp(const Symbol& symbol) : Sprite(symbol), caption(getChildByName("caption")) {}

    std::shared_ptr<DisplayObject> caption;
};

inline const Symbol& testSymbol(const std::string& name) {
    GraphicAssets::registerClass<Lamp>("Lamp");
    return GraphicAssets::load(TOLVA_SOURCE_DIR "/tests/platform/display/graphics/" + name + ".svg");
}

inline std::shared_ptr<MovieClip> testScene() {
    return as<MovieClip>(testSymbol("Scene").create());
}

inline std::shared_ptr<Sprite> addBox(DisplayObjectContainer& parent, const std::string& name, Rectangle box,
                                      std::uint32_t color = 0) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    // The position goes on the sprite and the rectangle starts at its origin, so local bounds
    // begin at 0, 0 whatever the box's x and y.
    sprite->setX(box.x);
    sprite->setY(box.y);
    sprite->graphics().beginFill(color);
    sprite->graphics().drawRect(0, 0, box.width, box.height);
    parent.addChild(sprite);
    return sprite;
}

} // namespace platform
