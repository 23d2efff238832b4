/*
 * Keeps a list of property entries for each selected control and sets them in order, so that later
 * entries override earlier ones. Definitions are stored and also turned into entries right away;
 * updateObjectStyles discards the entries and builds them again from the stored definitions.
 * Values reach the controls through apply, applyObjectStyles or the change event of a condition,
 * and all three end in applyStyle. Entries can share conditions, so discarded entries go through
 * releaseConditions, which spares those that some list still holds.
 */
#include "kiv/ui/styles/StyleManager.h"

#include "kiv/ui/controls/TextFieldUtility.h"
#include "kiv/ui/selectors/PropertiesSelectorCondition.h"

#include <utility>

namespace kiv {
namespace {

// Copies the format the field has now, to be set just while it has no style sheet.
std::vector<ObjectStyle> captureTextStyles(const std::shared_ptr<TextField>& field) {
    const auto hasNoStyleSheet =
        std::make_shared<PropertiesSelectorCondition>(field, ValueMap{{"styleSheet", nullptr}});
    return {{"defaultTextFormat",
             TextFieldUtility::cloneTextFormat(field->defaultTextFormat()),
             {},
             {hasNoStyleSheet}},
            {"embedFonts", field->embedFonts(), {}, {}}};
}

// Compares by identity, since two conditions of the same kind may test different controls.
bool anyEntryHolds(const std::vector<ObjectStyle>& entries, const IControlSelectorCondition* condition) {
    return std::ranges::any_of(entries, [&](const ObjectStyle& entry) {
        return std::ranges::any_of(entry.conditions,
                                   [&](const auto& held) { return held.get() == condition; });
    });
}

/// The entry that a new one takes the place of; null when the new one goes to the end.
ObjectStyle* findReplaced(std::vector<ObjectStyle>& entries, const ObjectStyle& newEntry) {
    // A conditional entry has to leave the earlier ones in place, as they supply the value while
    // it does not pass.
    if (!newEntry.conditions.empty())
        return nullptr;

    ObjectStyle* earliest = nullptr;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->name != newEntry.name)
            continue;
        // An entry of another language ends the search, since the new one must come after it to
        // win. With entries for no language and then "en", a new "en" replaces the second; with
        // "en" and then no language, it goes to the end.
        if (newEntry.language && entry->language != newEntry.language)
            break;
        earliest = &*entry;
    }
    return earliest;
}

} // namespace

bool StyleManager::allConditionsPassed(const SelectorConditions& conditions) {
    // An empty list passes, which makes entries without conditions unconditional.
    return std::ranges::all_of(conditions, &IControlSelectorCondition::conditionPassed);
}

void StyleManager::addSelectorConditionAlias(std::string alias, const Type* type) {
    _selectorConditionAliases[std::move(alias)] = type;
}

void StyleManager::addStyleProperty(std::string name, std::shared_ptr<IStyleUpdater> updater) {
    // A null updater counts as none, so applyStyle then assigns the property.
    _styleProperties[std::move(name)] = std::move(updater);
}

void StyleManager::importStyleDefinitions(const ValueArray& definitions) {
    for (const Value& definition : definitions) {
        const Value& target = definition["target"];
        const Value& styles = definition["styles"];
        // A single target becomes a path of one element, and absent styles become an empty map.
        addStyleDefinition(target.isArray() ? target.array() : ValueArray{target},
                           styles.isNull() ? ValueMap{} : styles.map(),
                           definition.find<std::string>("language"));
    }
}

void StyleManager::addStyleDefinition(ValueArray selector, ValueMap styles, Language language) {
    StyleDefinition definition{std::move(selector), std::move(styles), std::move(language)};
    addStyleDefinitionObjects(definition);
    _styles.push_back(std::move(definition));
}

void StyleManager::updateObjectStyles() {
    // The originals go back first, because the selection below captures text formats afresh and
    // would otherwise take a styled format for the field's own.
    for (const StyledControl& styled : std::vector(_objectStyles)) {
        const auto control = styled.control.lock();
        for (const ObjectStyle& entry : styled.original) {
            if (control && allConditionsPassed(entry.conditions))
                applyStyle(*control, entry.name, entry.value);
        }
    }
    disposeObjectStyles();
    for (const StyleDefinition& definition : _styles)
        addStyleDefinitionObjects(definition);
}

void StyleManager::addStyleDefinitionObjects(const StyleDefinition& definition) {
    if (!_container)
        return;
    for (const auto& [control, conditions] : ControlUtility::getConditionalControlsBySelectorPath(
             definition.selector, *_container, _selectorConditionAliases)) {
        for (const auto& condition : conditions) {
            // Conditions that dispatch nothing are not watched; their result counts the next time
            // the control's styles are applied.
            if (const auto dispatcher = as<EventDispatcher>(condition))
                dispatcher->addEventListener(Event::CHANGE, this, &StyleManager::onStyleConditionChanged);
        }
        StyledControl& styled = startStyling(control);
        // All properties of the definition share these condition objects for this control.
        for (const auto& [name, value] : definition.styles)
            mergeEntry(styled.entries, {name, value, definition.language, conditions});
    }
}

void StyleManager::mergeEntry(std::vector<ObjectStyle>& entries, ObjectStyle entry) {
    // The new entry is in the list before the old conditions are released, so one that both
    // entries hold survives.
    if (ObjectStyle* replaced = findReplaced(entries, entry))
        releaseConditions(std::exchange(*replaced, std::move(entry)).conditions);
    else
        entries.push_back(std::move(entry));
}

