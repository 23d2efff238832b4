#pragma once

#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geometry/ColorTransform.h"
#include "platform/geometry/Matrix.h"

#include <span>

namespace platform {

class BitmapFilter;
class DisplayObjectContainer;
class Drawing;
class InteractiveObject;
class Painter;
class Stage;
class Symbol;

using FilterList = std::vector<std::shared_ptr<BitmapFilter>>;

/// A node of the display tree. A container owns its children.
///
/// Sends `Event::ADDED_TO_STAGE` and `REMOVED_FROM_STAGE` (during both, `stage()` answers), and
/// `ENTER_FRAME` once a frame to its own listeners, whether it is on the stage or not.
class DisplayObject : public virtual EventDispatcher {
public:
    DisplayObject(const DisplayObject&) = delete;
    ~DisplayObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    /// What this is an instance of; null for an object made by code.
    const Symbol* symbol() const { return _symbol; }

    DisplayObjectContainer* parent() const { return _parent; }
    /// Null while the object is not under a stage.
    Stage* stage() const { return _stage; }
    /// The topmost object above this one, or this one, not counting the stage.
    DisplayObject* root();

    double x() const { return _matrix.tx; }
    void setX(double x) { _matrix.tx = x; }
    double y() const { return _matrix.ty; }
    void setY(double y) { _matrix.ty = y; }
    double scaleX() const { return pose().scaleX; }
    void setScaleX(double scale);
    double scaleY() const { return pose().scaleY; }
    void setScaleY(double scale);
    /// Degrees clockwise, from −180 to 180.
    double rotation() const;
    void setRotation(double degrees);

    /// From the object's own space to its parent's.
    const Matrix& matrix() const { return _matrix; }
    void setMatrix(const Matrix& matrix);
    /// From the object's own space to the stage.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point point) const;
    Point globalToLocal(Point point) const;

    /// The size of the bounds in the parent's space. Setting one changes the scale on that axis.
    double width() const { return boundsUnder(_matrix).width; }
    virtual void setWidth(double width);
    double height() const { return boundsUnder(_matrix).height; }
    virtual void setHeight(double height);
    /// The box around the content, hidden children included, in any object's space; null is its own.
    /// An object without content has an empty box at its origin.
    Rectangle getBounds(const DisplayObject* space) const;
    /// Whether the content covers a point of the stage, be it visible or not.
    bool hitTestPoint(Point stagePoint) const { return covers(globalToLocal(stagePoint)); }

    bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    /// The alpha multiplier of the colour transform.
    double alpha() const { return _colorTransform.alphaMultiplier; }
    void setAlpha(double alpha) { _colorTransform.alphaMultiplier = alpha; }
    const ColorTransform& colorTransform() const { return _colorTransform; }
    void setColorTransform(const ColorTransform& transform) { _colorTransform = transform; }
    const FilterList& filters() const { return _filters; }
    void setFilters(FilterList filters) { _filters = std::move(filters); }
    /// A hint that the content seldom changes. The stage keeps every drawing in a texture in any case.
    bool cacheAsBitmap() const { return _cacheAsBitmap; }
    void setCacheAsBitmap(bool cache) { _cacheAsBitmap = cache; }

    /// A property by name, for configuration data; none when the object has no such property.
    /// Subclasses add their own, and a sprite also answers with the named children of its artwork.
    virtual std::optional<Value> getProperty(std::string_view name) const;
    /// False when the object has no such property to set.
    virtual bool setProperty(std::string_view name, const Value& value);

protected:
    DisplayObject();

    EventDispatcher* eventParent() const override;
    void onListenerAdded(const EventKey& key) override;

    /// What the object shows by itself, below any children.
    virtual const Drawing* drawing() const { return nullptr; }
    /// The objects that are drawn as part of this one, back to front.
    virtual std::span<const std::shared_ptr<DisplayObject>> parts() const { return {}; }
    /// Whether the content covers a point of the object's own space.
    virtual bool covers(Point point) const;
    /// Who receives the pointer at a point of the object's own space.
    struct PointerHit {
        /// True with no target when the object leaves it to its container.
        bool hit = false;
        InteractiveObject* target = nullptr;
    };
    virtual PointerHit findPointerTarget(Point point);
    virtual void advanceTimelines();

    /// None when the object is flattened.
    std::optional<Point> parentToLocal(Point point) const;

private:
    friend class DisplayObjectContainer;
    friend class Painter;
    friend class RasterPreparation;
    friend class SimpleButton;
    friend class Sprite;
    friend class Stage;
    friend class Timeline;

    /// The matrix as scales and the angles of its two axes, so that a scale of zero forgets nothing.
    struct Pose {
        double scaleX = 1;
        double scaleY = 1;
        double angleX = 0;
        double angleY = 0;
    };

    const Pose& pose() const;
    void setPose(const Pose& pose);
    Rectangle boundsUnder(const Matrix& matrix) const;
    void assignStage(Stage* stage);
    void announce(EventType<Event> type, bool onStage);
    static void broadcastEnterFrame();

    std::string _name;
    const Symbol* _symbol = nullptr;
    DisplayObjectContainer* _parent = nullptr;
    Stage* _stage = nullptr;
    Matrix _matrix;
    mutable std::optional<Pose> _pose;
    ColorTransform _colorTransform;
    FilterList _filters;
    /// The place among the siblings in the artwork; −1 for a child added by code.
    int _authoredIndex = -1;
    bool _visible = true;
    bool _cacheAsBitmap = false;
    bool _movedByTimeline = false;
    bool _announcedOnStage = false;
    bool _hearsFrames = false;
};

} // namespace platform
