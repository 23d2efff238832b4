#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

class Timeline;

/// The everyday container, with a drawing surface behind its children.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    /// Starts with the children of a piece of artwork.
    explicit Sprite(const Symbol& symbol);
    ~Sprite() override;

    /// Adds the children of a piece of artwork, as on its first frame: for a subclass's constructor.
    void fill(const Symbol& symbol);

    Graphics& graphics() { return _graphics; }

    /// Makes the sprite show the hand cursor and take part in the tab order.
    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool mode) { _buttonMode = mode; }
    /// An object, usually a hidden child, whose shape takes the pointer in place of the sprite's own.
    const std::shared_ptr<DisplayObject>& hitArea() const { return _hitArea; }
    void setHitArea(std::shared_ptr<DisplayObject> area) { _hitArea = std::move(area); }

    std::optional<Value> getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Value& value) override;

protected:
    const Drawing* drawing() const override { return &_graphics; }
    bool isButton() const override { return _buttonMode; }
    bool takesPointerAt(Point point) const override;
    bool takesPointerOnChildren() const override { return !_hitArea; }

    /// Null until the sprite is filled.
    Timeline* timeline() const { return _timeline.get(); }

private:
    Graphics _graphics;
    std::unique_ptr<Timeline> _timeline;
    std::shared_ptr<DisplayObject> _hitArea;
    bool _buttonMode = false;
};

} // namespace platform
