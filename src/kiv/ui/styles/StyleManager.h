#pragma once

#include "kiv/IDisposable.h"
#include "kiv/ui/controls/ControlUtility.h"
#include "kiv/ui/styles/IStyleUpdater.h"
#include "kiv/ui/styles/ObjectStyle.h"
#include "kiv/ui/styles/StyleDefinition.h"

namespace kiv {

/// Sets configured property values on the controls below a container.
///
/// Each control has one list of entries, which is applied from first to last, so the last entry that applies
/// wins. A property that only conditional entries set keeps its value when they cease to apply.
/// A language that is given to any operation is remembered for those that are given none.
class StyleManager final : public IDisposable {
public:
    using Language = std::optional<std::string>;

    /// The container is usually the owner, and must last until the manager is disposed.
    explicit StyleManager(DisplayObject& container) : _container(&container) {}

    static bool allConditionsPassed(const SelectorConditions& conditions);

    void addSelectorConditionAlias(std::string alias, const Type* type);
    /// The updater takes the place of any property of that name.
    void addStyleProperty(std::string name, std::shared_ptr<IStyleUpdater> updater);

    /// Each is a map of `target` (a selector path or a single element), `styles` and perhaps `language`.
    void importStyleDefinitions(const ValueArray& definitions);
    /// Selects the controls at once, but applies nothing.
    void addStyleDefinition(ValueArray selector, ValueMap styles, Language language = {});
    /// Selects the controls anew after the tree has changed, and gives text fields their own format back.
    /// The caller applies afterwards.
    void updateObjectStyles();

    void apply(const Language& language = {});
    void applyObjectStyles(DisplayObject& control, const Language& language = {});
    /// Skips a property that the control lacks and no updater handles.
    void applyStyle(DisplayObject& control, const std::string& name, const Value& value);
    /// The value that wins at present, or null. While no language is known, those of any language count.
    Value getObjectStyle(const DisplayObject& control, std::string_view name, const Language& language = {});

    void dispose() override;

private:
    struct StyledControl {
        std::weak_ptr<DisplayObject> control;
        std::vector<ObjectStyle> entries;
        /// What a text field had before it was styled.
        std::vector<ObjectStyle> original;
    };

    void addStyleDefinitionObjects(const StyleDefinition& definition);
    void mergeEntry(std::vector<ObjectStyle>& entries, ObjectStyle entry);
    StyledControl* findStyled(const DisplayObject& control);
    StyledControl& startStyling(const std::shared_ptr<DisplayObject>& control);

    void rememberLanguage(const Language& language);
    void applyCurrentObjectStyles(const StyledControl& styled);
    void onStyleConditionChanged(const Event& event);

    bool isHeld(const IControlSelectorCondition* condition) const;
    void releaseConditions(const SelectorConditions& conditions);
    void disposeObjectStyles();

    DisplayObject* _container;
    std::vector<StyleDefinition> _styles;
    std::map<std::string, std::shared_ptr<IStyleUpdater>> _styleProperties;
    ConditionAliases _selectorConditionAliases;
    std::vector<StyledControl> _objectStyles;
    Language _defaultLanguage;
};

} // namespace kiv
