/*
 * Turns selector paths from configuration into lists of display objects by walking the display
 * tree. A path is worked through one element at a time, with the controls found so far as the
 * starting points for the next element. Plain and conditional paths share the same matching, but a
 * conditional path also carries a list of conditions with each control and hands it on to whatever
 * is selected from there. The search by type needs no path and walks the tree directly.
 */
#include "kiv/ui/controls/ControlUtility.h"

#include "kiv/math/MathUtility.h"
#include "kiv/ui/selectors/PropertiesSelectorCondition.h"
#include "kiv/util/TypeUtility.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/SimpleButton.h"

#include <utility>

namespace kiv::ControlUtility {
namespace {

constexpr char FIELD_PREFIX = '.';
constexpr char ALIAS_PREFIX = ':';
constexpr std::string_view ALL_CHILDREN = "*";

// A match means that there is at least one character, so the substr(1) calls that strip a prefix
// stay in range even for a bare "." or ":".
bool hasPrefix(const Value& element, char prefix) {
    return element.isText() && element.text().starts_with(prefix);
}

std::span<const std::shared_ptr<DisplayObject>> childrenOf(const DisplayObject& object) {
    if (const auto* container = as<const DisplayObjectContainer>(&object))
        return container->children();
    return {};
}

void appendField(std::string_view name, const DisplayObject& control, Controls& controls) {
    if (auto field = control.getProperty(name).value_or(Value()).object<DisplayObject>())
        controls.push_back(std::move(field));
}

void appendChildren(const Value& element, const DisplayObject& control, Controls& controls) {
    const auto children = childrenOf(control);
    // Null counts as "*" here, so that a null at the end of a path has something to select at each
    // depth.
    if (element.isNull() || (element.isText() && element.text() == ALL_CHILDREN)) {
        controls.insert(controls.end(), children.begin(), children.end());
    } else if (element.isText()) {
        const auto named = std::ranges::find(children, element.text(), &DisplayObject::name);
        if (named != children.end())
            controls.push_back(*named);
    } else if (element.kind() == Value::Kind::Type) {
        std::ranges::copy_if(children, std::back_inserter(controls), [&](const auto& child) {
            return element.as<const Type*>()->isInstance(*child);
        });
    } else if (element.isNumber() && MathUtility::isInteger(element.as<double>())) {
        // Fractions such as 1.5 are turned away above, and an index outside the list selects
        // nothing: with 3 children, 2 is the last that does.
        if (const int index = element.as<int>(); index >= 0 && index < std::ssize(children))
            controls.push_back(children[index]);
    }
}

const Type& typeOfAlias(const std::string& alias, const ConditionAliases& aliases) {
    const auto found = aliases.find(alias);
    if (found == aliases.end() || !found->second)
        throw Error("Condition alias not found: " + alias);
    return *found->second;
}

/// False when the element stands for no condition.
bool addConditions(const Value& element, ConditionalControls& controls, const ConditionAliases& aliases) {
    // Text without the alias prefix and types that do not implement the condition interface fall
    // through to false, which tells the caller to select controls with them instead.
    if (hasPrefix(element, ALIAS_PREFIX)) {
        createControlConditions(controls, typeOfAlias(element.text().substr(1), aliases));
    } else if (element.isMap()) {
        for (auto& [control, conditions] : controls)
            conditions.push_back(std::make_shared<PropertiesSelectorCondition>(control, element.map()));
    } else if (TypeUtility::implementsInterface(element, typeOf<IControlSelectorCondition>())) {
        createControlConditions(controls, *element.as<const Type*>());
    } else {
        return false;
    }
    return true;
}

ConditionalControls selectWithConditions(const Value& element, const ConditionalControls& from,
                                         bool descend) {
    ConditionalControls result;
    for (const auto& [control, conditions] : from) {
        Controls selected;
        appendSelectedControls(element, *control, selected, descend);
        for (const auto& found : selected) {
            // A control reached from two starting points keeps its first place in the list but
            // takes the conditions of the later one; the two sets are not merged.
            const auto listed = std::ranges::find(result, found, &ConditionalControl::control);
            if (listed == result.end())
                result.push_back({found, conditions});
            else
                listed->conditions = conditions;
        }
    }
    return result;
}

} // namespace

Controls getControlsBySelectorPath(const ValueArray& path, DisplayObject& root) {
    if (path.empty())
        return {};

    Controls controls = {share(&root)};
    bool descend = false;
    for (const Value& element : path) {
        // A null before the end selects nothing itself and only leaves the flag set for the
        // element after it, so {null, "name"} looks for "name" at every depth.
        descend |= element.isNull();
        if (element.isNull() && &element != &path.back())
            continue;
        // The exchange empties the list before the loop appends to it, so controls found in this
        // round are not searched until the next.
        for (const auto& control : std::exchange(controls, {}))
            appendSelectedControls(element, *control, controls, descend);
        descend = false;
    }
    return controls;
}

Controls getControlsBySelector(const Value& element, DisplayObject& root) {
    Controls controls;
    appendSelectedControls(element, root, controls, element.isNull());
    return controls;
}

void appendSelectedControls(const Value& element, DisplayObject& control, Controls& controls, bool descend) {
    if (element.isArray()) {
        // Each alternative makes its own descent, so results are grouped by alternative, not by
        // depth. A null in here selects only direct children unless a descent was already asked
        // for.
        for (const Value& alternative : element.array())
            appendSelectedControls(alternative, control, controls, descend);
        return;
    }

    if (hasPrefix(element, FIELD_PREFIX))
        appendField(element.text().substr(1), control, controls);
    else
        appendChildren(element, control, controls);

    // Goes down through all children of the control, not through what was just selected, so a
    // child that did not match is still searched.
    if (descend) {
        for (const auto& child : childrenOf(control))
            appendSelectedControls(element, *child, controls, true);
    }
}

ConditionalControls getConditionalControlsBySelectorPath(const ValueArray& path, DisplayObject& root,
                                                         const ConditionAliases& aliases) {
    if (path.empty())
        return {};

    ConditionalControls controls = {{share(&root), {}}};
    bool descend = false;
    for (const Value& element : path) {
        descend |= element.isNull();
        if ((element.isNull() && &element != &path.back()) || addConditions(element, controls, aliases))
            continue;
        // The flag is cleared only when an element selects, so a condition in between, as in
        // {null, ":alias", "name"}, does not end the search at every depth.
        controls = selectWithConditions(element, controls, std::exchange(descend, false));
    }
    return controls;
}

void createControlConditions(ConditionalControls& controls, const Type& type) {
    for (auto& [control, conditions] : controls)
        conditions.push_back(type.create<IControlSelectorCondition>(control));
}

Controls getChildControlsByType(DisplayObject& container, const Type& type) {
    Controls controls;
    appendChildControlsByType(container, type, controls);
    return controls;
}

void appendChildControlsByType(DisplayObject& object, const Type& type, Controls& controls) {
    if (type.isInstance(object))
        controls.push_back(share(&object));
    for (const auto& child : childrenOf(object))
        appendChildControlsByType(*child, type, controls);

    // The states are visited apart from the children, and empty ones are skipped. An object that
    // serves as several states is added once for each.
    if (const auto* button = as<SimpleButton>(&object)) {
        for (const auto& state :
             {button->upState(), button->overState(), button->downState(), button->hitTestState()}) {
            if (state)
                appendChildControlsByType(*state, type, controls);
        }
    }
}

bool objectIsSearchableContainer(const DisplayObject& object) {
    return as<const DisplayObjectContainer>(&object);
}

} // namespace kiv::ControlUtility