// The result points into _objectStyles, so adding or removing a styled control invalidates it. An
// expired control locks to null and thus matches nothing.
StyleManager::StyledControl* StyleManager::findStyled(const DisplayObject& control) {
    const auto found = std::ranges::find_if(
        _objectStyles, [&](const StyledControl& styled) { return styled.control.lock().get() == &control; });
    return found == _objectStyles.end() ? nullptr : &*found;
}

StyleManager::StyledControl& StyleManager::startStyling(const std::shared_ptr<DisplayObject>& control) {
    if (StyledControl* styled = findStyled(*control))
        return *styled;
    const auto field = as<TextField>(control);
    const auto original = field ? captureTextStyles(field) : std::vector<ObjectStyle>{};
    // The captured values serve both as the first entries, which definitions may replace, and as
    // the untouched copy that updateObjectStyles restores.
    return _objectStyles.emplace_back(StyledControl{control, original, original});
}

void StyleManager::rememberLanguage(const Language& language) {
    // An absent language leaves the remembered one in force.
    if (language)
        _defaultLanguage = language;
}

// Setting a property can run any code, so every walk that applies styles is over a copy.

void StyleManager::apply(const Language& language) {
    // A property setter may drop the last outside reference to the manager, so this one lasts
    // until the loop ends.
    const auto self = keepAlive();
    rememberLanguage(language);
    for (const StyledControl& styled : std::vector(_objectStyles))
        applyCurrentObjectStyles(styled);
}

void StyleManager::applyObjectStyles(DisplayObject& control, const Language& language) {
    const auto self = keepAlive();
    // For a control without styles the call does nothing, and the language is not remembered
    // either.
    if (const StyledControl* styled = findStyled(control)) {
        rememberLanguage(language);
        applyCurrentObjectStyles(StyledControl(*styled));
    }
}

void StyleManager::onStyleConditionChanged(const Event& event) {
    const auto* condition = as<IControlSelectorCondition>(event.currentTarget());
    for (const StyledControl& styled : std::vector(_objectStyles)) {
        // Applies the control's whole list, not just the entries with this condition, so that an
        // earlier value returns when the condition stops passing.
        if (anyEntryHolds(styled.entries, condition))
            applyCurrentObjectStyles(styled);
    }
}

void StyleManager::applyCurrentObjectStyles(const StyledControl& styled) {
    const auto control = styled.control.lock();
    if (!control)
        return;
    for (const auto& [name, value, language, conditions] : styled.entries) {
        // Until a language is remembered, entries that name one are left out here.
        if ((!language || language == _defaultLanguage) && allConditionsPassed(conditions))
            applyStyle(*control, name, value);
    }
}

void StyleManager::applyStyle(DisplayObject& control, const std::string& name, const Value& value) {
    const auto found = _styleProperties.find(name);
    // The shared pointer is copied, so the updater outlives its own call even if that call changes
    // the map.
    if (const auto updater = found == _styleProperties.end() ? nullptr : found->second)
        updater->update(control, value);
    else
        control.setProperty(name, value);
}

Value StyleManager::getObjectStyle(const DisplayObject& control, std::string_view name,
                                   const Language& language) {
    const StyledControl* styled = findStyled(control);
    if (!styled)
        return {};

    rememberLanguage(language);
    const auto& entries = styled->entries;
    // Searches from the back, because the last matching entry is the one that applying would leave
    // on the control.
    const auto winner = std::find_if(entries.rbegin(), entries.rend(), [&](const ObjectStyle& entry) {
        const bool fitsLanguage = !entry.language || !_defaultLanguage || entry.language == _defaultLanguage;
        return entry.name == name && fitsLanguage && allConditionsPassed(entry.conditions);
    });
    return winner == entries.rend() ? Value() : winner->value;
}

bool StyleManager::isHeld(const IControlSelectorCondition* condition) const {
    return std::ranges::any_of(_objectStyles, [&](const StyledControl& styled) {
        // The originals count too, as the condition of a captured text format sits in both lists.
        return anyEntryHolds(styled.entries, condition) || anyEntryHolds(styled.original, condition);
    });
}

// Call this after the entries have left their lists; otherwise isHeld still finds the conditions
// and they are kept.
void StyleManager::releaseConditions(const SelectorConditions& conditions) {
    for (const auto& condition : conditions) {
        if (isHeld(condition.get()))
            continue;
        if (const auto dispatcher = as<EventDispatcher>(condition))
            dispatcher->removeEventListeners(this);
        if (const auto disposable = as<IDisposable>(condition))
            disposable->dispose();
    }
}

void StyleManager::disposeObjectStyles() {
    // The member is emptied first, so isHeld finds nothing and every condition of these entries is
    // released. One shared by several entries is disposed once for each, so its dispose must bear
    // repeating.
    for (const StyledControl& styled : std::exchange(_objectStyles, {})) {
        for (const ObjectStyle& entry : styled.entries)
            releaseConditions(entry.conditions);
    }
}

void StyleManager::dispose() {
    // Without a container, definitions added later select nothing.
    _container = nullptr;
    _styles.clear();
    for (const auto& [name, updater] : std::exchange(_styleProperties, {})) {
        if (const auto disposable = as<IDisposable>(updater))
            disposable->dispose();
    }
    _selectorConditionAliases.clear();
    disposeObjectStyles();
}

} // namespace kiv
