/*
 * Ties the display tree to the window's size, the keyboard focus, input and painting. The main
 * loop calls in through `resize`, `setActive`, `advanceFrame` and `draw`; input goes on to the
 * router and painting to the painter. State is updated before the events that tell of it, so
 * listeners see the new size or focus and may change it again.
 */
#include "platform/display/Stage.h"

#include "platform/display/GpuPainter.h"
#include "platform/input/FocusEvent.h"

#include <utility>

namespace platform {

namespace {

void collectDescendants(const DisplayObjectContainer& container,
                        std::vector<std::shared_ptr<DisplayObject>>& found) {
    for (const auto& child : container.children()) {
        found.push_back(child);
        if (const auto* inner = as<DisplayObjectContainer>(child.get()))
            collectDescendants(*inner, found);
    }
}

} // namespace

Stage::Stage(Window& window, GpuSurface& gpuSurface, int width, int height)
    : _window(window), _gpuSurface(gpuSurface), _width(width), _height(height), _input(*this),
      _painter(std::make_unique<GpuPainter>()) {
    _stage = this;
}

Stage::~Stage() {
    // Done here, while the router, the painter and the other members still exist.
    releaseChildren();
}

void Stage::setFocus(InteractiveObject* object) {
    if (object && object->stage() != this)
        object = nullptr;
    InteractiveObject* previous = std::exchange(_focus, object);
    if (previous == object)
        return;
    if (previous)
        previous->dispatchEvent(FocusEvent(FocusEvent::FOCUS_OUT));
    // A listener of the focus-out event may have moved the focus again. That inner call has then
    // sent its own events, and this object must not be told that it has a focus it lost.
    if (object && _focus == object)
        object->dispatchEvent(FocusEvent(FocusEvent::FOCUS_IN));
}

InteractiveObject& Stage::pointerTargetAt(Point point) {
    InteractiveObject* target = findPointerTarget(point).target;
    return target ? *target : *this;
}

void Stage::resize(int width, int height) {
    if (width == _width && height == _height) {
        _sizeWaited = 0;
        _comingSize = {width, height};
        return;
    }
    // Each size that comes may be waited for, so that one whose art is ready is not taken before it is.
    if (std::pair(width, height) != _comingSize)
        _sizeWaited = 0;
    _comingSize = {width, height};
    // With a limit of 2 and a listener that cancels each time, the first two calls for a size
    // return early with counts 1 and 2, and the third takes it unasked. A different size starts
    // again from 0.
    if (_sizeWaited < _maxSizeWait && hasEventListener(StageSizeEvent::COMING)) {
        // Counted first, so that a listener that fails does not hold the size for ever.
        ++_sizeWaited;
        StageSizeEvent coming(width, height);
        if (!dispatchEvent(coming))
            return;
    }
    _sizeWaited = 0;
    _width = width;
    _height = height;
    dispatchEvent(Event(Event::RESIZE));
}

void Stage::setActive(bool active) {
    if (!active)
        _input.releaseAll();

    // Gathered before the first event is sent, since listeners may add or remove objects
    // meanwhile; the shared pointers keep those removed alive until their turn.
    std::vector<std::shared_ptr<DisplayObject>> objects;
    collectDescendants(*this, objects);
    Event event(active ? Event::ACTIVATE : Event::DEACTIVATE);
    dispatchAtTarget(event);
    for (const auto& object : objects)
        object->dispatchAtTarget(event);
}

void Stage::advanceFrame() {
    advanceTimelines();
    broadcastEnterFrame();
    _input.refresh();
}

void Stage::draw(GpuContext& context) {
    _painter->drawFrame(*this, context);
}

std::size_t Stage::textureCount() const {
    return _painter->textureCount();
}

int Stage::maxRasterSide() const {
    return _painter->maxRasterSide();
}

void Stage::collectTextures() {
    _painter->collectTextures();
}

} // namespace platform
