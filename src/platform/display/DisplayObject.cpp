/*
 * Implements what every node of the display tree shares: its placement, bounds, hit tests, named
 * properties and lifecycle events. The matrix is what places a node, while a pose derived from it
 * on demand backs the scale and rotation accessors. Bounds and hit tests recurse through parts(),
 * carrying matrices down or points inward. Joining a stage takes two steps in a fixed order:
 * assignStage() sets the pointer through the whole branch, then announce() sends the events, since
 * it does nothing without a stage. Frame events bypass the tree and go through one global list of
 * listeners.
 */
#include "platform/display/DisplayObject.h"

#include "platform/core/Numbers.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Drawing.h"
#include "platform/display/PropertyTable.h"
#include "platform/display/Stage.h"

#include <utility>

namespace platform {

namespace {

/// Everything that has ever listened for frames and still exists. A destroyed object leaves a null.
std::vector<DisplayObject*>& frameListeners() {
    // Never destroyed, since objects in static storage may outlive it.
    static auto& listeners = *new std::vector<DisplayObject*>;
    return listeners;
}

using Self = DisplayObject;
constexpr Property<Self> PROPERTIES[] = {
    property<Self, &Self::name, &Self::setName>("name"),
    property<Self, &Self::x, &Self::setX>("x"),
    property<Self, &Self::y, &Self::setY>("y"),
    property<Self, &Self::scaleX, &Self::setScaleX>("scaleX"),
    property<Self, &Self::scaleY, &Self::setScaleY>("scaleY"),
    property<Self, &Self::rotation, &Self::setRotation>("rotation"),
    property<Self, &Self::width, &Self::setWidth>("width"),
    property<Self, &Self::height, &Self::setHeight>("height"),
    property<Self, &Self::visible, &Self::setVisible>("visible"),
    property<Self, &Self::alpha, &Self::setAlpha>("alpha"),
    property<Self, &Self::colorTransform, &Self::setColorTransform>("colorTransform"),
    property<Self, &Self::cacheAsBitmap, &Self::setCacheAsBitmap>("cacheAsBitmap"),
};

} // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The slot is set to null, not erased, because broadcastEnterFrame() may be walking the list
    // by index at this moment. The next broadcast drops it.
    if (_hearsFrames)
        *std::ranges::find(frameListeners(), this) = nullptr;
}

DisplayObject* DisplayObject::root() {
    // The climb ends below the stage, so a direct child of the stage is its own root.
    return _parent && _parent != _stage ? _parent->root() : this;
}

const DisplayObject::Pose& DisplayObject::pose() const {
    if (!_pose) {
        const auto& [a, b, c, d, tx, ty] = _matrix;
        // A negative determinant means a mirrored object, and the mirroring is put down to the x
        // scale. With a = −2 and d = 1 the result is scaleX −2 at angle 0, not scaleX 2 turned by
        // 180 degrees.
        const double mirror = a * d < b * c ? -1 : 1;
        _pose = {mirror * std::hypot(a, b), std::hypot(c, d), std::atan2(mirror * b, mirror * a),
                 std::atan2(-c, d)};
    }
    return *_pose;
}

void DisplayObject::setPose(const Pose& pose) {
    // Pose and matrix are written together. At a scale of zero the matrix loses the angle, and
    // only the kept pose lets a later scale bring it back. The translation is left alone, which is
    // also why setX() and setY() need not reset the pose.
    _pose = pose;
    _matrix.a = pose.scaleX * std::cos(pose.angleX);
    _matrix.b = pose.scaleX * std::sin(pose.angleX);
    _matrix.c = -pose.scaleY * std::sin(pose.angleY);
    _matrix.d = pose.scaleY * std::cos(pose.angleY);
}

void DisplayObject::setScaleX(double scale) {
    Pose changed = pose();
    changed.scaleX = scale;
    setPose(changed);
}

void DisplayObject::setScaleY(double scale) {
    Pose changed = pose();
    changed.scaleY = scale;
    setPose(changed);
}

double DisplayObject::rotation() const {
    return pose().angleX * 180 / PI;
}

void DisplayObject::setRotation(double degrees) {
    Pose changed = pose();
    // Both axes turn together so that a skew survives: with angles of 0 and 10 degrees, a rotation
    // to 90 gives 90 and 100.
    const double skew = changed.angleY - changed.angleX;
    // The remainder brings any angle into −180 to 180, so 270 becomes −90.
    changed.angleX = std::remainder(degrees, 360) * PI / 180;
    changed.angleY = changed.angleX + skew;
    setPose(changed);
}

void DisplayObject::setMatrix(const Matrix& matrix) {
    _matrix = matrix;
    // The old pose no longer describes the matrix; pose() derives a new one when next asked.
    _pose.reset();
}

Matrix DisplayObject::concatenatedMatrix() const {
    return _parent ? _matrix.then(_parent->concatenatedMatrix()) : _matrix;
}

Point DisplayObject::localToGlobal(Point point) const {
    return concatenatedMatrix().transformPoint(point);
}

Point DisplayObject::globalToLocal(Point point) const {
    const auto inverse = concatenatedMatrix().inverted();
    // A flattened object has no inverse, and the answer is then the origin.
    return inverse ? inverse->transformPoint(point) : Point{};
}

std::optional<Point> DisplayObject::parentToLocal(Point point) const {
    const auto inverse = _matrix.inverted();
    return inverse ? std::optional(inverse->transformPoint(point)) : std::nullopt;
}

