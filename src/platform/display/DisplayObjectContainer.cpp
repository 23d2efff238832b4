/*
 * Keeps an ordered list of children and holds the list, each child's parent pointer and its stage
 * in agreement. Adding detaches the child from its old parent, inserts it, assigns the stage and
 * only then announces it; removing announces first and detaches afterwards, so handlers of both
 * events see a child that is attached. Since those handlers may change the tree, state is checked
 * again after each announcement. Pointer lookup walks the same list from front to back.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/display/Stage.h"

#include <fmt/core.h>

namespace platform {

namespace {

void checkIndex(int index, int limit) {
    if (index < 0 || index >= limit)
        throw Error(fmt::format("Child index out of range: {}", index));
}

} // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    releaseChildren();
}

void DisplayObjectContainer::releaseChildren() {
    std::vector<std::shared_ptr<DisplayObject>> released;
    // The list is emptied before any child is touched. Children that are also held elsewhere live
    // on, with no pointer left to this container or its stage.
    released.swap(_children);
    for (const auto& child : released) {
        child->_parent = nullptr;
        if (child->_stage)
            child->assignStage(nullptr);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    checkIndex(index, numChildren());
    return _children[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    const auto found = std::ranges::find(_children, name, &DisplayObject::name);
    return found == _children.end() ? nullptr : *found;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    const auto found = std::ranges::find_if(_children, [&](const auto& own) { return own.get() == child; });
    if (found == _children.end())
        throw Error("The object is not a child of this container");
    return static_cast<int>(found - _children.begin());
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Climbs from the object upwards, so the cost depends on depth and not on the size of the
    // tree. Null gives false.
    while (object && object != this)
        object = object->_parent;
    return object != nullptr;
}

void DisplayObjectContainer::failToFind(std::string_view name) const {
    throw Error(fmt::format("{} has no child \"{}\" of the required class", Type::nameOf(*this), name));
}

void DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    addChildAt(std::move(child), numChildren());
}

void DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child)
        throw Error("The child is null");
    // The end is a valid place to insert: with 3 children, index 3 is accepted and 4 throws.
    checkIndex(index, numChildren() + 1);
    // A cycle would make the recursive walks over the tree endless. Since contains() is true for
    // the container itself, this also catches adding an object to itself.
    if (const auto* container = as<DisplayObjectContainer>(child.get());
        container && container->contains(this))
        throw Error("An object cannot be added to itself or to one of its descendants");
    if (child->_parent == this) {
        // The child is already counted, so the last place is one lower than for a newcomer: with 3
        // children, index 3 becomes 2. Adding an own child again thus brings it to the front.
        setChildIndex(child, std::min(index, numChildren() - 1));
        return;
    }

    const auto self = keepAlive();
    // A removal handler may give the child yet another parent, hence a loop and not a single
    // removal.
    while (child->_parent)
        child->_parent->removeChild(child);
    // The same handlers may have shortened this list since the index was checked.
    _children.insert(_children.begin() + std::min(index, numChildren()), child);
    child->_parent = this;
    if (stage()) {
        // The stage must be set first, because announce() returns at once without one.
        child->assignStage(stage());
        child->announce(Event::ADDED_TO_STAGE, true);
    }
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    checkIndex(index, numChildren());
    const auto from = _children.begin() + getChildIndex(child);
    const auto to = _children.begin() + index;
    // Only the range between the two places shifts. Moving A to index 2 in A B C D gives B C A D;
    // moving D to index 1 gives A D B C.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    return removeChildAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    const auto self = keepAlive();
    auto child = getChildAt(index);
    if (stage()) {
        // Climbs from the focused object to see whether it lies in the branch about to go, and if
        // so clears the focus while that branch is still attached.
        const DisplayObject* holder = stage()->focus();
        while (holder && holder != child.get())
            holder = holder->_parent;
        if (holder)
            stage()->setFocus(nullptr);
    }
    if (child->_parent == this)
        child->announce(Event::REMOVED_FROM_STAGE, false);

    // A handler may already have taken it away.
    if (child->_parent == this) {
        // Erased by value, since the index may be stale once handlers have run.
        std::erase(_children, child);
        child->_parent = nullptr;
        if (child->_stage)
            child->assignStage(nullptr);
    }
    return child;
}

DisplayObject::PointerHit DisplayObjectContainer::findPointerTarget(Point point) {
    // With the mouse disabled this is a hit without a target, so a container further up may still
    // claim the pointer.
    const PointerHit onSelf{true, mouseEnabled() ? this : nullptr};
    // The last child is drawn in front, so it is asked first. Hidden and flattened children are
    // passed over.
    for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
        const auto local = (*child)->visible() ? (*child)->parentToLocal(point) : std::nullopt;
        const PointerHit found = local ? (*child)->findPointerTarget(*local) : PointerHit{};
        if (found.target && _mouseChildren)
            return found;
        // A control that is switched off is no surface of its container, unless that stands in for it.
        const bool isSurface = !_mouseChildren || !as<InteractiveObject>(child->get());
        // A child that was hit but named no target counts as this container's surface, if the
        // container accepts that and is enabled. Otherwise the search goes on to the children
        // behind it.
        if (found.hit && isSurface && takesPointerOnChildren() && mouseEnabled())
            return onSelf;
    }
    return takesPointerAt(point) ? onSelf : PointerHit{};
}

std::optional<Value> DisplayObjectContainer::getProperty(std::string_view name) const {
    if (name == "mouseChildren")
        return _mouseChildren;
    if (name == "numChildren")
        return numChildren();
    return InteractiveObject::getProperty(name);
}

bool DisplayObjectContainer::setProperty(std::string_view name, const Value& value) {
    if (name != "mouseChildren")
        return InteractiveObject::setProperty(name, value);
    _mouseChildren = value.as<bool>();
    return true;
}

} // namespace platform
