/*
 * Runs the inherited tween list from the frame event of one display object, and holds delayed
 * tweens in a second list. Adding, removing and disposing call `updateListening`, which listens
 * for frames while either list has entries and stops once both are empty. A frame calls `update`
 * with the fixed increment, which steps the running tweens and then counts down the delays.
 */
#include "kiv/ui/tweens/GraphicTweenManager.h"

#include "kiv/ui/tweens/GraphicTween.h"

namespace kiv {

std::shared_ptr<TweenBase>
GraphicTweenManager::createGraphicTween(const Type* type, const Value& configuration,
                                        const std::shared_ptr<DisplayObject>& target) {
    return factoryOf(type)(configuration, target);
}

void GraphicTweenManager::reserve(std::size_t count) {
    TweenManager::reserve(count);
    _delayedTweens.reserve(count);
    // With an entry in either list the listener is in use, and the removal below would cut it off.
    if (_target && tweens().empty() && _delayedTweens.empty()) {
        // Listening once makes the list that a later tween's listening goes into.
        _target->addEventListener(Event::ENTER_FRAME, this, &GraphicTweenManager::onEnterFrame);
        _target->removeEventListeners(this);
    }
}

void GraphicTweenManager::add(std::shared_ptr<TweenBase> tween) {
    TweenManager::add(std::move(tween));
    updateListening();
}

void GraphicTweenManager::addDelayedTween(std::shared_ptr<TweenBase> tween, double delay) {
    if (delay <= 0)
        return add(std::move(tween));

    const auto waiting = std::ranges::find(_delayedTweens, tween, &DelayedTween::tween);
    if (waiting == _delayedTweens.end())
        _delayedTweens.push_back({std::move(tween), delay});
    else
        waiting->delay = delay;
    updateListening();
}

void GraphicTweenManager::remove(std::shared_ptr<TweenBase> tween) {
    TweenManager::remove(tween);
    std::erase_if(_delayedTweens, [&](const DelayedTween& waiting) { return waiting.tween == tween; });
    updateListening();
}

void GraphicTweenManager::removeByTarget(const DisplayObject* target) {
    // `remove` erases from the list, so the loop walks a copy. A null target matches graphic
    // tweens whose display object is gone.
    for (const auto& tween : std::vector(tweens())) {
        const auto graphicTween = as<GraphicTween>(tween);
        if (graphicTween && graphicTween->targetGraphic().get() == target)
            remove(tween);
    }
}

void GraphicTweenManager::update(double step) {
    const auto self = keepAlive();
    TweenManager::update(step);

    // Runs after the base update, so a tween that joins here is first stepped by the next one.
    // With a step of 1, a delay of 2.5 falls to 1.5, 0.5 and -0.5, and the tween joins in the
    // third update.
    for (auto& [tween, delay] : _delayedTweens) {
        delay -= step;
        if (delay <= 0)
            add(tween);
    }
    std::erase_if(_delayedTweens, [](const DelayedTween& waiting) { return waiting.delay <= 0; });
}

void GraphicTweenManager::dispose() {
    TweenManager::dispose();
    _delayedTweens.clear();
    // Needs the target still set: with both lists empty, this takes the listener off.
    updateListening();
    _target = nullptr;
}

void GraphicTweenManager::onEnterFrame() {
    update(_increment);
}

void GraphicTweenManager::updateListening() {
    if (!_target)
        return;
    if (tweens().empty() && _delayedTweens.empty())
        _target->removeEventListeners(this);
    else
        _target->addEventListener(Event::ENTER_FRAME, this, &GraphicTweenManager::onEnterFrame);
}

} // namespace kiv
