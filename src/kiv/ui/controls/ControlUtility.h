#pragma once

#include "kiv/ui/selectors/IControlSelectorCondition.h"
#include "platform/display/DisplayObject.h"

#include <map>

namespace kiv {

using Controls = std::vector<std::shared_ptr<DisplayObject>>;

/// A selected control, and what must hold for a style to apply to it.
struct ConditionalControl {
    std::shared_ptr<DisplayObject> control;
    SelectorConditions conditions;
};
/// Each control once, in the order of first selection.
using ConditionalControls = std::vector<ConditionalControl>;

/// Names for the types of conditions.
using ConditionAliases = std::map<std::string, const Type*, std::less<>>;

} // namespace kiv

/// Finds the controls that configuration data names. Each element of a selector path selects, from every
/// control found so far:
///
///     "name"      the first child of that name       2          the child at that index
///     ".field"    the object in that property        a type     the children of that type
///     "*"         all children                       an array   what each of its elements selects
///
/// Null lets the next element search at every depth; at the end of a path it selects all descendants.
/// Whatever leads nowhere selects nothing. The controls must be owned by shared pointers.
namespace kiv::ControlUtility {

/// Duplicates are kept.
Controls getControlsBySelectorPath(const ValueArray& path, DisplayObject& root);
Controls getControlsBySelector(const Value& element, DisplayObject& root);
void appendSelectedControls(const Value& element, DisplayObject& control, Controls& controls,
                            bool descend = false);

/// The path may also hold ":alias", a type of condition, or a map of wanted property values. Each adds a
/// condition on the controls found so far, which everything selected from those then shares.
/// An unknown alias is an error.
ConditionalControls getConditionalControlsBySelectorPath(const ValueArray& path, DisplayObject& root,
                                                         const ConditionAliases& aliases = {});
/// Gives each control a new condition of this type.
void createControlConditions(ConditionalControls& controls, const Type& type);

/// The object itself and all below it that are of a type, parents first. It also looks into the states
/// of a `SimpleButton`.
Controls getChildControlsByType(DisplayObject& container, const Type& type);
void appendChildControlsByType(DisplayObject& object, const Type& type, Controls& controls);

template <class Control>
std::vector<std::shared_ptr<Control>> getChildControlsByType(DisplayObject& container) {
    std::vector<std::shared_ptr<Control>> controls;
    for (const auto& control : getChildControlsByType(container, *typeOf<Control>()))
        controls.push_back(as<Control>(control));
    return controls;
}

bool objectIsSearchableContainer(const DisplayObject& object);

} // namespace kiv::ControlUtility
