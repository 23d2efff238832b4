#pragma once

#include "platform/display/InteractiveObject.h"

namespace platform {

/// Holds children, drawn from index 0 at the back. A wrong index, or a stranger given as a child, is an
/// error.
class DisplayObjectContainer : public InteractiveObject {
public:
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(_children.size()); }
    /// Copy the list before a walk that may add or remove children.
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    /// The first child of that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;
    /// True for this container and everything below it.
    bool contains(const DisplayObject* object) const;

    /// A child that must be there, as the class that it must have.
    template <class T = DisplayObject>
    std::shared_ptr<T> requireChild(std::string_view name) const {
        auto child = as<T>(getChildByName(name));
        if (!child)
            failToFind(name);
        return child;
    }

    /// Takes the child from its present parent. One of this container's own only changes its place.
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    void setChildIndex(const DisplayObject* child, int index);
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);

    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
        return getChildIndex(child.get());
    }
    bool contains(const std::shared_ptr<DisplayObject>& object) const { return contains(object.get()); }
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
        setChildIndex(child.get(), index);
    }
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }

    /// Off, the container is the target in place of any of its descendants.
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool enabled) { _mouseChildren = enabled; }

    std::optional<Value> getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Value& value) override;

protected:
    DisplayObjectContainer() = default;

    std::span<const std::shared_ptr<DisplayObject>> parts() const override { return _children; }
    PointerHit findPointerTarget(Point point) override;
    /// Whether the container's own surface, apart from its children, takes the pointer at a point.
    virtual bool takesPointerAt(Point) const { return false; }
    /// Whether the children's shapes count as the container's surface.
    virtual bool takesPointerOnChildren() const { return true; }
    /// Lets go of every child without any event.
    void releaseChildren();

private:
    friend class Timeline;

    [[noreturn]] void failToFind(std::string_view name) const;
    /// Room for the children that a timeline brings and takes away, so that their coming allocates nothing.
    void reserveChildren(std::size_t count) { _children.reserve(_children.size() + count); }

    std::vector<std::shared_ptr<DisplayObject>> _children;
    bool _mouseChildren = true;
};

} // namespace platform
