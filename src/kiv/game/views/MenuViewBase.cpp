/*
 * Brings a menu screen up in a fixed order: tweens, texts, styles, layout, then a first fit to the
 * stage. Global configuration is applied before the view's own lists at each step that uses both.
 * `release()` undoes the set-up and serves both `deinitialize()` and `dispose()`, so it must bear
 * being run twice.
 */
#include "kiv/game/views/MenuViewBase.h"

#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/resources/ResourceManager.h"
#include "kiv/ui/controls/TextFieldUtility.h"
#include "kiv/ui/styles/StyleManager.h"
#include "platform/display/Stage.h"

#include <utility>

namespace kiv {
namespace {

// Null counts as an empty list, so an optional section of the configuration can simply be left
// out.
ValueArray listOrEmpty(const Value& value) {
    return value.isNull() ? ValueArray{} : value.array();
}

ValueMap mapOrEmpty(const Value& value) {
    return value.isNull() ? ValueMap{} : value.map();
}

void setText(DisplayObject& control, const std::string& property, const ControlText& text) {
    if (property == "text")
        TextFieldUtility::setControlText(control, text);
    else if (!control.setProperty(property, text))
        throw Error(Type::nameOf(control) + " has no property " + property);
}

// Empties the member before disposing, so code that runs during `dispose()` already sees null, and
// a second call does nothing.
template <class Manager>
void disposeAndDrop(std::shared_ptr<Manager>& manager) {
    if (const auto dropped = std::exchange(manager, nullptr))
        dropped->dispose();
}

} // namespace

// An array target is followed as a path of selectors, and anything else is taken as one selector.
// An entry that matches no control has no effect, and its text IDs are not even looked up.
void MenuViewBase::applyResources(DisplayObject& container, const ValueArray& entries) {
    for (const Value& entry : entries) {
        const Value& target = entry["target"];
        const Controls controls = target.isArray()
                                      ? ControlUtility::getControlsBySelectorPath(target.array(), container)
                                      : ControlUtility::getControlsBySelector(target, container);
        for (const auto& control : controls) {
            for (const auto& [property, textID] : mapOrEmpty(entry["resources"]))
                setText(*control, property, ResourceManager::getText(textID.text()));
        }
    }
}

void MenuViewBase::configure(const Value& configuration) {
    View::configure(configuration);
    _styles = configuration.get("styles", ValueArray{});
    _resources = configuration.get("resources", ValueArray{});
}

void MenuViewBase::initialize(const Value& state) {
    if (!stage())
        throw Error("A menu view must be on the stage to be initialised");

    View::initialize(state);
    _tweenManager = std::make_shared<GraphicTweenManager>(this, 1 / stage()->frameRate());
    loadResources();
    // Must exist before `initStyles()`, which uses it without a null check.
    _styleManager = std::make_shared<StyleManager>(*this);
    initStyles();
    applyStyles();
    initLayout();
    // Called directly because the listener is added only afterwards; this gives the view its first
    // scale and the new layout its first update.
    onStageResize();
    stage()->addEventListener(Event::RESIZE, this, &MenuViewBase::onStageResize);
}

void MenuViewBase::deinitialize() {
    release();
    View::deinitialize();
}

void MenuViewBase::dispose() {
    _resources.clear();
    _styles.clear();
    release();
}

// The listener can be removed only while there is a stage, so `deinitialize()` calls this before
// the base class's teardown.
void MenuViewBase::release() {
    disposeAndDrop(_layoutManager);
    if (stage())
        stage()->removeEventListener(Event::RESIZE, this, &MenuViewBase::onStageResize);
    disposeAndDrop(_styleManager);
    disposeAndDrop(_tweenManager);
}

void MenuViewBase::resize(int width, int height) {
    // The smaller ratio wins, so the whole design stays visible: a stage twice as wide as the
    // design but 1.5 times as high gives a scale of 1.5.
    const double scale = std::min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
    setScaleX(scale);
    setScaleY(scale);
    if (_layoutManager)
        _layoutManager->update();
    dispatchEvent(Event(Event::RESIZE));
}

void MenuViewBase::onStageResize() {
    if (stage())
        resize(stage()->stageWidth(), stage()->stageHeight());
}

void MenuViewBase::loadResources() {
    applyResources(*this, listOrEmpty(ConfigurationManager::getValue({"resources", "globalResources"})));
    // Runs after the global entries, so where both set the same property of a control, the view's
    // own text remains.
    applyResources(*this, _resources);
}

// Aliases and style updaters are registered before any definitions are imported, and the view's
// own definitions come last. An updater entry whose type is null is skipped.
void MenuViewBase::initStyles() {
    const Value style = ConfigurationManager::getValue({"style"});
    for (const auto& [alias, type] : mapOrEmpty(style["selectorConditions"]))
        _styleManager->addSelectorConditionAlias(alias, type.as<const Type*>());
    for (const auto& [name, value] : mapOrEmpty(style["styleUpdaters"])) {
        if (const Type* type = value.as<const Type*>())
            _styleManager->addStyleProperty(name, type->create<IStyleUpdater>());
    }
    _styleManager->importStyleDefinitions(listOrEmpty(style["globalStyles"]));
    _styleManager->importStyleDefinitions(_styles);
}

void MenuViewBase::applyStyles(DisplayObject* control) {
    // Outside the initialised state there is no manager, and the call does nothing.
    if (!_styleManager)
        return;
    if (control)
        _styleManager->applyObjectStyles(*control);
    else
        _styleManager->apply();
}

void MenuViewBase::initLayout() {
    _layoutManager = std::make_shared<LayoutManager>();
}

} // namespace kiv
