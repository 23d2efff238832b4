/*
 * Moves the keyboard focus by searching the display tree for the control whose tab index comes
 * next in the wanted direction. One `Focus` service remembers the root and follows its activation
 * events. `moveFocus` starts from the focused object, or from beyond one end of the order when
 * nothing has the focus, and hands the search's result to the stage.
 */
#include "kiv/ui/FocusManager.h"

#include "kiv/Service.h"
#include "kiv/math/MathUtility.h"
#include "platform/display/Stage.h"

namespace kiv {
namespace {

/// Looks for the control that follows a tab index. Among equal indices the first one met wins, and a
/// container's own children are met before any of their descendants.
class FocusSearch {
public:
    FocusSearch(int startIndex, int step) : _startIndex(startIndex), _step(step) {}

    /// The nearest control beyond the start, or else the first one from the other end.
    std::shared_ptr<InteractiveObject> result() const { return _nextObject ? _nextObject : _prevObject; }

    void findNextFocusObject(const DisplayObjectContainer& container) {
        for (const auto& child : container.children()) {
            const auto control = as<InteractiveObject>(child);
            if (control && control->isInFocusOrder())
                consider(control);
        }
        for (const auto& child : container.children()) {
            // No control beyond the start can be nearer than 1, so there is no need to go deeper
            // once one is found.
            if (_nextObject && distanceTo(*_nextObject) == 1)
                return;
            if (const auto* inner = as<DisplayObjectContainer>(child.get()))
                findNextFocusObject(*inner);
        }
    }

private:
    /// Positive beyond the start.
    std::int64_t distanceTo(const InteractiveObject& control) const {
        // The step turns the sign for a backward search: from 5, index 3 gives -1 * (3 - 5) = 2.
        // The start is 64 bits wide because the distance from -1 to the largest `int` does not fit
        // into an `int`.
        return _step * (control.tabIndex() - _startIndex);
    }

    void consider(const std::shared_ptr<InteractiveObject>& control) {
        // The smallest distance wins on both sides. Behind the start that is the farthest control,
        // which makes the search wrap: forward from 5, indices 1 and 3 give -4 and -2, so 1 is
        // kept. The strict comparison keeps the first of equals.
        auto& best = distanceTo(*control) > 0 ? _nextObject : _prevObject;
        if (!best || distanceTo(*control) < distanceTo(*best))
            best = control;
    }

    std::int64_t _startIndex;
    int _step;
    std::shared_ptr<InteractiveObject> _nextObject;
    std::shared_ptr<InteractiveObject> _prevObject;
};

struct Focus final : Object {
    // Weak, so that the service does not keep the display tree alive; `moveFocus` does nothing
    // once the tree is gone.
    std::weak_ptr<DisplayObjectContainer> root;
    bool stageHasFocus = false;

    void onActivate() { stageHasFocus = true; }
    void onDeactivate() { stageHasFocus = false; }
};

Service<Focus> service;

} // namespace

void FocusManager::initialize(DisplayObject& object) {
    service.reset();
    DisplayObject* root = object.root();
    service->root = as<DisplayObjectContainer>(share(root));
    service->stageHasFocus = true;
    root->addEventListener(Event::ACTIVATE, service.get(), &Focus::onActivate);
    root->addEventListener(Event::DEACTIVATE, service.get(), &Focus::onDeactivate);
}

void FocusManager::shutdown() {
    service.reset();
}

bool FocusManager::stageHasFocus() {
    return service->stageHasFocus;
}

void FocusManager::moveFocus(int direction) {
    const auto root = service->root.lock();
    if (!root || !root->stage())
        return;

    const bool forward = direction > 0;
    // Going forward from -1 puts index 0 at distance 1, and going backward from the largest `int`
    // makes the highest index the nearest.
    const int startWithoutFocus = forward ? -1 : MathUtility::INT_MAX_VALUE;
    const auto* focus = root->stage()->focus();

    FocusSearch search(focus ? focus->tabIndex() : startWithoutFocus, forward ? 1 : -1);
    search.findNextFocusObject(*root);
    if (const auto control = search.result())
        root->stage()->setFocus(control);
}

} // namespace kiv
