/*
 * Measures display objects in a chosen space and moves them by the difference between two measured
 * points, so all the aligning functions end in `alignToPoint`. Filters are changed in a copy of
 * the object's list, which is then set as a whole. Clips are stopped by one shared listener that
 * takes itself off a clip at its last frame or when the clip leaves the stage.
 */
#include "kiv/ui/DisplayUtility.h"

#include "kiv/ui/controls/IResizeable.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace kiv::DisplayUtility {
namespace {

const DisplayObject& parentOf(const DisplayObject& object) {
    if (!object.parent())
        throw Error("An object without a parent cannot be aligned");
    return *object.parent();
}

Point pointAt(const Rectangle& bounds, double fractionX, double fractionY) {
    return {bounds.left() + bounds.width * fractionX, bounds.top() + bounds.height * fractionY};
}

bool isOfKind(const BitmapFilter& candidate, const BitmapFilter& filter) {
    // `Type::of` knows only the classes that have been named.
    typeOf<BlurFilter>();
    typeOf<GlowFilter>();
    const Type* kind = Type::of(filter);
    // The test runs one way: a candidate of a subclass matches a `filter` of its named base class,
    // but a base class candidate does not match a `filter` of a named subclass.
    return kind ? kind->isInstance(candidate) : typeid(candidate) == typeid(filter);
}

bool isOnLastFrame(const MovieClip& clip) {
    return clip.currentFrame() == clip.totalFrames();
}

/// One for all clips, so that watching a clip twice adds nothing.
struct ClipWatcher final : Object {
    void onEnterFrame(const Event& event) {
        auto* clip = as<MovieClip>(event.currentTarget());
        if (isOnLastFrame(*clip)) {
            clip->removeEventListeners(this);
            clip->stop();
        }
    }

    void onRemovedFromStage(const Event& event) { event.currentTarget()->removeEventListeners(this); }
};

// The static is built at first use and keeps one address, so the pointer that registers on a clip
// is the same one that later removes the listeners.
ClipWatcher& clipWatcher() {
    static ClipWatcher watcher;
    return watcher;
}

void watch(MovieClip& clip) {
    clip.addEventListener(Event::ENTER_FRAME, &clipWatcher(), &ClipWatcher::onEnterFrame);
    clip.addEventListener(Event::REMOVED_FROM_STAGE, &clipWatcher(), &ClipWatcher::onRemovedFromStage);
}

} // namespace

Rectangle getObjectBounds(const DisplayObject& object, const DisplayObject& space) {
    // This branch needs a space that is itself on the stage being measured. For a space that is
    // off the stage, `stage()` is null and the general paths below apply.
    if (const Stage* stage = space.stage(); stage == &object) {
        const auto window = Rectangle::fromEdges(0, 0, stage->stageWidth(), stage->stageHeight());
        // A space that is scaled to nothing has no room for the stage.
        const auto stageToSpace = space.concatenatedMatrix().inverted();
        return stageToSpace ? stageToSpace->transformBounds(window) : Rectangle{};
    }
    if (const auto* control = as<const IResizeable>(&object)) {
        // Only the origin is converted between the spaces. The size is what the control reports,
        // whatever scale lies between them.
        const Point origin = space.globalToLocal(object.localToGlobal({}));
        const Point size = control->getSize();
        return {origin.x, origin.y, size.x, size.y};
    }
    return object.getBounds(&space);
}

void setObjectSize(DisplayObject& object, double width, double height) {
    if (auto* control = as<IResizeable>(&object))
        return control->setSize(width, height);
    // Each side is tested by itself, so 200 and -1 set the width and skip the height. An
    // `IResizeable` above receives both numbers as they are, negative ones included.
    if (width >= 0)
        object.setWidth(width);
    if (height >= 0)
        object.setHeight(height);
}

void align(DisplayObject& object, double objectX, double objectY, const DisplayObject& anchor, double anchorX,
           double anchorY) {
    // The anchor is measured in the space of the object's parent because the object's x and y are
    // coordinates in that space.
    alignToPoint(object, objectX, objectY,
                 pointAt(getObjectBounds(anchor, parentOf(object)), anchorX, anchorY));
}

void alignToPoint(DisplayObject& object, double objectX, double objectY, Point point) {
    // Works from a difference because the origin of an object need not be the corner of its
    // bounds. With bounds from 10 to 50, a fraction of 0.5 and a target of 100, the move is 100 -
    // 30 = 70, which is added to x.
    const Point move = point - pointAt(getObjectBounds(object, parentOf(object)), objectX, objectY);
    object.setX(object.x() + move.x);
    object.setY(object.y() + move.y);
}

void center(DisplayObject& object, const DisplayObject& anchor) {
    align(object, 0.5, 0.5, anchor, 0.5, 0.5);
}

void centerOnPoint(DisplayObject& object, Point point) {
    alignToPoint(object, 0.5, 0.5, point);
}

double getInnerFillScale(const Rectangle& inner, const Rectangle& outer) {
    // The tighter side decides: 200 × 100 into 100 × 100 gives the smaller of 0.5 and 1.
    return std::min(outer.width / inner.width, outer.height / inner.height);
}

void clearChildren(DisplayObjectContainer& container) {
    // Holds the container until the loop ends, in case a removal leads to the last other reference
    // being dropped.
    const auto held = container.keepAlive();
    while (container.numChildren() > 0)
        container.removeChildAt(0);
}

bool isDescendant(const DisplayObject& ancestor, const DisplayObject& object) {
    const DisplayObject* parent = object.parent();
    return parent && (parent == &ancestor || isDescendant(ancestor, *parent));
}

void addFilter(DisplayObject& object, std::shared_ptr<BitmapFilter> filter) {
    FilterList filters = object.filters();
    // The search reads the object's own list, but the copy has the same order, so the index fits
    // both.
    if (const int index = getFilterIndex(object, *filter); index >= 0)
        filters[index] = std::move(filter);
    else
        filters.push_back(std::move(filter));
    object.setFilters(std::move(filters));
}

void removeFilter(DisplayObject& object, const BitmapFilter& filter) {
    const int index = getFilterIndex(object, filter);
    if (index < 0)
        return;
    FilterList filters = object.filters();
    filters.erase(filters.begin() + index);
    object.setFilters(std::move(filters));
}

int getFilterIndex(const DisplayObject& object, const BitmapFilter& filter) {
    const FilterList& filters = object.filters();
    const auto found =
        std::ranges::find_if(filters, [&](const auto& other) { return isOfKind(*other, filter); });
    return found == filters.end() ? -1 : static_cast<int>(found - filters.begin());
}

void stopOnComplete(MovieClip& clip) {
    // A clip that already shows its last frame is stopped at once and gets no listener.
    if (isOnLastFrame(clip))
        return clip.stop();
    watch(clip);
}

void prepareStopOnComplete(MovieClip& clip) {
    // The lists keep the room that their listeners leave.
    watch(clip);
    clip.removeEventListeners(&clipWatcher());
}

} // namespace kiv::DisplayUtility
