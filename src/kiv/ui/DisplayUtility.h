#pragma once

#include "kiv/Prelude.h"

namespace platform {
class BitmapFilter;
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
} // namespace platform

/// Measures, places and tends display objects.
namespace kiv::DisplayUtility {

/// For `setObjectSize`, as is any other negative size.
inline constexpr double KEEP_SIZE = -1;

/// The stage measures as the whole window, and an `IResizeable` as its own size from its origin.
Rectangle getObjectBounds(const DisplayObject& object, const DisplayObject& space);
/// Stretches the object, unless it is an `IResizeable`.
void setObjectSize(DisplayObject& object, double width, double height);

/// Moves an object that has a parent so that the point at the given fractions of its bounds meets the
/// point at the given fractions of the anchor's.
void align(DisplayObject& object, double objectX, double objectY, const DisplayObject& anchor, double anchorX,
           double anchorY);
/// The point is in the space of the object's parent.
void alignToPoint(DisplayObject& object, double objectX, double objectY, Point point);
void center(DisplayObject& object, const DisplayObject& anchor);
void centerOnPoint(DisplayObject& object, Point point);
/// The largest uniform scale at which `inner` fits into `outer`.
double getInnerFillScale(const Rectangle& inner, const Rectangle& outer);

void clearChildren(DisplayObjectContainer& container);
/// No object is its own descendant.
bool isDescendant(const DisplayObject& ancestor, const DisplayObject& object);

/// Takes the place of a filter of the same kind, if there is one.
void addFilter(DisplayObject& object, std::shared_ptr<BitmapFilter> filter);
/// Removes the first filter of the same kind.
void removeFilter(DisplayObject& object, const BitmapFilter& filter);
/// The first filter of the same class, or -1. Subclasses count for the platform's filters and for any
/// class that `typeOf` has named.
int getFilterIndex(const DisplayObject& object, const BitmapFilter& filter);

/// Stops the clip when it shows its last frame, unless it leaves the stage before that.
void stopOnComplete(MovieClip& clip);
/// Makes the room in the clip's listeners that `stopOnComplete` takes, so that it allocates nothing later.
/// A clip that was being watched is no longer.
void prepareStopOnComplete(MovieClip& clip);

} // namespace kiv::DisplayUtility
