/*
 * Joins a container to its own drawing surface, a timeline that is made from a symbol, and an
 * optional hit area that replaces the drawing in pointer tests.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Timeline.h"

namespace platform {

Sprite::Sprite() = default;

Sprite::Sprite(const Symbol& symbol) {
    fill(symbol);
}

Sprite::~Sprite() = default;

// Works once per sprite: a second call throws before anything is changed.
void Sprite::fill(const Symbol& symbol) {
    if (_timeline)
        throw Error("The sprite already has its artwork");
    _symbol = &symbol;
    _timeline = std::make_unique<Timeline>(*this, symbol);
    _timeline->show(1);
}

bool Sprite::takesPointerAt(Point point) const {
    if (!_hitArea)
        return _graphics.covers(point);
    // A hit area that has a parent is reached through global coordinates, wherever it is in the
    // tree; one without a parent is taken to lie in the sprite's own space.
    const auto local =
        _hitArea->parent() ? _hitArea->globalToLocal(localToGlobal(point)) : _hitArea->parentToLocal(point);
    return local && _hitArea->covers(*local);
}

std::optional<Value> Sprite::getProperty(std::string_view name) const {
    if (name == "buttonMode")
        return _buttonMode;
    // Inherited properties come first, so a child of the same name does not hide them.
    if (auto inherited = DisplayObjectContainer::getProperty(name))
        return inherited;
    if (const auto child = getChildByName(name); child && child->_authoredIndex >= 0)
        return Value(child);
    return std::nullopt;
}

bool Sprite::setProperty(std::string_view name, const Value& value) {
    if (name != "buttonMode")
        return DisplayObjectContainer::setProperty(name, value);
    _buttonMode = value.as<bool>();
    return true;
}

} // namespace platform