void DisplayObject::setWidth(double width) {
    // The natural width is measured without the object's own matrix. Content 50 wide that is set
    // to 100 gets a scale of 2, or −2 if it was mirrored. Without content, or for a negative or
    // NaN width, nothing changes, which also avoids a division by zero.
    if (const double natural = boundsUnder({}).width; natural > 0 && width >= 0)
        setScaleX(std::copysign(width / natural, scaleX()));
}

void DisplayObject::setHeight(double height) {
    if (const double natural = boundsUnder({}).height; natural > 0 && height >= 0)
        setScaleY(std::copysign(height / natural, scaleY()));
}

Rectangle DisplayObject::boundsUnder(const Matrix& matrix) const {
    Rectangle bounds;
    if (const Drawing* own = drawing(); own && !own->bounds().isEmpty())
        bounds = matrix.transformBounds(own->bounds());
    // Each part's own box is mapped by the full matrix and only then united, which gives a tighter
    // result under rotation than mapping one common box.
    for (const auto& part : parts())
        bounds = bounds.united(part->boundsUnder(part->_matrix.then(matrix)));
    return bounds;
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    // Going up to an ancestor needs no inverse, and so stays exact.
    Matrix matrix;
    // The climb has three outcomes. A null space skips it, leaving the identity and so the
    // object's own space. An ancestor stops it with the exact matrix. Otherwise it runs off the
    // top with the matrix to the topmost space, which the inverse of the other object's matrix
    // then takes down again; if that object is flattened, everything collapses to zero.
    const DisplayObject* reached = this;
    for (; space && reached && reached != space; reached = reached->_parent)
        matrix.concat(reached->_matrix);
    if (!reached)
        matrix.concat(space->concatenatedMatrix().inverted().value_or(Matrix{0, 0, 0, 0}));

    const Rectangle bounds = boundsUnder(matrix);
    return bounds == Rectangle{} ? Rectangle{matrix.tx, matrix.ty} : bounds;
}

bool DisplayObject::covers(Point point) const {
    if (const Drawing* own = drawing(); own && own->covers(point))
        return true;
    return std::ranges::any_of(parts(), [&](const auto& part) {
        // A flattened part has no inverse and covers nothing.
        const auto local = part->parentToLocal(point);
        return local && part->covers(*local);
    });
}

DisplayObject::PointerHit DisplayObject::findPointerTarget(Point point) {
    // A plain object reports a hit without a target, which leaves its container to decide who
    // receives the pointer.
    return {covers(point)};
}

void DisplayObject::advanceTimelines() {
    // A new frame can set off handlers that change the list.
    for (std::size_t index = 0; index < parts().size(); ++index) {
        // The copied pointer keeps the part alive even if a handler removes it, and parts() is
        // read again each time because the list may have been reallocated.
        const auto part = parts()[index];
        part->advanceTimelines();
    }
}

std::optional<Value> DisplayObject::getProperty(std::string_view name) const {
    if (name == "filters")
        return Value(_filters);
    return readProperty<Self>(PROPERTIES, *this, name);
}

bool DisplayObject::setProperty(std::string_view name, const Value& value) {
    if (name != "filters")
        return writeProperty<Self>(PROPERTIES, *this, name, value);
    // Null clears the filters; they are handled outside the table for the sake of this case.
    _filters = value.isNull() ? FilterList{} : value.as<FilterList>();
    return true;
}

EventDispatcher* DisplayObject::eventParent() const {
    return _parent;
}

void DisplayObject::onListenerAdded(const EventKey& key) {
    // The flag lets an object into the list only once, however many listeners it gets. It stays
    // there until it is destroyed.
    if (key == Event::ENTER_FRAME.key() && !std::exchange(_hearsFrames, true))
        frameListeners().push_back(this);
}

void DisplayObject::broadcastEnterFrame() {
    auto& listeners = frameListeners();
    std::erase(listeners, nullptr);
    // The count is fixed before the first handler runs, so an object that starts listening during
    // this frame is first told in the next. Indexing, unlike iterators, survives the growth of the
    // list.
    const std::size_t count = listeners.size();
    for (std::size_t index = 0; index < count; ++index) {
        Event event(Event::ENTER_FRAME);
        if (DisplayObject* listener = listeners[index])
            listener->dispatchAtTarget(event);
    }
}

void DisplayObject::assignStage(Stage* stage) {
    // The stage must not go on pointing at an object that leaves it.
    if (_stage && _stage->_focus == this)
        _stage->_focus = nullptr;
    _stage = stage;
    _announcedOnStage = false;
    for (const auto& part : parts()) {
        // A part can be drawn here without being a child of this object, and then its stage is not
        // this object's to set.
        if (part->_parent == this)
            part->assignStage(stage);
    }
}

void DisplayObject::announce(EventType<Event> type, bool onStage) {
    if (!_stage)
        return;
    // A handler may drop the last outside reference to this object, which is still used after the
    // dispatch.
    const auto self = keepAlive();
    // The flag changes before the event goes out, so a nested call for the same state does not
    // send it twice.
    if (std::exchange(_announcedOnStage, onStage) != onStage)
        dispatchEvent(Event(type));

    // Handlers may add and remove objects, so the next child to tell is looked for afresh each time.
    while (_stage && _announcedOnStage == onStage) {
        const auto children = parts();
        // A child still to be told is one whose flag differs. The surrounding loop also ends if a
        // handler takes this object off the stage or has it announced the other way.
        const auto next = std::ranges::find_if(children, [&](const auto& child) {
            return child->_parent == this && child->_announcedOnStage != onStage;
        });
        if (next == children.end())
            break;
        (*next)->announce(type, onStage);
    }
}

} // namespace platform
